#pragma once

#include "game/rewards/UI_BasePopup.h"

namespace game {

/// The timed offer of a whack-a-toy round for a rewarded video; it holds the game while it is up.
class UI_PopupWhack : public UI_BasePopup {
public:
    void Reward() override;
    std::string GetAdPlacement() const override { return "UI_PopupWhack"; }

    static void Reflect(eng::FieldTable<UI_PopupWhack>&) {}

protected:
    void OnEnable() override;
    void OnPopupClose() override;
};

}  // namespace game
