/*
 * Eases a head towards a target and back by animating the weight of an aim constraint.
 * LookAtTarget puts the target in the constraint's source list, fades the weight in and schedules
 * StopLooking, which fades it out and clears the source. LateUpdate reads that source and weight
 * each frame and writes the head rotation itself.
 */
#include "game/progression/LookAtHandler.h"

#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"

namespace game {

namespace {
constexpr float kLookWeight = 0.6f;
constexpr float kFadeSeconds = 0.5f;
}  // namespace

eng::MultiAimConstraint* LookAtHandler::Constraint(bool add) {
    eng::Transform* h = head.Get();
    if (!h) return nullptr;
    auto* c = h->gameObject().GetComponent<eng::MultiAimConstraint>();
    if (!c && add) {
        c = h->gameObject().AddComponent<eng::MultiAimConstraint>();
        // A new constraint stays disabled, so LateUpdate ignores it until a look begins.
        c->SetEnabled(false);
    }
    return c;
}

void LookAtHandler::LookAtTarget(eng::Transform* target, float duration) {
    // Cancels the stop still scheduled for an earlier look, which would otherwise cut the new one
    // short.
    StopLooking();
    eng::MultiAimConstraint* c = Constraint(true);
    if (!c || !target) return;
    // LateUpdate follows the first source, so the old target has to leave before the new one is
    // added.
    if (!c->sources.empty()) c->sources.erase(c->sources.begin());
    c->weight = 0.f;
    c->sources.push_back({eng::Ref<eng::Transform>(target), 1.f});
    c->SetEnabled(true);
    LookWithDelay(0.f, kLookWeight, *c, true);
    // The duration includes the fade in: with 2 s, the weight reaches 0.6 at 0.5 s, holds until 2
    // s and is back at 0 by 2.5 s.
    Invoke(&LookAtHandler::StopLooking, duration);
}

void LookAtHandler::StopLooking() {
    if (!head) return;
    eng::MultiAimConstraint* c = Constraint(false);
    // Fading from the current weight avoids a jump when the look is stopped halfway in.
    if (c && !c->sources.empty()) LookWithDelay(c->weight, 0.f, *c, false);
    CancelInvoke(&LookAtHandler::StopLooking);
}

void LookAtHandler::LookWithDelay(float start, float target, eng::MultiAimConstraint& constraint,
                                  bool isActive) {
    _weightAnimation.Kill();
    eng::Ref<eng::MultiAimConstraint> c(&constraint);
    constraint.weight = start;
    _weightAnimation = eng::Tween::To<float>([c] { return c ? c->weight : 0.f; },
                                             [c](float w) {
                                                 if (c) c->weight = w;
                                             },
                                             target, kFadeSeconds)
                           .OnComplete([c, isActive] {
                               if (!c) return;
                               c->SetEnabled(isActive);
                               if (!isActive && !c->sources.empty()) c->sources.erase(c->sources.begin());
                           });
}

// The constraint holds values only; the head is turned here, blended by its weight.
void LookAtHandler::LateUpdate() {
    eng::Transform* h = head.Get();
    if (!h) return;
    if (!_restKnown) {
        _rest = h->localRotation();
        _restKnown = true;
    }
    eng::MultiAimConstraint* c = Constraint(false);
    eng::Transform* target =
        (c && c->isActiveAndEnabled() && !c->sources.empty()) ? c->sources[0].transform.Get() : nullptr;
    if (!target) {
        h->SetLocalRotation(_rest);
        return;
    }
    eng::Quaternion parent = h->parent() ? h->parent()->rotation() : eng::Quaternion{1.f, 0.f, 0.f, 0.f};
    eng::Vector3 to = target->position() - h->position();
    // Dropping the height leaves a purely horizontal turn. A target straight above or below then
    // has no direction to normalize, so the head keeps its last rotation.
    to.y = 0.f;
    if (glm::length(to) < 1e-4f) return;
    // The look rotation is in world space; the inverse parent rotation brings it into the head's
    // local space, where _rest is held.
    eng::Quaternion look = glm::inverse(parent) * eng::LookRotation(glm::normalize(to));
    h->SetLocalRotation(glm::slerp(_rest, look, c->weight));
}

void LookAtHandler::Reflect(eng::FieldTable<LookAtHandler>& f) {
    f.Add("head", &LookAtHandler::head);
}

}  // namespace game
