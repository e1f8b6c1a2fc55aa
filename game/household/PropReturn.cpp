/*
 * Sends a prop back to its authored place after a delay, through a timer that calls ResetObject.
 * The two entry points differ in what the prop does until then: hidden and detached, or left as it
 * stands.
 */
#include "game/household/PropReturn.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

namespace {

eng::TweenHandle ReturnLater(eng::SceneObject& object, float seconds) {
    // The timer holds a Ref, so for a prop destroyed during the wait it does nothing.
    eng::Ref<eng::SceneObject> ref(&object);
    return eng::Tween::DelayedCall(seconds, [ref] {
        eng::SceneObject* o = ref.Get();
        if (!o) return;
        auto* prop = o->GetComponent<BasePickableObject>();
        if (!prop) return;
        // Pulling the prop out of the hand would orphan the hand's references.
        if (EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr) == prop) return;
        prop->ResetObject();
    });
}

}  // namespace

eng::TweenHandle PropReturn::HideAndReturn(IPickable& item, float seconds) {
    eng::SceneObject& object = item.Transform().gameObject();
    object.SetActive(false);
    // Once detached, the hidden prop no longer moves or goes away with its former parent during
    // the wait.
    object.transform().SetParent(nullptr, true);
    return ReturnLater(object, seconds);
}

eng::TweenHandle PropReturn::LeaveAndReturn(IPickable& item, float seconds) {
    eng::SceneObject& object = item.Transform().gameObject();
    if (!object.GetComponent<BasePickableObject>()) return {};
    return ReturnLater(object, seconds);
}

}  // namespace game
