#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

/// An on/off control; in a group, at most one is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on (the check mark).
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    /// Sets it and tells the listeners when it changed; a group may keep it on.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

    static void Reflect(FieldTable<Toggle>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    Ref<ToggleGroup> GroupRef() const { return _group; }
    void SetGroupRef(Ref<ToggleGroup> g) { SetGroup(g.Get()); }
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

/// Keeps one toggle on among its members (or none, with allowSwitchOff).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    /// A member turned on: the others turn off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);

    static void Reflect(FieldTable<ToggleGroup>& f);

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace eng
