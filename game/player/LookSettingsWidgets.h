#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Slider;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Shows a settings slider's value as a whole number on the label beside it.
class DisplaySliderValue : public eng::Behaviour {
public:
    eng::Ref<eng::Slider> slider;

    /// Bound to the slider's change event.
    void SetSet_Value(float value);

    static void Reflect(eng::FieldTable<DisplaySliderValue>& f);

protected:
    void Start() override;

private:
    eng::Ref<eng::Text> _label;
};

/// Restores a settings screen's defaults: the controls bind their reset to its list.
class Setting : public eng::Behaviour {
public:
    std::vector<eng::UiEvent<>> Default_Values;

    void Default();

    static void Reflect(eng::FieldTable<Setting>&) {}
};

/// Turns a drop-down's index into the event bound at that index.
class DropDownManager : public eng::Behaviour {
public:
    std::vector<eng::UiEvent<>> OnChangedValue;

    void HandleInput(int index);

    static void Reflect(eng::FieldTable<DropDownManager>&) {}
};

}  // namespace game
