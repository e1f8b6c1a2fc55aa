#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/framework/OutlineSpecific.h"

namespace game {

/// Switches the listed scene objects and outlines off when the device runs short of memory.
class MemoryManager : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::SceneObject>> objsToDisable;
    std::vector<eng::Ref<OutlineSpecific>> outlinesToDisable;
    bool isGameplayScene = false;
    bool lowMemSettingsApplied = false;

    void LowMemoryDevice();
    /// Holds haptics off for the run; the player's stored setting is left alone.
    void DisableHaptics();
    void SetFPSLow();
    void DisableAdsForLowMemory();
    void DestroyFallBack();
    void DestroySquareBanner();
    /// The engine keeps no unreferenced assets or garbage to free, so these two have nothing to do.
    void UnloadAssets() {}
    void GCCollect() {}

    static void Reflect(eng::FieldTable<MemoryManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    eng::Routine CheckAfterStart();
};

}  // namespace game
