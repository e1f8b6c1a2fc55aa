#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace eng {

template <class C>
class FieldTable;

/// What a camera fills its target with before drawing; numbers as stored in scenes.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A perspective view. Left-handed: +Z forward, Y up. Screen points are pixels from the bottom-left
/// of the target; viewport points are 0..1 over the camera's rect; z is the distance along forward.
class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    /// Layers drawn (bit per layer); -1 draws everything.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.f};
    /// Cameras draw in rising depth order.
    float depth = 0.f;
    /// Draw into this instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Normalised viewport within the target.
    Rect rect{0.f, 0.f, 1.f, 1.f};
    /// Per layer: objects farther than this are not drawn; 0 uses the far plane.
    std::array<float, 32> layerCullDistances{};
    /// Cull by distance from the camera instead of depth along its forward axis.
    bool layerCullSpherical = false;
    /// Draws with a high-dynamic-range colour buffer where the target allows it.
    bool allowHDR = false;
    /// The cull distances as a list (how scenes store them); a shorter list leaves the rest at 0.
    std::vector<float> layerCullDistanceList() const {
        return {layerCullDistances.begin(), layerCullDistances.end()};
    }
    void SetLayerCullDistanceList(std::vector<float> distances);

    /// The viewport in pixels of the target (screen or target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// A ray from the near plane through the point, direction normalised.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    /// Whether a point on `layer` would be drawn: the layer is in the culling mask and the point lies
    /// between the near plane and the layer's cull distance (or the far plane).
    bool WouldDraw(int layer, Vector3 world) const;

    /// Camera from world, left-handed.
    Matrix4x4 worldToCameraMatrix() const;
    /// Left-handed perspective, clip depth -1..1.
    Matrix4x4 projectionMatrix() const;

    /// The first enabled camera tagged "MainCamera" in the current world; null when there is none.
    static Camera* main();
    /// Every enabled camera of the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    static void Reflect(FieldTable<Camera>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> s_enabled;
};

}  // namespace eng
