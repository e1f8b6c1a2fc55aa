#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/desktop/LitShading.h"
#include "engine/core/Math.h"

namespace eng::desktop {

/// One drawn frame as plain data, for a program that replays it without the engine (the window
/// benchmark's baseline): every camera's view and mesh batches, the lights, and every canvas's
/// triangles, in drawing order.
struct FrameCapture {
    struct MeshData {
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
    };
    struct TextureData {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    /// One camera's pass: where it draws, what it clears, and where its shadow map is centred.
    struct View {
        Matrix4x4 viewProjection{1.f};
        Vector3 eye{0.f}, forward{0.f, 0.f, 1.f};
        int shadowResolution = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool clearColor = true;
        Color background;
    };
    /// Instances of one mesh range in one material, drawn together.
    struct Draw {
        size_t view;  // into views
        size_t mesh;  // into meshes
        Color color;
        bool transparent;
        bool lit = true;
        int texture = -1;  // into textures; -1 plain
        Vector4 uvTransform{1.f, 1.f, 0.f, 0.f};
        std::vector<Matrix4x4> models;
    };
    struct UiVertex {
        Vector4 position;  // in clip space
        Color color;
    };
    int width = 0, height = 0;
    Vector3 toSun{0.f, 1.f, 0.f};
    SceneLights lights;
    std::vector<MeshData> meshes;
    std::vector<TextureData> textures;
    std::vector<View> views;
    std::vector<Draw> draws;
    std::vector<UiVertex> ui;
    bool done = false;

    /// The next frame drawn fills `into` and sets its `done`; null cancels.
    static void Request(FrameCapture* into) { s_request = into; }
    /// The capture the frame being drawn fills, or null.
    static FrameCapture* pending() { return s_request; }

private:
    static inline FrameCapture* s_request = nullptr;
};

}  // namespace eng::desktop
