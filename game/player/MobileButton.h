/*
 * Declares the button's settings, its events and the state behind them. Which events can fire
 * depends on the mode: a press leads to the click pair, one of the toggle events or the pressed
 * event, and only press-and-release reacts to the release as well. The colour fade runs in each
 * mode.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"
#include "game/player/PlayerEnums.h"

namespace eng {
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A generic on-screen control button: a tap, a toggle or press-and-release, with a colour fade.
class MobileButton : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    // May be empty; the fade then runs its time down without drawing anything.
    eng::Ref<eng::Image> m_Image;
    eng::Color m_OnPressedTransition{1.f, 1.f, 1.f, 1.f};
    eng::Color m_OnReleasedTransition{1.f, 1.f, 1.f, 1.f};
    float m_TransitionDuration = 0.1f;
    ButtonMode m_ButtonMode = ButtonMode::SingleTap;
    eng::UiEvent<> m_OnButtonPressed;
    eng::UiEvent<> m_OnButtonReleased;
    eng::UiEvent<> m_OnToggleOn;
    eng::UiEvent<> m_OnToggleOff;
    eng::UiEvent<> m_OnClicked;
    eng::UiEvent<> m_OnAfterClicked;
    // Despite its name, the time left in the current fade, 0 when none is running. StartTransition
    // subtracts it from the duration, so a fade cut off with 0.04 of 0.1 left is reversed in 0.06.
    float m_TransitionTimeElapse = 0.f;
    bool m_isTogglePressed = false;

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnChangeSettings();
    /// Takes the image on the same object.
    void GetImage();

    static void Reflect(eng::FieldTable<MobileButton>& f);

protected:
    void Start() override;

private:
    using Action = void (MobileButton::*)();
    void TapPressed();
    void TogglePressed();
    void PressPressed();
    void PressReleased();
    // Stands in where a mode ignores the release, so the handler can call through _onUp without a
    // null check.
    void Nothing() {}
    eng::Routine Clicked();
    eng::Routine Transition(eng::Color target);
    void StartTransition(eng::Color target);

    Action _onDown = &MobileButton::TapPressed;
    Action _onUp = &MobileButton::Nothing;
    // Kept so that a new fade can stop the one before it.
    eng::RoutineHandle _transition;
};

}  // namespace game
