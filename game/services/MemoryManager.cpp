/*
 * Reacts to low memory by switching off the listed objects and outlines of a gameplay scene.
 * LowMemoryDevice is reached in two ways: from the device signal while enabled, and from one check
 * shortly after Start. The remaining methods are separate measures that it does not call.
 */
#include "game/services/MemoryManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "game/framework/EventManager.h"
#include "game/framework/LowMemoryState.h"
#include "game/framework/UtilityClass.h"
#include "game/framework/VibrationManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void MemoryManager::Reflect(eng::FieldTable<MemoryManager>& f) {
    f.Add("objsToDisable", &MemoryManager::objsToDisable)
        .Add("outlinesToDisable", &MemoryManager::outlinesToDisable)
        .Add("isGameplayScene", &MemoryManager::isGameplayScene, false);
}

void MemoryManager::OnEnable() {
    eng::Device::onLowMemory.Attach(this, &MemoryManager::LowMemoryDevice);
}

void MemoryManager::OnDisable() {
    eng::Device::onLowMemory.Detach(this, &MemoryManager::LowMemoryDevice);
}

void MemoryManager::Start() {
    StartRoutine(CheckAfterStart());
}

// Covers a shortage already noted before this component began listening, for which no new signal
// may come.
eng::Routine MemoryManager::CheckAfterStart() {
    co_await eng::Seconds(2.f);
    if (LowMemoryState::IsLowMemory()) LowMemoryDevice();
}

void MemoryManager::LowMemoryDevice() {
    eng::Log::Info("Zelk >> Setting Low Memory Settings");
    // Elsewhere the lists are ignored, even when filled.
    if (!isGameplayScene) return;
    // References that no longer resolve are skipped. Nothing here switches the objects back on,
    // and a repeated signal just disables them again.
    for (const auto& o : objsToDisable)
        if (eng::SceneObject* obj = o.Get()) obj->SetActive(false);
    for (const auto& o : outlinesToDisable)
        if (OutlineSpecific* outline = o.Get()) outline->SetEnabled(false);
}

void MemoryManager::DisableHaptics() {
    // Sets a separate flag.
    VibrationManager::lowMemoryOff = true;
}

void MemoryManager::SetFPSLow() {
    UtilityClass::ChangeFPS(30);
}

void MemoryManager::DisableAdsForLowMemory() {
    ZelkCoreSDK::HandleLowMemoryForAds();
}

void MemoryManager::DestroyFallBack() {
    // Without a wrapper instance there is nothing to destroy.
    if (ZelkCoreWrapper* w = ZelkCoreWrapper::Instance()) w->DestroyFallBackInterstitialAd();
}

void MemoryManager::DestroySquareBanner() {
    EventManager::AdEvents::DestroySquareBanner.RaiseIfHeard();
}

}  // namespace game
