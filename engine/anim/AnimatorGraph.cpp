/*
 * Compiles an authored controller into index-based tables in one pass. Parameters come first and
 * each layer's states precede its transitions, because conditions and transitions are resolved
 * against what is already in the graph. A bad entry adds an error and is dropped or given a
 * fallback, and the pass goes on, so one call reports many mistakes and still returns a graph.
 * Indices therefore refer to the compiled vectors and can differ from positions in the asset.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"

namespace eng {

// Linear search in which the first match wins. Compile also calls it on a half-built layer, where
// it sees just the states added so far.
int AnimatorGraph::Layer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

bool ConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot:
            return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    // Reached when the mode holds a number outside the enum, such as 5; the condition is then
    // rejected.
    return false;
}

}  // namespace

AnimatorGraph AnimatorGraph::Compile(const AnimatorController& c, std::vector<std::string>& errors) {
    AnimatorGraph g;
    const std::string file = c.assetPath().empty() ? std::string("(controller made in code)") : c.assetPath();
    auto error = [&](const std::string& path, const std::string& message) {
        errors.push_back(file + ": " + path + ": " + message);
    };

    for (size_t i = 0; i < c.parameters.size(); ++i) {
        const auto& p = c.parameters[i];
        int hash = Animator::StringToHash(p.name);
        // Names are compared by hash, so two different names with the same hash also count as
        // duplicates; the first one stays.
        if (p.name.empty() || g.parameterByHash.count(hash)) {
            error(Format("parameters[{}].name", i),
                  p.name.empty() ? "empty name" : "duplicate \"" + p.name + "\"");
            continue;
        }
        // The size is read before the push, so it is the new entry's index. If parameters[0] was
        // dropped, parameters[1] gets index 0.
        g.parameterByHash[hash] = static_cast<int>(g.parameters.size());
        g.parameters.push_back({p.name, hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }

    for (size_t li = 0; li < c.layers.size(); ++li) {
        const auto& src = c.layers[li];
        const std::string lpath = Format("layers[{}]", li);
        Layer layer;
        layer.name = src.name;
        layer.defaultWeight = src.defaultWeight;
        for (size_t si = 0; si < src.states.size(); ++si) {
            const auto& s = src.states[si];
            const std::string spath = Format("{}.states[{}]", lpath, si);
            // FindState tests full paths too: in layer "Base", a state named "Base.Idle" listed
            // after "Idle" is refused as a duplicate.
            if (s.name.empty() || layer.FindState(Animator::StringToHash(s.name)) >= 0) {
                error(spath + ".name", s.name.empty() ? "empty name" : "duplicate state \"" + s.name + "\"");
                continue;
            }
            // The negated test also catches NaN. Unlike a bad name, a bad length keeps the state,
            // with length 1, so transitions naming it still resolve.
            if (!(s.length > 0.f)) error(spath + ".length", Format("must be above 0, got {}", s.length));
            State st{s.name,
                     Animator::StringToHash(s.name),
                     Animator::StringToHash(src.name + "." + s.name),
                     s.length > 0.f ? s.length : 1.f,
                     s.loop,
                     {},
                     {}};
            for (size_t ei = 0; ei < s.events.size(); ++ei) {
                const auto& e = s.events[ei];
                if (e.functionName.empty() || !(e.time >= 0.f && e.time <= 1.f)) {
                    error(Format("{}.events[{}]", spath, ei), "needs a functionName and a time in 0..1");
                    continue;
                }
                st.events.push_back({e.time, e.functionName});
            }
            // Stable, so events at the same time keep their authored order: A at 0.5, B at 0.2, C
            // at 0.5 becomes B, A, C.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            layer.states.push_back(std::move(st));
        }
        if (layer.states.empty()) error(lpath + ".states", "a layer needs at least one state");
        // An unknown defaultState leaves this fallback in place; -1 marks a layer without states.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (!src.defaultState.empty()) {
            int d = layer.FindState(Animator::StringToHash(src.defaultState));
            if (d < 0)
                error(lpath + ".defaultState", "unknown state \"" + src.defaultState + "\"");
            else
                layer.defaultState = d;
        }

        for (size_t ti = 0; ti < src.transitions.size(); ++ti) {
            const auto& t = src.transitions[ti];
            const std::string tpath = Format("{}.transitions[{}]", lpath, ti);
            bool any = t.from == AnimatorController::kAnyState;
            // -1 stands for both any-state and not found, so the check below has to test any
            // first.
            int from = any ? -1 : layer.FindState(Animator::StringToHash(t.from));
            int to = layer.FindState(Animator::StringToHash(t.to));
            bool ok = true;
            if (!any && from < 0) {
                ok = false;
                error(tpath + ".from", "unknown state \"" + t.from + "\"");
            }
            if (to < 0) {
                ok = false;
                error(tpath + ".to", "unknown state \"" + t.to + "\"");
            }
            if (!t.hasExitTime && t.conditions.empty()) {
                ok = false;
                error(tpath, "needs a condition or an exit time, or it would fire every frame");
            }
            if (!(t.duration >= 0.f)) {
                ok = false;
                error(tpath + ".duration", "must not be negative");
            }
            Transition tr{to, {}, t.hasExitTime, t.exitTime, t.duration, t.canTransitionToSelf};
            for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
                const auto& cond = t.conditions[ci];
                const std::string cpath = Format("{}.conditions[{}].parameter", tpath, ci);
                auto it = g.parameterByHash.find(Animator::StringToHash(cond.parameter));
                if (it == g.parameterByHash.end()) {
                    {
                        ok = false;
                        error(cpath, "unknown parameter \"" + cond.parameter + "\"");
                    }
                    // Moves on to the next condition so that its errors are reported too; ok is
                    // already false, so the transition cannot survive with fewer conditions and
                    // fire too easily.
                    continue;
                }
                if (!ConditionFits(cond.mode, g.parameters[it->second].type)) {
                    {
                        ok = false;
                        error(cpath, "condition does not fit the type of \"" + cond.parameter + "\"");
                    }
                    continue;
                }
                tr.conditions.push_back({it->second, cond.mode, cond.threshold});
            }
            // Everything about the transition has been checked by now, so it is added whole or not
            // at all.
            if (!ok) continue;
            if (any)
                layer.anyStateTransitions.push_back(std::move(tr));
            else
                layer.states[from].transitions.push_back(std::move(tr));
        }
        // A layer is added even when it has no states, which keeps layer indices equal to those in
        // the controller.
        g.layers.push_back(std::move(layer));
    }
    return g;
}

}  // namespace eng
