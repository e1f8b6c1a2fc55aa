#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace eng {

/// A controller resolved to indices and name hashes, for an Animator to run. Bad references are left out
/// with an error naming the asset and the place.
struct AnimatorGraph {
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    struct Event {
        float time;
        std::string functionName;
    };
    struct State {
        std::string name;
        int shortNameHash;
        int fullPathHash;
        float length;
        bool loop;
        std::vector<Event> events;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float defaultWeight;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        /// A state by its short-name or full-path hash; -1 when absent.
        int FindState(int hash) const;
    };
    struct Parameter {
        std::string name;
        int hash;
        AnimatorControllerParameterType type;
        float defaultFloat;
        int defaultInt;
        bool defaultBool;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::unordered_map<int, int> parameterByHash;

    /// Compiles `controller`; each error is one line naming the asset and the JSON path.
    static AnimatorGraph Compile(const AnimatorController& controller, std::vector<std::string>& errors);
};

}  // namespace eng
