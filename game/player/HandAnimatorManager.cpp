/*
 * Polls the keyboard each frame for a pose number and applies it to the hand animator and to the
 * scene objects listed in stateModels. ReadStateKeys only writes currentState; Update then
 * compares it with lastState and does the switching work just when the two differ. The mouse
 * buttons bypass that comparison and reach the animator every frame.
 */
#include "game/player/HandAnimatorManager.h"

#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace game {

namespace {
// The key left of 1 has no name in the engine's key list; its code follows the ASCII scheme of the others.
constexpr eng::KeyCode kBackQuote = static_cast<eng::KeyCode>(96);
}  // namespace

void StateModel::Reflect(eng::FieldTable<StateModel>& f) {
    f.Add("stateNumber", &StateModel::stateNumber, 0).Add("go", &StateModel::go);
}

void HandAnimatorManager::ReadStateKeys() {
    using K = eng::KeyCode;
    static const std::array<std::pair<K, int>, 12> kKeys{{{kBackQuote, 0},
                                                          {K::Alpha1, 1},
                                                          {K::Alpha2, 2},
                                                          {K::Alpha3, 3},
                                                          {K::Alpha4, 4},
                                                          {K::Alpha5, 5},
                                                          {K::Alpha6, 6},
                                                          {K::Alpha7, 7},
                                                          {K::Alpha8, 8},
                                                          {K::Alpha9, 9},
                                                          {K::Alpha0, 10},
                                                          {K::I, 100}}};
    for (const auto& [key, state] : kKeys)
        if (eng::Input::GetKeyDown(key)) {
            currentState = state;
            return;
        }
}

void HandAnimatorManager::Update() {
    ReadStateKeys();
    eng::Animator* animator = handAnimator.Get();
    // lastState starts at -1 and currentState at 100, so the first Update applies the starting
    // pose without a key press. A write to the public currentState from elsewhere is picked up
    // here too.
    if (currentState != lastState) {
        lastState = currentState;
        if (animator) animator->SetInteger("State", currentState);
        for (const StateModel& model : stateModels) {
            eng::SceneObject* go = model.go.Get();
            if (!go) continue;
            if (model.stateNumber == currentState) {
                // Checking activeSelf first limits SetActive to objects whose state really
                // changes. Entries that share a stateNumber are shown together.
                if (!go->activeSelf()) go->SetActive(true);
            } else if (go->activeSelf()) {
                go->SetActive(false);
            }
        }
    }
    // Sent outside the change test, so that letting go of a button sets its flag back to false.
    if (animator) {
        animator->SetBool("Action", eng::Input::GetMouseButton(0));
        animator->SetBool("Hold", eng::Input::GetMouseButton(1));
    }
}

void HandAnimatorManager::Reflect(eng::FieldTable<HandAnimatorManager>& f) {
    f.Add("stateModels", &HandAnimatorManager::stateModels)
        .Add("handAnimator", &HandAnimatorManager::handAnimator)
        .Add("currentState", &HandAnimatorManager::currentState, 100);
}

}  // namespace game
