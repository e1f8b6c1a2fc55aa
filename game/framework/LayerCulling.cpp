#include "game/framework/LayerCulling.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "game/framework/LowMemoryState.h"

namespace game {

void LayerCullingSettings::Reflect(eng::FieldTable<LayerCullingSettings>& f) {
    f.Add("layerName", &LayerCullingSettings::layerName, std::string())
        .Add("cullingDistance", &LayerCullingSettings::cullingDistance, 0.f);
}

void LayerCulling::Reflect(eng::FieldTable<LayerCulling>& f) {
    f.Add("cameras", &LayerCulling::cameras)
        .Add("mainCamera", &LayerCulling::mainCamera)
        .Add("layerCullingSettings", &LayerCulling::layerCullingSettings)
        .Add("defaultDistance", &LayerCulling::defaultDistance, 100.f)
        .Add("lowMemFactor", &LayerCulling::lowMemFactor, 0.8f)
        .Add("lowMemFOV", &LayerCulling::lowMemFOV, 55.f)
        .Add("enableCulling", &LayerCulling::enableCulling, true);
}

void LayerCulling::OnEnable() {
    eng::Device::onLowMemory.Attach(this, &LayerCulling::OnLowMemory);
}

void LayerCulling::OnDisable() {
    eng::Device::onLowMemory.Detach(this, &LayerCulling::OnLowMemory);
}

void LayerCulling::Start() {
    originalCullingMasks.clear();
    for (const auto& c : cameras)
        originalCullingMasks.push_back(c ? c->cullingMask : -1);
    if (eng::Camera* m = mainCamera.Get()) originalCullingMask = m->cullingMask;
    defaultCullDistances.fill(defaultDistance);
    layerCullDistances = defaultCullDistances;
    if (LowMemoryState::IsLowMemory()) {
        if (_isOnLowMemory) return;
        _isOnLowMemory = true;
    }
    ApplyCulling();
}

void LayerCulling::OnLowMemory() {
    if (_isOnLowMemory) return;
    _isOnLowMemory = true;
    ApplyCulling();
}

void LayerCulling::ToggleCulling(bool state) {
    enableCulling = state;
    ApplyCulling();
}

void LayerCulling::ApplyCulling() {
    if (cameras.empty()) {
        eng::Log::Error("No Main Camera found! Please assign one.");
        return;
    }
    _currentLowMemFactor = _isOnLowMemory ? lowMemFactor : 1.f;
    for (size_t i = 0; i < cameras.size(); ++i) {
        eng::Camera* cam = cameras[i].Get();
        if (!cam) continue;
        for (const LayerCullingSettings& s : layerCullingSettings) {
            int layer = eng::Layers::NameToLayer(s.layerName);
            if (layer < 0 || layer > 31) {
                eng::Log::Warning("Invalid layer name: {}", s.layerName);
                continue;
            }
            // Always from the configured distance, so a second application never compounds the factor.
            layerCullDistances[static_cast<size_t>(layer)] = s.cullingDistance * _currentLowMemFactor;
        }
        if (_isOnLowMemory) cam->fieldOfView = lowMemFOV;
        // A camera keeps its own mask: listing a layer sets how far it is drawn, not which cameras draw it.
        if (i < originalCullingMasks.size()) cam->cullingMask = originalCullingMasks[i];
        if (enableCulling) {
            cam->layerCullDistances = layerCullDistances;
            cam->layerCullSpherical = true;
        } else {
            cam->layerCullDistances.fill(0.f);
            cam->layerCullSpherical = false;
        }
    }
}

void LayerCulling::DisableAllCameras() {
    disabledCameras.clear();
    for (const auto& c : cameras)
        if (eng::Camera* cam = c.Get(); cam && cam->enabled()) {
            cam->SetEnabled(false);
            disabledCameras.push_back(c);
        }
}

void LayerCulling::EnableCameras() {
    for (const auto& c : disabledCameras)
        if (eng::Camera* cam = c.Get()) cam->SetEnabled(true);
    disabledCameras.clear();
}

void LayerCulling::PopulateAllLayers() {
    layerCullingSettings.clear();
    for (int layer = 0; layer < 32; ++layer) {
        std::string name = eng::Layers::LayerToName(layer);
        if (!name.empty()) layerCullingSettings.push_back({name, defaultDistance});
    }
}

void LayerCulling::Test2() {
    if (LowMemoryState::simulate) LowMemoryState::simulate();
}

}  // namespace game
