/*
 * Copies the review level from remote configuration whenever an update is announced while the
 * behaviour is enabled, and separately opens the rate-us popup after a short delay, without
 * consulting that level.
 */
#include "game/rewards/InAppReviewManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/RemoteWhole.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void InAppReviewManager::OnEnable() {
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &InAppReviewManager::UpdateValues);
}

void InAppReviewManager::OnDisable() {
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &InAppReviewManager::UpdateValues);
}

void InAppReviewManager::UpdateValues() {
    // A read that yields nothing leaves the previous level in place.
    if (auto v = ReadRemoteWhole(PopUpRotation::ReviewLevelKey, "0")) reviewFormLevel = *v;
    eng::Log::Info("Zelk >> Review: {0}", reviewFormLevel);
}

void InAppReviewManager::StartInAppReview() {
    if (UserPrefs::isRateDone()) return;
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // delay ends.
    eng::Tween::DelayedCall(OpenDelay, [] {
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Popup_RateUs, CanvasType::ScreenSpace);
    });
}

void InAppReviewManager::Reflect(eng::FieldTable<InAppReviewManager>& f) {
    f.Add("reviewFormLevel", &InAppReviewManager::reviewFormLevel, 0);
}

}  // namespace game
