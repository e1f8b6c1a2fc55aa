#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// Brings a set of objects into the home from a given day on; it never takes them away.
class ItemEnabler : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::SceneObject>> itemsToEnable;
    /// The 1-based day from which the objects are active.
    int enablesAtDay = 1;

    void CheckAvailablility();

    static void Reflect(eng::FieldTable<ItemEnabler>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { CheckAvailablility(); }

private:
    void OnDayStart(std::shared_ptr<DayData>) { CheckAvailablility(); }
    // Set in the editor to switch the component off.
    bool _isEnabled = false;
};

}  // namespace game
