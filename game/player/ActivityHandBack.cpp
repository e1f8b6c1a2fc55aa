/*
 * Finds the player's hands and camera by walking from the GameManager, giving null wherever a link
 * is absent, and uses them to undo an activity's takeover. Remember records the camera pose, so it
 * has to run before the activity moves the camera. RestoreCamera puts that pose back and clears
 * the record, and Abandon surrounds it with the events that return input, HUD, waypoints and
 * hands.
 */
#include "game/player/ActivityHandBack.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void ActivityCameraPose::Remember(eng::Transform& camera) {
    moved = &camera;
    position = camera.position();
    euler = camera.eulerAngles();
}

namespace {
PlayerReferenceManager* References() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}
}  // namespace

PlayerInteractionHandler* ActivityHandBack::Hands() {
    PlayerReferenceManager* refs = References();
    return refs ? refs->playerInteractionHandler.Get() : nullptr;
}

eng::Camera* ActivityHandBack::PlayerCamera() {
    if (PlayerInteractionHandler* hands = Hands())
        if (eng::Camera* cam = hands->CameraRefrence()) return cam;
    PlayerReferenceManager* refs = References();
    return refs ? refs->mainCamera.Get() : nullptr;
}

void ActivityHandBack::RestoreCamera(ActivityCameraPose& camera) {
    if (eng::Transform* t = camera.moved.Get()) {
        // A tween still running would overwrite the restored pose on its next step, so it is
        // killed first.
        eng::Tween::Kill(*t);
        t->SetPosition(camera.position);
        t->SetEulerAngles(camera.euler);
    }
    // Cleared so that a second call has no pose to put back and can't pull the camera to a stale
    // place.
    camera.moved = nullptr;
    if (eng::Camera* own = camera.own.Get()) own->SetEnabled(false);
    camera.own = nullptr;
    if (eng::Camera* player = PlayerCamera()) player->SetEnabled(true);
}

void ActivityHandBack::Abandon(std::string_view activity, std::string_view missing,
                               ActivityCameraPose& camera, bool reminderTaken) {
    eng::Log::Error("{}: {} did not answer; giving the player back", activity, missing);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowHUD.Raise();
    eng::WaypointIndicator::ShowAll();
    if (reminderTaken) EventManager::Tasks::EnableReminder.Raise();
    if (PlayerInteractionHandler* hands = Hands()) hands->EnableHands();
    RestoreCamera(camera);
}

}  // namespace game
