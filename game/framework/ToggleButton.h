#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A two-state on/off button; the owning panel listens to `btn` and sets the state.
class ToggleButton : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> onState;
    eng::Ref<eng::SceneObject> offState;
    eng::Ref<eng::Text> onTxt;
    eng::Ref<eng::Text> offTxt;
    eng::Ref<eng::Button> btn;

    /// Shows the on look for true and the off look for false.
    void SetState(bool state);

    static void Reflect(eng::FieldTable<ToggleButton>& f);
};

}  // namespace game
