#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One sandwich ingredient on the lunchbox's plates: only while armed does a tap send it flying to its
/// place in the box, so the order cannot be broken.
class Ingredient : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    static constexpr float kFlightSeconds = 0.75f;
    static constexpr float kArcHeight = 0.2f;

    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::Transform> _finalPosition;
    eng::Ref<eng::Outline> _outline;
    eng::Vector3 _startPosition{0.f};
    eng::Vector3 _startRotation{0.f};
    std::function<void()> _onIngredientPlace;

    void EnableCollider(std::function<void()> onIngredientPlace);
    void DisableCollider();
    void MoveToTarget();
    void ResetObject();
    bool armed() const { return static_cast<bool>(_onIngredientPlace); }
    void OnPointerClick(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<Ingredient>& f);

protected:
    void Awake() override;
};

}  // namespace game
