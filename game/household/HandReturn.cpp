/*
 * Captures a prop's parent at construction, detaches the prop, and later glides it back under that
 * parent with three parallel tweens.
 */
#include "game/household/HandReturn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/PickableItemData.h"

namespace game {

// The parent is read in the initializer list because the body then clears it.
HandReturn::HandReturn(IPickable& item)
    : _item(&item.Transform().gameObject()), _holder(item.Transform().parent()) {
    item.Transform().SetParent(nullptr, true);
}

eng::TweenHandle HandReturn::Back(float seconds) const {
    eng::SceneObject* o = _item.Get();
    eng::Transform* holder = _holder.Get();
    if (!o || !holder) return {};
    eng::Transform& t = o->transform();
    t.SetParent(holder, true);
    auto* prop = o->GetComponent<BasePickableObject>();
    // Without hold data the prop is already back under the holder, but it stays in its current
    // pose.
    if (!prop || !prop->pickableData) return {};
    const PickableItemData& data = *prop->pickableData;
    eng::DOLocalMove(t, data.holdPositionOffset, seconds);
    eng::DOLocalRotate(t, data.holdRotationOffset, seconds);
    // All three tweens last `seconds`, so the scale handle marks the end of the whole move.
    return eng::DOScale(t, data.holdScaleOffset, seconds);
}

}  // namespace game
