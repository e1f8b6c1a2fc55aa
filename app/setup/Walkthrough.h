#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/setup/WalkthroughActivities.h"
#include "engine/core/Math.h"
#include "game/interaction/InteractionTarget.h"

namespace eng {
class PointerSimulator;
class Transform;
class World;
}  // namespace eng

namespace game {
enum class InteractionTarget : int;
class Task;
class TaskData;
}  // namespace game

namespace app {

/// A duty that starts when the player walks into its volume: the target is a trigger that the interaction
/// ray (`rayMask`) does not hit, so pressing interact at it does nothing and the player stands in it.
bool IsStartZone(const eng::Transform& target, uint32_t rayMask);

/// Plays the day in progress to its end as a player would: for the current task's next step it finds
/// the step's item or target through the level's registries, puts the player in front of it, turns the
/// view onto it and presses interact or drop; it answers the popups on the way and presses Next on the
/// end-of-day panel. Drive it once a frame; it gives up on a step that makes no progress in time.
class Walkthrough {
public:
    enum class Status { Running, Done, Failed };

    /// `stepSeconds`: the longest one step may take before the walkthrough reports it stuck.
    explicit Walkthrough(float stepSeconds = 180.f);
    ~Walkthrough();
    Walkthrough(const Walkthrough&) = delete;
    Walkthrough& operator=(const Walkthrough&) = delete;

    Status Frame(eng::World& world, eng::PointerSimulator& input, float frameSeconds);
    /// The stuck step (day, task, step and what was looked for) once Frame returned Failed.
    const std::string& failure() const { return _failure; }

private:
    /// Acts on the step; false when there is nothing to do but wait.
    bool Act(eng::World& world, eng::PointerSimulator& input, const game::TaskData& step);
    /// Puts the player in front of `target`, looking at it, and schedules the press of `key`.
    void Approach(eng::World& world, eng::Transform& target, const char* key);
    /// Sits on (or otherwise uses empty-handed) what a spot led the player to.
    bool UseAfterSpot(eng::World& world, game::InteractionTarget target);
    /// Puts the player's feet in the zone's middle.
    void StandIn(eng::World& world, eng::Transform& zone);
    /// Puts the player's feet on the floor at `at`.
    void StandAt(eng::World& world, eng::Vector3 at);
    bool PressHudButton(eng::World& world, eng::PointerSimulator& input, const char* path);
    void Track(const game::Task* task, const game::TaskData* step);
    void OnStepCompleted(std::shared_ptr<game::Task> task, std::shared_ptr<game::TaskData> step);
    void Fail(const std::string& why);

    float _stepSeconds;
    std::string _dayName;
    bool _dayCompleted = false;
    bool _nextPressed = false;
    /// Real seconds to let the game answer the last action before deciding again.
    float _settle = 0.f;
    /// The key pressed once the view has turned; empty for none.
    std::string _pendingKey;
    /// The step being played, compared only (never read through: the day may drop its assets).
    const game::Task* _task = nullptr;
    const game::TaskData* _step = nullptr;
    /// Its task and step names, for the failure.
    std::string _where = "no task";
    float _onStep = 0.f;
    /// Tries at the current step, so a failed approach comes from another side next time.
    int _attempt = 0;
    /// Presses on targets that report the step's item, so each of a kind gets its turn.
    int _reportTurn = 0;
    ActivityProgress _activity;
    std::string _lookingFor;
    std::string _failure;
};

/// The target of `target`'s kind to press for an item it reports itself, at the `turn`th press: the
/// registry's first, then each other enabled one in turn, since several may share a kind (the living
/// room's keys and the hall's sit-down piano) and only one of them reports the step.
eng::Transform* ReportingTarget(eng::World& world, game::InteractionTarget target, int turn);

}  // namespace app
