#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Button;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The small panel shown while the player sits on a ride: its one button ends the ride.
class UI_IdleInteractions : public eng::Behaviour {
public:
    eng::Ref<eng::Button> exitBtn;
    /// The ride adds its leave here and removes it when the ride ends.
    eng::UiEvent<> onClickExit;

    /// Tells the ride, then closes the panel.
    void OnClickExit();

    static void Reflect(eng::FieldTable<UI_IdleInteractions>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
