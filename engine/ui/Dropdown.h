#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Text;

/// A choice from a list. Clicking it opens the list as child objects ("Dropdown List/Item N"), above
/// everything, with a full-screen blocker that closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        /// Sprite name, "" for none.
        std::string image;
        static void Reflect(FieldTable<OptionData>& f);
    };

    std::vector<OptionData> options;
    /// Shows the chosen option's text.
    Ref<Text> captionText;
    /// Height of one row of the open list, in canvas pixels.
    float itemHeight = 60.f;
    UiEvent<int> onValueChanged;

    int value() const { return _value; }
    /// Clamped to the options; listeners hear of a change.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Updates the caption after the options changed.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return _list.Get() != nullptr; }

    void OnPointerClick(PointerEventData& e) override;

    static void Reflect(FieldTable<Dropdown>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    Ref<SceneObject> _list;
    Ref<SceneObject> _blocker;
    int _value = 0;
};

}  // namespace eng
