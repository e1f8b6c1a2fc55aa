#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The cut-out highlight of the class test's guided answers: its cut-out glides to a point and grows to
/// a size.
class OverlayMask : public eng::Behaviour {
public:
    static constexpr float kShowSeconds = 0.25f;

    /// The cut-out; this object's own transform when unset.
    eng::Ref<eng::Transform> cutOut;

    void ShowMask(eng::Vector3 worldPoint, float size);

    static void Reflect(eng::FieldTable<OverlayMask>& f);
};

}  // namespace game
