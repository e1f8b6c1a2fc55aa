/*
 * Shows and animates an icon over a character. Activation starts two routines side by side: one
 * swells the icon's scale, the other checks the player's distance, toggles the icon and turns it
 * to the camera. Deactivation stops both and restores the scale recorded in Awake. The start of an
 * emergency also deactivates the bubble.
 */
#include "game/progression/EmergencyTaskBubble.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/progression/Task.h"

namespace game {

void EmergencyTaskBubble::Awake() {
    // The resting scale is taken once, before any pulse, as both the base of the animation and the
    // value to restore.
    if (eng::Transform* t = icon.Get()) _baseScale = t->localScale();
}

// Prefers the camera held by the player references and falls back to the engine's main camera; the
// result replaces whatever cam held before.
void EmergencyTaskBubble::Start() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    eng::Camera* main = refs ? refs->mainCamera.Get() : nullptr;
    cam = eng::Ref<eng::Camera>(main ? main : eng::Camera::main());
}

void EmergencyTaskBubble::OnEnable() {
    // The cast picks the overload that takes a task, since the name alone is ambiguous.
    EventManager::Tasks::ActivateTaskAsEmergency.Attach(
        this, static_cast<void (EmergencyTaskBubble::*)(std::shared_ptr<Task>)>(
                  &EmergencyTaskBubble::DeActivateUI));
}

void EmergencyTaskBubble::OnDisable() {
    EventManager::Tasks::ActivateTaskAsEmergency.Detach(
        this, static_cast<void (EmergencyTaskBubble::*)(std::shared_ptr<Task>)>(
                  &EmergencyTaskBubble::DeActivateUI));
    _active = false;
}

void EmergencyTaskBubble::SetIconActive(bool on) {
    if (eng::Transform* t = icon.Get()) t->gameObject().SetActive(on);
}

void EmergencyTaskBubble::ActivateUI() {
    // Stopping old routines first keeps a repeated activation from running two pulses at once, and
    // the scale reset below clears a half-finished swell.
    StopAllRoutines();
    if (eng::Transform* t = icon.Get()) t->SetLocalScale(_baseScale);
    SetIconActive(true);
    _active = true;
    // On an inactive object the bubble counts as active but no routine is started.
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(Pulse());
    StartRoutine(LookAt());
}

void EmergencyTaskBubble::DeActivateUI() {
    SetIconActive(false);
    StopAllRoutines();
    if (eng::Transform* t = icon.Get()) t->SetLocalScale(_baseScale);
    _active = false;
}

// The bubble closes whichever task is started, so the argument is ignored.
void EmergencyTaskBubble::DeActivateUI(std::shared_ptr<Task>) {
    DeActivateUI();
}

// A pause, then four legs of a gentle swell (up, down, up, down); every second round runs
// backwards, which plays the same legs and puts its pause at the end.
eng::Routine EmergencyTaskBubble::Pulse() {
    // Four legs of 0.3 s make 1.2 s of movement. As a backward round follows a forward one
    // directly, 2.4 s of swelling alternate with two joined pauses of 3 s, after a first pause of
    // 3 s.
    for (bool forward = true;; forward = !forward) {
        if (forward) co_await eng::Seconds(PulsePauseSeconds);
        for (int leg = 0; leg < 4; ++leg) {
            const bool up = leg % 2 == 0;
            for (float t = 0.f; t < PulseLegSeconds;) {
                co_await eng::NextFrame();
                // Capped at the leg's length, so a long frame still ends exactly at the peak or at
                // rest.
                t = std::min(PulseLegSeconds, t + eng::Time::deltaTime());
                const float k = eng::EaseValue(eng::Ease::InOutSine, t / PulseLegSeconds);
                // An upward leg adds 0 to 0.2 on each axis and a downward leg takes it back: a
                // base of 1 peaks at 1.2 and is at 1.1 halfway.
                if (eng::Transform* i = icon.Get())
                    i->SetLocalScale(_baseScale + eng::Vector3{PulseScale * (up ? k : 1.f - k)});
            }
        }
        if (!forward) co_await eng::Seconds(PulsePauseSeconds);
    }
}

eng::Routine EmergencyTaskBubble::LookAt() {
    if (!cam.Get()) co_return;
    for (;;) {
        GameManager* gm = GameManager::Instance();
        PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
        eng::Camera* c = cam.Get();
        if (refs && c) {
            // Rechecked every 0.1 s of game time instead of each frame. A distance equal to the
            // limit still counts as near.
            const float d = glm::distance(refs->transform().position(), transform().position());
            const bool near = d <= distanceForUIActivation;
            SetIconActive(near);
            if (near)
                if (eng::Transform* i = icon.Get()) i->LookAt(c->transform().position());
        }
        co_await eng::Seconds(LookStepSeconds);
    }
}

void EmergencyTaskBubble::Reflect(eng::FieldTable<EmergencyTaskBubble>& f) {
    f.Add("icon", &EmergencyTaskBubble::icon)
        .Add("distanceForUIActivation", &EmergencyTaskBubble::distanceForUIActivation, 5.f)
        .Add("cam", &EmergencyTaskBubble::cam);
}

}  // namespace game
