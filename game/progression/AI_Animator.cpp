/*
 * Feeds a character's walk speed and named states to its animator. Base states play on layer 0 and
 * gestures on layer 1, whose weight decides whether they show. Each call does nothing when the
 * animator is null.
 */
#include "game/progression/AI_Animator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

namespace {
constexpr float kBaseFade = 0.05f;
constexpr int kUpperBodyLayer = 1;
}  // namespace

int AI_Animator::speedKey() {
    static const int key = eng::Animator::StringToHash("speed");
    return key;
}

void AI_Animator::Awake() {
    // Only empty references are filled, so ones assigned beforehand are kept.
    if (!_animator) _animator = gameObject().GetComponentInChildren<eng::Animator>();
    if (!_agent) _agent = gameObject().GetComponent<eng::NavMeshAgent>();
}

void AI_Animator::Move() {
    float speed = 0.f;
    if (eng::NavMeshAgent* agent = _agent.Get()) {
        eng::Vector3 v = agent->velocity();
        float top = agent->speed * agent->speed;
        // The ratio is of squares, so half the top speed gives 0.25, not 0.5. A configured speed
        // of 0 yields 0 instead of a division by zero.
        speed = top > 0.f ? (v.x * v.x + v.y * v.y + v.z * v.z) / top : 0.f;
    }
    SetMovementSpeed(speed);
}

void AI_Animator::SetMovementSpeed(float speed) {
    if (eng::Animator* a = _animator.Get()) a->SetFloat(speedKey(), speed);
}

void AI_Animator::Stop() {
    SetMovementSpeed(0.f);
}

void AI_Animator::CrossFadeState(const std::string& state) {
    if (state.empty()) return;
    if (eng::Animator* a = _animator.Get()) a->CrossFade(state, kBaseFade, 0);
    // Going back to walking also drops any upper-body gesture, which would otherwise stay over the
    // walk.
    if (state == "Movement") SetUpperBody("Idle", kBaseFade);
}

void AI_Animator::SetUpperBody(const std::string& state, float normalizedDuration) {
    if (state.empty()) return;
    eng::Animator* a = _animator.Get();
    if (!a || a->layerCount() <= kUpperBodyLayer) return;
    a->CrossFade(state, normalizedDuration, kUpperBodyLayer);
    // At weight 0 the layer adds nothing, so "Idle" lets the base layer show on the whole body.
    a->SetLayerWeight(kUpperBodyLayer, state == "Idle" ? 0.f : 1.f);
}

void AI_Animator::Reflect(eng::FieldTable<AI_Animator>& f) {
    f.Add("_animator", &AI_Animator::_animator).Add("_agent", &AI_Animator::_agent);
}

}  // namespace game
