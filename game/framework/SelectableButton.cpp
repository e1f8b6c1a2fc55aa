/*
 * Keeps a button's selected look in step with its `selected` flag by resizing three rects and
 * toggling a frame. A click runs Select through the listener added in OnEnable; nothing here
 * deselects on its own, so the owner of the list calls DeSelect. Ad marking is a separate state
 * that does not touch selection.
 */
#include "game/framework/SelectableButton.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"

namespace game {

namespace {
void Scale(eng::RectTransform* rt, float factor) {
    // The size is changed relative to its current value, so each growth must be paired with
    // exactly one shrink.
    if (rt) rt->SetSizeDelta(rt->sizeDelta() * factor);
}
}  // namespace

void SelectableButton::OnEnable() {
    // These two refs are filled only here. Select needs OnEnable to have run, or the background
    // and icon keep their size.
    _bgRt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(&transform()));
    if (eng::Image* i = icon.Get())
        _iconRt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(&i->transform()));
    // Added before any other listener while enabled, so a press selects before the list reacts.
    if (eng::Button* b = _btn.Get()) b->onClick.AddListener(this, &SelectableButton::Select);
}

void SelectableButton::OnDisable() {
    if (eng::Button* b = _btn.Get()) b->onClick.RemoveListener(this, &SelectableButton::Select);
}

void SelectableButton::Select() {
    // The flag guards against growing twice: a width of 100 becomes 120, and a second Select would
    // otherwise make it 144.
    if (!selected) {
        Scale(_bgRt.Get(), kSelectedScale);
        Scale(_slctImg.Get(), kSelectedScale);
        Scale(_iconRt.Get(), kSelectedScale);
    }
    selected = true;
    if (eng::RectTransform* frame = _slctImg.Get()) frame->gameObject().SetActive(true);
}

void SelectableButton::DeSelect() {
    if (selected) {
        // Dividing by the same factor undoes Select, so 120 goes back to 100, apart from float
        // rounding.
        Scale(_bgRt.Get(), 1.f / kSelectedScale);
        Scale(_slctImg.Get(), 1.f / kSelectedScale);
        Scale(_iconRt.Get(), 1.f / kSelectedScale);
    }
    selected = false;
    // Done even when nothing was selected, so calling DeSelect on a fresh button hides its frame.
    if (eng::RectTransform* frame = _slctImg.Get()) frame->gameObject().SetActive(false);
}

void SelectableButton::SetRAd(bool value) {
    isRad = value;
    if (eng::ShineEffect* s = shine.Get()) s->SetEnabled(value);
    if (eng::SceneObject* badge = _adIcon.Get()) badge->SetActive(value);
}

void SelectableButton::AddListener(std::function<void()> callback) {
    if (eng::Button* b = _btn.Get()) b->onClick.AddListener(this, std::move(callback));
}

void SelectableButton::RemoveListeners() {
    if (eng::Button* b = _btn.Get()) b->onClick.RemoveListeners(this);
}

void SelectableButton::Reflect(eng::FieldTable<SelectableButton>& f) {
    f.Add("icon", &SelectableButton::icon)
        .Add("_btn", &SelectableButton::_btn)
        .Add("_slctImg", &SelectableButton::_slctImg)
        .Add("_adIcon", &SelectableButton::_adIcon)
        .Add("shine", &SelectableButton::shine)
        .Add("isRad", &SelectableButton::isRad, false);
}

}  // namespace game
