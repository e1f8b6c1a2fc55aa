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

/// The punching-bag panel: a punch button and a stop button, both passed on to the bag.
class UI_PunchBag : public eng::Behaviour {
public:
    eng::Ref<eng::Button> _stopGameplayButton;
    eng::Ref<eng::Button> punchBtn;
    eng::UiEvent<> OnStopGame;
    eng::UiEvent<> OnPunch;

    void Init();
    void OnClick_StopGameplay();
    void OnClick_Punch();
    /// Raise the two lists without the buttons, for the template's own bindings.
    void Punch() { OnPunch.Invoke(); }
    void StopDartMinigame() { OnStopGame.Invoke(); }

    static void Reflect(eng::FieldTable<UI_PunchBag>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _leaving = false;
};

}  // namespace game
