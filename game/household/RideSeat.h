#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/UI_IdleInteractions.h"

namespace game {

/// What a ride keeps of the player while they sit on it: the body's own parent and where the body stood
/// in that parent's space, and the exit panel whose button ends the ride.
struct RideSeat {
    static constexpr float kLevelSeconds = 0.1f;

    eng::Ref<eng::Transform> playerParent;
    /// The body's position under `playerParent` when the ride began. Kept in the parent's space so the
    /// body comes back to the same spot under a parent with an offset or a turn of its own.
    eng::Vector3 interactionPos{0.f};
    eng::Ref<UI_IdleInteractions> _ui;

    /// Opens the exit panel and hooks `leave` on its button; false (and a log line) when the panel does
    /// not open, so the ride is not taken without a way off it.
    template <class T>
    bool OpenExitPanel(T& ride, void (T::*leave)()) {
        if (!OpenPanel()) return false;
        _ui->onClickExit.AddListener(&ride, leave);
        return true;
    }
    /// Unhooks the ride and forgets the panel, which closes itself.
    template <class T>
    void ForgetExitPanel(T& ride, void (T::*leave)()) {
        if (UI_IdleInteractions* ui = _ui.Get()) ui->onClickExit.RemoveListener(&ride, leave);
        _ui = {};
    }

    /// Remembers the body's parent and place, then puts it under `seat` keeping its world pose.
    void Take(eng::Transform& body, eng::Transform& seat);
    /// Gives the body back to its parent at the remembered place and levels it to its own yaw.
    void GiveBack(eng::Transform& body);

    /// The movement lock and hidden HUD of a ride, and their release.
    static void LockPlayer();
    static void ReleasePlayer();

private:
    bool OpenPanel();
    bool _hadParent = false;
};

}  // namespace game
