#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/UIPanels.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A shop button that pays a fixed number of coins for each rewarded video, as often as it is used.
class CashRewarded : public eng::Behaviour {
public:
    eng::Ref<eng::Text> cashText;
    int cashAmount = 0;
    eng::Ref<eng::Button> btn;
    /// Where the button was when pressed: the start of the coin flight.
    eng::Vector3 btnPos{0.f};

    /// The screen-space canvas when the shop's counter is drawn by a camera, the overlay otherwise.
    static CanvasType GetCanvasType();
    void OnClickBtn();

    static void Reflect(eng::FieldTable<CashRewarded>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReward();
};

}  // namespace game
