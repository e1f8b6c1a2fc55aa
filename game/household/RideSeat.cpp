/*
 * Moves the player's body onto a ride's seat and back, and opens the panel that ends the ride.
 * Take has to run before GiveBack, because it records the parent and local position that GiveBack
 * restores. The lock and its release keep no state here, so the ride has to pair them itself.
 */
#include "game/household/RideSeat.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"

namespace game {

bool RideSeat::OpenPanel() {
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_IdleInteractions, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_IdleInteractions* panel = opened ? opened->GetComponent<UI_IdleInteractions>() : nullptr;
    if (!panel) {
        // An object that opened without the expected component is closed, or it would stay open
        // with no ride behind it.
        if (opened) UIPanel::CloseOrDestroy(*opened);
        eng::Log::Error("ride: the panel UI_IdleInteractions did not open; the ride is not taken");
        return false;
    }
    _ui = panel;
    return true;
}

void RideSeat::Take(eng::Transform& body, eng::Transform& seat) {
    eng::Transform* parent = body.parent();
    _hadParent = parent != nullptr;
    playerParent = parent;
    // Read before the reparenting; afterwards localPosition would be relative to the seat.
    interactionPos = body.localPosition();
    body.SetParent(&seat, true);
}

void RideSeat::GiveBack(eng::Transform& body) {
    // A parent that went away while the ride ran leaves the body at the scene root.
    eng::Transform* parent = _hadParent ? playerParent.Get() : nullptr;
    body.SetParent(parent, true);
    body.SetLocalPosition(interactionPos);
    // Pitch and roll ease to zero and the yaw stays: (10, 90, 5) ends at (0, 90, 0).
    eng::DOLocalRotate(body, {0.f, body.localEulerAngles().y, 0.f}, kLevelSeconds);
    playerParent = {};
    _hadParent = false;
}

void RideSeat::LockPlayer() {
    EventManager::UI::HideHUD.Raise();
    EventManager::InputEvents::DisableMovement.Raise();
}

void RideSeat::ReleasePlayer() {
    EventManager::UI::ShowHUD.Raise();
    EventManager::InputEvents::EnableMovement.Raise();
    EventManager::UI::ShowBottomButtons.Raise();
}

}  // namespace game
