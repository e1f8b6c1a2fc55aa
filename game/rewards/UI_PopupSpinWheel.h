#pragma once

#include "game/rewards/UI_BasePopup.h"

namespace game {

/// The timed offer of a spin of the wheel for a rewarded video; it holds the game while it is up.
class UI_PopupSpinWheel : public UI_BasePopup {
public:
    void Reward() override;
    std::string GetAdPlacement() const override { return "UI_PopupSpinWheel"; }

    static void Reflect(eng::FieldTable<UI_PopupSpinWheel>&) {}

protected:
    void OnEnable() override;
    void OnPopupClose() override;
};

}  // namespace game
