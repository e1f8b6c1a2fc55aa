/*
 * Null-tolerant helpers for scene objects, particles, delayed calls and panels, shared by the
 * duties so that an unset reference is skipped.
 */
#include "game/school/PuzzleDutyParts.h"

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game::PuzzleDutyParts {

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Play(const eng::Ref<eng::ParticleSystem>& p) {
    if (eng::ParticleSystem* s = p.Get()) s->Play();
}

void After(eng::Behaviour& owner, float seconds, std::function<void()> fn) {
    // The lambda holds a Ref instead of the reference itself, so it can test whether the owner
    // still exists when the delay ends.
    eng::Ref<eng::Behaviour> ref = &owner;
    eng::Tween::DelayedCall(seconds, [ref, fn = std::move(fn)] {
        if (ref && fn) fn();
    }).SetTarget(owner);
}

bool IsPlayer(eng::Collider& other) {
    return other.gameObject().GetComponent<PlayerInteractionHandler>() != nullptr;
}

eng::SceneObject* OpenScreenPanel(UIPanels panel) {
    // If the event yields no result, value_or turns that into null, which callers treat as a
    // failed open.
    return EventManager::UI::OpenPanel.Raise(panel, CanvasType::ScreenSpace).value_or(nullptr);
}

void CloseStray(eng::SceneObject& opened) {
    UIPanel::CloseOrDestroy(opened);
}

}  // namespace game::PuzzleDutyParts
