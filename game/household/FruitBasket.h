#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "game/interaction/GenericBaseChangeable.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A fruit on the apple tree: a tap with the bucket in hand sends it into the bucket; it is a prop
/// the hand can hold once it is out of the tree.
class PluckableFruit : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Ref<eng::Collider> collider;

    void OnPointerClick(eng::PointerEventData& e) override;
    /// In the bucket: it cannot be tapped again.
    void Pluck();
    /// Back on its branch, with physics, collider and layer as authored.
    void ResetItem();

    static void Reflect(eng::FieldTable<PluckableFruit>& f);
};

/// The fruit bucket: taps on the tree's fruits fill it, and the fruit that makes it full enough
/// turns it into a filled bucket.
class FruitBasket : public GenericBaseChangeable {
public:
    /// Fruit places inside the bucket; their count is what it holds.
    std::vector<eng::Ref<eng::Transform>> _fruitPostitions;
    /// The fruits in the bucket, in picking order.
    std::vector<eng::Ref<PluckableFruit>> apples;
    int pluckCount = 0;
    int requiredFruits = 3;

    static constexpr float kGrowSeconds = 0.15f;
    static constexpr float kJumpSeconds = 0.3f;
    static constexpr float kJumpPower = 0.5f;

    void OnFruitPluck(PluckableFruit* fruit);
    /// Back at its place as an empty bucket.
    void ResetObject() override;

    static void Reflect(eng::FieldTable<FruitBasket>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
