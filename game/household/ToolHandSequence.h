#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/SoundEffect.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class BaseInteractable;
class IPickable;

/// What a tool chore does once its hand motion is over, in the order its member lists them.
enum class ToolEndStep {
    /// The arm weight blends back to 0; the rig stays on.
    BlendOut,
    /// The arm weight blends back to 0 and the rig switches off when it gets there.
    BlendOutThenRigOff,
    /// The rig switches off at once: the arm is back in its animation while the weight still blends.
    RigOff,
    /// The used-up tool is hidden and comes back later.
    Reset,
    /// The chore object's own closing effect (a sparkle, its particles, a layer change).
    ObjectEnd,
    EmptyHand,
    InputOn,
    ButtonsOn,
    /// The use of the tool counts for the task.
    UseReport,
};

/// One row of the tool-hand table: how the right arm reaches from the tool to its pose and scrubs.
/// Positions and rotations are local to the arm target's parent in the player rig.
struct ToolHandMember {
    enum class Opening { None, Look, Pause };
    enum class Cue { Reach, ReachEnd, BlendEnd };

    const char* name;
    SoundEffect startSound;
    /// `Reach`: at the very start; `ReachEnd`: once the weight blend is in; `BlendEnd` is not used.
    Cue soundAt;
    /// The sound comes after the arm was placed on the tool rather than before.
    bool soundAfterRig;
    bool copiesRotation;
    /// A turn of the camera to the chore's look target, or a pause of the same length.
    Opening opening;
    /// When the chore's start particles play: at the start of the reach, when the weight is in, or
    /// when the weight is in and only then the move to P1 starts.
    Cue particlesAt;
    eng::Vector3 reachRotation;
    float tR;
    eng::Vector3 p1;
    float t1;
    eng::Vector3 p2;
    float t2;
    /// Scrub legs; even, so the hand ends at P1.
    int legs;
    /// The chore gives the tool up (hidden and returned) rather than leaving it in the hand.
    bool usesUpTool;
    std::vector<ToolEndStep> end;

    static constexpr float kLookSeconds = 0.2f;
    static constexpr float kBlendSeconds = 0.35f;

    /// Look or pause, the reach (the longest of blend, turn and move), then the scrub legs.
    float TimelineSeconds() const;
};

/// The chore object's parts of one sequence; any may be empty.
struct ToolChoreScene {
    eng::Transform* lookTarget = nullptr;
    /// Runs beside the timeline from its start (dirt fading, a fire going out).
    std::function<void()> startEffects = {};
    std::function<void()> startParticles = {};
    std::function<void()> objectEnd = {};
    /// The hide-and-return of a used-up tool.
    std::function<void(IPickable&)> reset = {};
    /// Once the chore is sure to start, before the hand is put on the tool (a tool's working pose).
    std::function<void()> prepareTool = {};
    /// After every end step, the use report included (a chore's own end that follows the report).
    std::function<void()> afterEnd = {};
};

/// The player-side animation of the chores done with a tool in the hand: frozen, the right arm reaches
/// by IK from the tool to a pose, scrubs, lets go, and the use is reported.
struct ToolHandSequence {
    enum class Chore {
        TableWipe,
        Painting,
        Fire,
        Sofa,
        SmellySpot,
        FloorVacuum,
        LaundryDetergent,
        PlantDigging,
        PlantSowing
    };

    static const ToolHandMember& Member(Chore chore);
    /// Every member, in the order of `Chore`.
    static std::span<const ToolHandMember> Members();

    /// Runs `member` on the held `tool` for `chore`. Refused (logged, nothing locked or moved) when the
    /// player's arm rig or the member's look target is missing.
    static bool Play(const ToolHandMember& member, BaseInteractable& chore, IPickable& tool,
                     ToolChoreScene scene);

    /// Watering: the arm follows the rig's watering target while the weight blends in over 1 s; then
    /// the use report, the splash and `reached`; 2 s later the weight blends out over 0.5 s and the
    /// splash stops; at its end the rig is off, the player free and `finished` runs. The can stays.
    /// With an `approach`, the player is locked and the rig on first, and the weight blends in only when
    /// the approach calls the step it is handed (a walk and turn to the chore).
    static bool PlayWatering(BaseInteractable& chore, IPickable& can, eng::ParticleSystem* splash,
                             std::function<void()> reached, std::function<void()> finished,
                             std::function<void(std::function<void()> blendIn)> approach = {});

    static constexpr float kWateringInSeconds = 1.f;
    static constexpr float kWateringHoldSeconds = 2.f;
    static constexpr float kWateringOutSeconds = 0.5f;

    /// Logs every reference named with false next to it, against the object's path; true when all are
    /// set. Chores check theirs before anything moves, so a missing one never stops a sequence half-way.
    static bool HasReferences(const BaseInteractable& chore,
                              std::initializer_list<std::pair<const char*, bool>> references);
};

}  // namespace game
