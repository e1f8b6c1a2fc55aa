#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class UI_HUD;

/// Desktop keys for the HUD's buttons: E interacts, Q drops, H asks for a hint, Esc goes back from the
/// newest open panel or pauses when none is open. A key acts only while its button could be touched, and
/// goes through the same handler as the touch.
class HudKeyboard : public eng::Behaviour {
public:
    /// The HUD whose buttons the keys press; the one on this object when not set.
    eng::Ref<UI_HUD> hud;

    static void Reflect(eng::FieldTable<HudKeyboard>& f);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
