#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"

namespace eng {

/// Numbers as the authored controller files store them.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(FieldTable<AnimatorControllerParameter>& f);
};

/// Calls the handlers registered under `functionName` when the state's normalised time passes `time` (0..1).
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    static void Reflect(FieldTable<AnimationEvent>& f);
};

struct AnimatorState {
    std::string name;
    /// Seconds for one normalised unit of time.
    float length = 1.f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    static void Reflect(FieldTable<AnimatorState>& f);
};

/// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.f;
    static void Reflect(FieldTable<AnimatorCondition>& f);
};

struct AnimatorStateTransition {
    /// A state's name, or AnimatorController::kAnyState.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of `from` after which the transition may start.
    float exitTime = 0.75f;
    /// Blend time as a fraction of the `from` state's length (for any-state transitions, the current
    /// state's).
    float duration = 0.25f;
    /// Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = true;
    static void Reflect(FieldTable<AnimatorStateTransition>& f);
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    float defaultWeight = 1.f;
    /// The state a fresh animator starts in; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    static void Reflect(FieldTable<AnimatorControllerLayer>& f);
};

/// A state machine per layer, authored as data (assets/data). Animators share it; it holds no run-time state.
class AnimatorController : public DataAsset {
public:
    static constexpr const char* kAnyState = "Any State";

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    static void Reflect(FieldTable<AnimatorController>& f);
};

}  // namespace eng
