/*
 * Keeps a selected index within a list of options and builds a temporary popup of plain UI objects
 * to change it. Show creates a blocker under the root canvas and a list under the dropdown, and
 * their buttons call back into SetValue and Hide. Whether the popup is open is read from the _list
 * reference alone. Value changes go through Set, which clamps, updates the caption and then tells
 * listeners if asked.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// Above the rest of the canvas while open.
constexpr int kListSortingOrder = 30000;

RectTransform& NewRect(World& w, const std::string& name, Transform& parent) {
    SceneObject* o = w.CreateObject(name, &parent);
    return RectTransform::Ensure(*o);
}
}  // namespace

void Dropdown::OptionData::Reflect(FieldTable<OptionData>& f) {
    f.Add("text", &OptionData::text, std::string());
    f.Add("image", &OptionData::image, std::string());
}

void Dropdown::Set(int v, bool notify) {
    int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list gives 0, as Clamp would
    // otherwise get an upper bound of -1.
    v = count == 0 ? 0 : Mathf::Clamp(v, 0, count - 1);
    // The caption is still refreshed, since the option's text may have changed under the same
    // index, but listeners are not called.
    if (v == _value) {
        RefreshShownValue();
        return;
    }
    _value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts)
        options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset without invoking onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The bounds check covers an empty list, where _value is 0 but no option exists.
    if (Text* t = captionText.Get())
        t->SetText(_value >= 0 && _value < static_cast<int>(options.size())
                       ? options[static_cast<size_t>(_value)].text
                       : "");
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = nullptr;
    for (Transform* t = &transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<Canvas>();
    if (!canvas) return;
    World& w = world();
    // The blocker hangs from the root canvas so that it spans the whole canvas, not just the area
    // of a nested one.
    Canvas& root = canvas->rootCanvas();

    RectTransform& blocker = NewRect(w, "Blocker", root.transform());
    blocker.Set(Vector2{0.f}, Vector2{1.f}, Vector2{0.f}, Vector2{0.f}, Vector2{0.5f});
    auto* blockCanvas = blocker.gameObject().AddComponent<Canvas>();
    blockCanvas->overrideSorting = true;
    // One below the list, so rows win over the blocker while clicks elsewhere in the UI land on it
    // and close the list.
    blockCanvas->sortingOrder = kListSortingOrder - 1;
    blocker.gameObject().AddComponent<GraphicRaycaster>();
    blocker.gameObject().AddComponent<Image>()->color = Color::Clear();
    blocker.gameObject().AddComponent<Button>()->onClick.AddListener(this, [this] { Hide(); });
    _blocker = Ref<SceneObject>(&blocker.gameObject());

    RectTransform& list = NewRect(w, "Dropdown List", transform());
    float height = itemHeight * float(options.size());
    // Anchored to the dropdown's bottom edge with a top pivot, so the list hangs below it. Three
    // options at 60 make it 180 high.
    list.Set({0.f, 0.f}, {1.f, 0.f}, Vector2{0.f}, Vector2{0.f, height}, Vector2{0.5f, 1.f});
    auto* listCanvas = list.gameObject().AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    list.gameObject().AddComponent<GraphicRaycaster>();
    list.gameObject().AddComponent<Image>();
    for (size_t i = 0; i < options.size(); ++i) {
        RectTransform& item = NewRect(w, "Item " + std::to_string(i), list);
        // Rows stack downward from the list's top edge: at height 60, row 2 starts at -120.
        item.Set({0.f, 1.f}, {1.f, 1.f}, Vector2{0.f, -itemHeight * float(i)}, Vector2{0.f, itemHeight},
                 Vector2{0.5f, 1.f});
        item.gameObject().AddComponent<Image>();
        int index = static_cast<int>(i);
        item.gameObject().AddComponent<Button>()->onClick.AddListener(this, [this, index] {
            // Listeners run while the list is still open, because Hide comes after the value
            // change.
            SetValue(index);
            Hide();
        });
        RectTransform& label = NewRect(w, "Item Label", item);
        label.Set(Vector2{0.f}, Vector2{1.f}, Vector2{0.f}, Vector2{0.f}, Vector2{0.5f});
        auto* text = label.gameObject().AddComponent<Text>();
        text->SetText(options[i].text);
        // Keeps the label out of raycasts so the row's image is what gets hit.
        text->raycastTarget = false;
    }
    _list = Ref<SceneObject>(&list.gameObject());
}

void Dropdown::Hide() {
    // Either object may already be gone, so each is checked separately; calling Hide on a closed
    // dropdown does nothing.
    if (SceneObject* l = _list.Get()) world().Destroy(l);
    if (SceneObject* b = _blocker.Get()) world().Destroy(b);
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker is not a child of this object, so it would stay behind over the UI if it were
    // not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Reflect(FieldTable<Dropdown>& f) {
    f.Add("options", &Dropdown::options);
    f.Add("captionText", &Dropdown::captionText);
    f.Add("itemHeight", &Dropdown::itemHeight, 60.f);
    // The setter clamps against options, so the options have to be in place before a value is
    // applied. It is the silent setter, so listeners are not called.
    f.AddProperty<int>("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify, 0);
}

}  // namespace eng
