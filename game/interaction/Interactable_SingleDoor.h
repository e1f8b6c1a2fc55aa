#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/interaction/BaseInteractable.h"

namespace eng {
class Collider;
}

namespace game {

class DoorCloser;

/// A door leaf that swings open and shut about its own pivot. Opened by the player or by a character
/// walking into it, it closes by itself once its doorway is empty; a locked door refuses the player.
class Interactable_SingleDoor : public BaseInteractable, public IName {
public:
    bool isUnlocked = true;
    /// Local Euler angles of the open door; the side sensors rewrite it.
    eng::Vector3 targetVectorOpen{0.f, 90.f, 0.f};
    eng::Vector3 targetVectorClose{0.f};
    /// The leaf's own collider, off while it swings.
    eng::Ref<eng::Collider> _collider;
    /// The doorway's occupancy.
    eng::Ref<DoorCloser> closer;
    bool isOpen = false;

    /// The prompt: what the interact does next.
    std::string Name() override { return isOpen ? "Close" : "Open"; }
    /// The door reacts to the interact whatever the hand holds, and keeps the item in it.
    bool HasIdleAction() override { return true; }
    bool IsInteractionEndPoint() override { return false; }
    void IdleInteraction(IPickable* pickable) override;

    /// Opens a closed door towards `vector` and closes it again once the doorway is empty.
    virtual void Open(eng::Vector3 vector);
    /// Opens a closed door for good (scripted openings).
    void Open();
    void Close();
    void Close(eng::Vector3 vector);
    void ToggleDoor();
    /// A character's way in: only an unlocked, closed door opens.
    void AIOpenDoor(eng::Vector3 vector);
    /// Refuses the player from now on and drops a pending automatic close.
    void Lock();

    bool IsAutoCloseRunning() const { return static_cast<bool>(_closeRoutine); }

    static void Reflect(eng::FieldTable<Interactable_SingleDoor>& f);

protected:
    void OnDisable() override;

private:
    void Swing(eng::Vector3 euler);
    eng::Routine AutoClose();

    eng::RoutineHandle _closeRoutine;
    eng::TweenHandle _swing;
};

}  // namespace game
