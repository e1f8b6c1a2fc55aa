#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationEventHandlers.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace eng {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

/// Runs an AnimatorController's state machines on one object: states, parameters, transitions, events.
/// The AnimatorSystem advances it after each Update. No pose is computed; states and times are the output.
class Animator : public Behaviour {
public:
    /// Replacing it (here or through the field) restarts every layer from its default state.
    std::shared_ptr<AnimatorController> controller;
    /// Multiplies the time every state advances by.
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The hash names are looked up by (CRC-32 of the UTF-8 text).
    static int StringToHash(std::string_view name);

    /// Jumps to a state. Layer -1 finds the first layer that has it. Without a time, a state already
    /// playing keeps playing; with one, it starts at that normalised time.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Blends into a state over a fraction of the target state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1);
    /// Blends into a state over `seconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    /// A trigger stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }
    /// -1 when no layer has that name.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Animation events reach handlers registered under their function name, e.g.
    /// `animator->AddEventHandler("OnFootstep", this, &Footsteps::OnFootstep);` in the owner's Awake.
    template <class T, class H>
    void AddEventHandler(std::string functionName, T* owner, H&& handler) {
        _handlers.Add(std::move(functionName), owner, std::forward<H>(handler));
    }
    void RemoveEventHandler(const std::string& functionName, const void* owner) {
        _handlers.Remove(functionName, owner);
    }
    void RemoveEventHandlers(const void* owner) { _handlers.RemoveOwner(owner); }

    /// Advances every layer by `deltaSeconds` (times speed). The AnimatorSystem calls it each frame.
    void Tick(float deltaSeconds);
    /// Back to the controller's default states and parameter values.
    void Rebind();

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    static void Reflect(FieldTable<Animator>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int current = -1;
        double time = 0.0;
        bool enteredCurrent = true;
        int next = -1;
        double nextTime = 0.0;
        bool enteredNext = true;
        float elapsed = 0.f;
        float duration = 0.f;
        float weight = 1.f;
    };
    union Value {
        float f;
        int i;
        bool b;
    };

    bool EnsureGraph() const;
    int FindLayerFor(int stateHash, std::string_view label, int layer, const char* call) const;
    void PlayState(int stateHash, std::string_view label, int layer, float normalizedTime);
    void Fade(int stateHash, std::string_view label, int layer, float duration, bool normalized);
    void StartTransition(LayerRun& run, int to, float seconds);
    bool AdvanceLayer(int layer, double delta);
    bool FireEvents(const AnimatorGraph::State& state, double from, double to, bool entered);
    void EvaluateTransitions(int layer, double from, double to);
    bool ConditionsHold(const AnimatorGraph::Transition& t) const;
    Value* FindParameter(int hash, AnimatorControllerParameterType type, const char* call) const;
    void WarnOnce(int key, const std::string& message) const;

    mutable AnimatorGraph _graph;
    mutable const AnimatorController* _graphSource = nullptr;
    mutable std::vector<LayerRun> _layers;
    mutable std::vector<Value> _values;
    mutable std::unordered_set<int> _warned;
    AnimationEventHandlers _handlers;
    uint64_t _generation = 0;
    uint64_t _binds = 0;
};

}  // namespace eng
