#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng::desktop {

/// One drawn frame as plain data, for a program that replays it without the engine (the window
/// benchmark's baseline): every camera's mesh batches and every canvas's triangles, in drawing order.
struct FrameCapture {
    struct MeshData {
        std::vector<Vector3> positions, normals;
        std::vector<uint32_t> indices;
    };
    /// Instances of one mesh range in one colour, drawn together.
    struct Draw {
        size_t mesh;  // into meshes
        Matrix4x4 viewProjection;
        Color color;
        bool transparent;
        std::vector<Matrix4x4> models;
    };
    struct UiVertex {
        Vector4 position;  // in clip space
        Color color;
    };
    int width = 0, height = 0;
    Vector3 toSun{0.f, 1.f, 0.f};
    std::vector<MeshData> meshes;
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
