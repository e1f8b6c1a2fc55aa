/*
 * Keeps asking the kit for a house-ad tile on this object from the moment it is enabled, pausing
 * retrySeconds between asks, until the callback reports one up.
 */
#include "game/services/CrossPromotionTileSlot.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void CrossPromotionTileSlot::OnEnable() {
    StartRoutine(AskUntilShown());
}

eng::Routine CrossPromotionTileSlot::AskUntilShown() {
    // The flag is shared with the callback, so a callback that outlives this coroutine still
    // writes to live memory.
    auto shown = std::make_shared<bool>(false);
    auto answer = [shown](bool up) { *shown = up; };
    for (;;) {
        if (mainMenu)
            ZelkCoreSDK::ShowMainMenuCrossPromotionAd(&gameObject(), answer, {});
        else
            ZelkCoreSDK::ShowGameplayCrossPromotionAd(&gameObject(), answer, {});
        if (*shown) co_return;
        co_await eng::RealSeconds(retrySeconds);
    }
}

void CrossPromotionTileSlot::Reflect(eng::FieldTable<CrossPromotionTileSlot>& f) {
    f.Add("mainMenu", &CrossPromotionTileSlot::mainMenu, true)
        .Add("retrySeconds", &CrossPromotionTileSlot::retrySeconds, 5.f);
}

}  // namespace game
