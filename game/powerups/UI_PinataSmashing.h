#pragma once

#include <string>
#include <vector>

#include "game/powerups/TimingGamePanel.h"

namespace game {

/// The pinata panel: six counted hits fill the bar, and a full bar adds a gift picture to the results.
class UI_PinataSmashing : public TimingGamePanel {
public:
    eng::Ref<eng::Image> giftImage;
    /// The gift pictures one is picked from, by sprite name.
    std::vector<std::string> rewards;

    UI_PinataSmashing() { maxScore = 6.f; }

    void OnHitPinata(std::string label);

    static void Reflect(eng::FieldTable<UI_PinataSmashing>& f);

protected:
    void RaiseHitClicked() override;
    void RaiseStop() override;
    void RaiseClose() override;
    PowerupType replayType() const override { return PowerupType::PinataMiniGame; }
    const char* payoutItem() const override { return "PinataSmashing"; }
    void HookGame(bool attach) override;
    void OnResultsShown() override;
};

}  // namespace game
