/*
 * Switches toggles on and off and keeps the members of a group consistent. Clicks and both public
 * setters end in Toggle::Set, which stores the new state, consults the group, updates the graphic
 * and then runs the listeners. The group answers by calling Set(false) on the other members, so
 * the two classes call each other, and the early return for an unchanged state ends that
 * recursion. Toggles are members of their group only while enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/EventData.h"

namespace eng {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = Ref<ToggleGroup>(g);
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (_isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    // Must be stored before the group is asked. When B turns on while A is on, A's own Set(false)
    // then finds B on through AnyTogglesOn and may go off.
    _isOn = on;
    ToggleGroup* g = _group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last one on in a group that must keep one stays on.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Read from the argument because _isOn is overwritten next. If A is the only one on
            // and switching off is not allowed, A is put back on and its listeners hear nothing.
            bool refused = !on;
            _isOn = true;
            g->NotifyToggleOn(*this, notify);
            if (refused) {
                ShowGraphic();
                return;
            }
        }
    }
    // By now the other members have been turned off, so their listeners have run before this
    // toggle's.
    ShowGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetTint(g->tint().WithAlpha(_isOn ? 1.f : 0.f));
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    // Leaving the group keeps a disabled toggle from counting as the one that is on.
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Reflect(FieldTable<Toggle>& f) {
    // Goes through the setter without notification, so loading the value does not run this
    // toggle's listeners.
    f.AddProperty<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify, false);
    f.Add("graphic", &Toggle::graphic);
    f.AddProperty<Ref<ToggleGroup>>("group", &Toggle::GroupRef, &Toggle::SetGroupRef, Ref<ToggleGroup>());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [](const Ref<Toggle>& t) { return t.Get() && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (Toggle* p = t.Get(); p && p->isOn()) out.push_back(p);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff;
    // Lifted for the loop, as otherwise the last toggle still on would refuse to go off.
    allowSwitchOff = true;
    for (auto& t : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* p = t.Get()) p->Set(false, notify);
    allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Loops over a copy because listeners run by Set may add or remove members.
    for (auto& t : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* p = t.Get(); p && p != &toggle) p->Set(false, notify);
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    // Drops destroyed members first; the check below then makes registering twice harmless.
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r.Get(); });
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; }))
        _toggles.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == &t; });
}

void ToggleGroup::Start() {
    // A group that may not be empty starts with its first member on.
    if (!allowSwitchOff && !AnyTogglesOn())
        for (auto& t : _toggles)
            if (Toggle* p = t.Get()) {
                // Listeners run here and may change _toggles, which this loop reads directly, so
                // the break has to follow at once.
                p->SetIsOn(true);
                break;
            }
}

void ToggleGroup::Reflect(FieldTable<ToggleGroup>& f) {
    f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff, false);
}

}  // namespace eng
