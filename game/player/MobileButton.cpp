/*
 * Turns pointer presses and releases into button events and a colour fade. OnChangeSettings
 * translates the mode into two member pointers, and the pointer handlers start the fade and then
 * call through them. The fade and the delayed half of a tap run as routines, so they continue over
 * later frames.
 */
#include "game/player/MobileButton.h"

#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace game {

void MobileButton::Start() {
    OnChangeSettings();
}

void MobileButton::GetImage() {
    m_Image = eng::Ref<eng::Image>(gameObject().GetComponent<eng::Image>());
}

// Has to be called again after m_ButtonMode changes, because the handlers look only at the stored
// pointers.
void MobileButton::OnChangeSettings() {
    switch (m_ButtonMode) {
        case ButtonMode::SingleTap:
            _onDown = &MobileButton::TapPressed;
            _onUp = &MobileButton::Nothing;
            break;
        case ButtonMode::Toggle:
            _onDown = &MobileButton::TogglePressed;
            _onUp = &MobileButton::Nothing;
            break;
        case ButtonMode::PressAndRelease:
            _onDown = &MobileButton::PressPressed;
            _onUp = &MobileButton::PressReleased;
            break;
    }
}

void MobileButton::OnPointerDown(eng::PointerEventData& /*e*/) {
    StartTransition(m_OnPressedTransition);
    (this->*_onDown)();
}

void MobileButton::OnPointerUp(eng::PointerEventData& /*e*/) {
    StartTransition(m_OnReleasedTransition);
    (this->*_onUp)();
}

void MobileButton::TapPressed() {
    StartRoutine(Clicked());
}

void MobileButton::TogglePressed() {
    if (m_isTogglePressed)
        m_OnToggleOff.Invoke();
    else
        m_OnToggleOn.Invoke();
    // Flipped after the event, so listeners that read the flag still see the state from before the
    // press.
    m_isTogglePressed = !m_isTogglePressed;
}

void MobileButton::PressPressed() {
    m_OnButtonPressed.Invoke();
}

void MobileButton::PressReleased() {
    m_OnButtonReleased.Invoke();
}

eng::Routine MobileButton::Clicked() {
    m_OnClicked.Invoke();
    // Separates the two events by the length of the current frame, so m_OnAfterClicked does not
    // fire together with m_OnClicked.
    co_await eng::Seconds(eng::Time::deltaTime());
    m_OnAfterClicked.Invoke();
}

void MobileButton::StartTransition(eng::Color target) {
    // Two fades running at once would both write the colour and the shared time counter.
    StopRoutine(_transition);
    // A reversal resumes from where the last fade stopped.
    m_TransitionTimeElapse = m_TransitionDuration - m_TransitionTimeElapse;
    _transition = StartRoutine(Transition(target));
}

eng::Routine MobileButton::Transition(eng::Color target) {
    while (m_TransitionTimeElapse > 0.f) {
        float dt = eng::Time::deltaTime();
        // Dividing by the time left gives an even fade: with 0.1 left and frames of 0.02 the steps
        // are 1/5, then 1/4, then 1/3 of the remaining difference. A frame longer than the time
        // left is clamped to a full step.
        if (eng::Image* image = m_Image.Get())
            image->color =
                eng::LerpColor(image->color, target, eng::Mathf::Clamp01(dt / m_TransitionTimeElapse));
        m_TransitionTimeElapse -= dt;
        co_await eng::NextFrame();
    }
    if (eng::Image* image = m_Image.Get()) image->color = target;
    // Removes any overshoot below zero, so the next fade starts with exactly the full duration.
    m_TransitionTimeElapse = 0.f;
}

void MobileButton::Reflect(eng::FieldTable<MobileButton>& f) {
    f.Add("m_Image", &MobileButton::m_Image)
        .Add("m_OnPressedTransition", &MobileButton::m_OnPressedTransition, eng::Color{1.f, 1.f, 1.f, 1.f})
        .Add("m_OnReleasedTransition", &MobileButton::m_OnReleasedTransition, eng::Color{1.f, 1.f, 1.f, 1.f})
        .Add("m_TransitionDuration", &MobileButton::m_TransitionDuration, 0.1f)
        .Add("m_ButtonMode", &MobileButton::m_ButtonMode, ButtonMode::SingleTap);
}

}  // namespace game
