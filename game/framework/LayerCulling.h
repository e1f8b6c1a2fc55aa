#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

/// One render layer's cull distance, by the layer's name.
struct LayerCullingSettings {
    std::string layerName;
    /// World units.
    float cullingDistance = 0.f;

    static void Reflect(eng::FieldTable<LayerCullingSettings>& f);
};

/// Gives each render layer its own cull distance on the listed cameras; on a device short of memory
/// the listed distances shrink once and the view narrows.
class LayerCulling : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Camera>> cameras;
    eng::Ref<eng::Camera> mainCamera;
    std::vector<LayerCullingSettings> layerCullingSettings;
    float defaultDistance = 100.f;
    float lowMemFactor = 0.8f;
    float _currentLowMemFactor = 0.8f;
    float lowMemFOV = 55.f;
    bool enableCulling = true;
    int originalCullingMask = -1;
    std::vector<int> originalCullingMasks;
    std::array<float, 32> defaultCullDistances{};
    std::array<float, 32> layerCullDistances{};
    bool _isOnLowMemory = false;
    std::vector<eng::Ref<eng::Camera>> disabledCameras;

    /// Off puts every camera back to its own mask with no per-layer distances; on applies them again.
    void ToggleCulling(bool state);
    void ApplyCulling();
    void DisableAllCameras();
    void EnableCameras();
    /// Editing aid: one entry per named layer at the default distance.
    void PopulateAllLayers();
    void Test2();

    static void Reflect(eng::FieldTable<LayerCulling>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnLowMemory();
};

}  // namespace game
