#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
class Camera;
class RigBuilder;
class TwoBoneIKConstraint;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class MovementController;
class PlayerAnimator;
class PlayerInteractionHandler;

/// The player root's references, assigned in the scene and never changed by code. Its own transform
/// is the player's position and facing.
class PlayerReferenceManager : public eng::Behaviour {
public:
    /// The first-person camera that activities move, re-aim or switch.
    eng::Ref<eng::Camera> mainCamera;
    /// The hands: shown, hidden, given or cleared by activities, build mode, cutscenes and areas.
    eng::Ref<PlayerInteractionHandler> playerInteractionHandler;
    /// The hands' animators (activities play named hand states on them).
    eng::Ref<PlayerAnimator> anim;
    /// The body that scripted sequences move and turn towards a target.
    eng::Ref<MovementController> playerMovement;
    /// Enabled while an interaction drives the arm by inverse kinematics.
    eng::Ref<eng::RigBuilder> playerRigBuilder;
    /// Its weight reaches the arm towards a target in household sequences.
    eng::Ref<eng::TwoBoneIKConstraint> twoBoneIKConstraint;
    eng::Ref<eng::Transform> wateringIkTarget;
    eng::Ref<eng::Transform> basketBallIkTarget;
    eng::Ref<eng::Transform> milkPourIkTarget;
    /// The balloon shooter's gun model.
    eng::Ref<eng::SceneObject> gun;
    /// The visible full-body player model.
    eng::Ref<eng::Transform> player3D;

    static void Reflect(eng::FieldTable<PlayerReferenceManager>& f);
};

}  // namespace game
