/*
 * Connects settings controls to what they affect: a slider to its text label, a reset to a list of
 * events, and a drop-down index to one event.
 */
#include "game/player/LookSettingsWidgets.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void DisplaySliderValue::Start() {
    _label = eng::Ref<eng::Text>(gameObject().GetComponent<eng::Text>());
    if (eng::Slider* s = slider.Get()) SetSet_Value(s->value());
}

void DisplaySliderValue::SetSet_Value(float value) {
    // Falls back to a fresh lookup, so a call that arrives before Start still finds the label.
    eng::Text* label = _label ? _label.Get() : gameObject().GetComponent<eng::Text>();
    if (!label) {
        eng::Log::Warning("No TextmeshproUGUI");
        return;
    }
    // Under the default rounding mode ties go to the even number: 2.5 shows 2 and 3.5 shows 4.
    label->SetText(std::to_string(static_cast<long long>(std::nearbyint(value))));
}

void DisplaySliderValue::Reflect(eng::FieldTable<DisplaySliderValue>& f) {
    f.Add("slider", &DisplaySliderValue::slider);
}

void Setting::Default() {
    for (auto& e : Default_Values)
        e.Invoke();
}

void DropDownManager::HandleInput(int index) {
    // Negative values are rejected here, before the cast to size_t would turn them into huge
    // indices.
    if (index < 0 || index >= static_cast<int>(OnChangedValue.size())) {
        eng::Log::Error("DropDownManager on {}: no event for index {}", gameObject().name, index);
        return;
    }
    OnChangedValue[static_cast<size_t>(index)].Invoke();
}

}  // namespace game
