#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/school/InspectionData.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A pupil's hidden item: the pat-down finds its collider, and it pops out with a little show of its kind.
class InspectionItem : public eng::Behaviour {
public:
    /// What the pat-down gaze finds; off once revealed.
    eng::Ref<eng::Collider> col;
    InspectionItemData data;
    /// The visible model, hidden until found.
    eng::Ref<eng::Transform> render;

    /// Whether `type` has a reveal; an item of any other kind is only shown.
    static bool HasReveal(ItemType type);
    /// The reveal of the item's kind; `onComplete` runs at its end (at once for a kind without one).
    void Animate(std::function<void()> onComplete);
    /// Shrinks the model away and makes the item findable again for the next run.
    void HideItem();

    static void Reflect(eng::FieldTable<InspectionItem>& f);
};

}  // namespace game
