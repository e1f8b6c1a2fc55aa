/*
 * Switches a dart between being held and being in flight: PlaceInHand sets the hands' layer and
 * the local hold offsets, Throw sets the default layer and returns the flight's tween to the
 * caller. Both use SetLayer, which keeps the dart and its model on one layer.
 */
#include "game/powerups/Dart.h"

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/interaction/PickableItemData.h"

namespace game {

void Dart::SetLayer(const char* name) {
    const int layer = eng::Layers::NameToLayer(name);
    gameObject().SetLayer(layer);
    if (eng::Transform* model = _transform.Get()) model->gameObject().SetLayer(layer);
}

void Dart::PlaceInHand() {
    SetLayer("HandsProps");
    eng::Transform& t = transform();
    // Without item data, a default-built PickableItemData supplies the offsets.
    const PickableItemData held = pickableItemData ? *pickableItemData : PickableItemData{};
    t.SetLocalPosition(held.holdPositionOffset);
    t.SetLocalEulerAngles(held.holdRotationOffset);
    t.SetLocalScale(held.holdScaleOffset);
}

eng::TweenHandle Dart::Throw(std::vector<eng::Vector3> positions) {
    SetLayer("Default");
    // Path tweens take a duration, so the even speed becomes the flight's length over it.
    float length = 0.f;
    eng::Vector3 from = transform().position();
    for (const eng::Vector3& p : positions) {
        // The leg from the dart to the first point counts too: legs of 1 and 1.65 make 2.65, a
        // flight of one second.
        length += glm::length(p - from);
        from = p;
    }
    return eng::DOPath(transform(), std::move(positions), length / kFlightSpeed,
                       {.type = eng::PathType::Linear})
        .SetEase(eng::Ease::Linear);
}

void Dart::Reflect(eng::FieldTable<Dart>& f) {
    f.Add("pickableItemData", &Dart::pickableItemData).Add("_transform", &Dart::_transform);
}

}  // namespace game
