/*
 * Runs an animator controller as one small state machine per layer. The controller asset is
 * compiled into a graph on demand, and each layer keeps its current state, an optional incoming
 * state and their times in loops, not seconds. Tick advances every layer: it moves the time, fires
 * the events passed, then finishes a running fade or looks for a transition to take. Event
 * handlers may call back into the animator, swap its controller or destroy it, so counters and a
 * life token tell the running tick when its data is stale.
 */
#include "engine/anim/Animator.h"

#include <array>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Byte table for the reflected CRC-32, so that hashing takes one lookup per character.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

// Whether normalised time `t` (one per loop) lies in the window (from, to], or [from, to] on entry.
bool InWindow(double t, double from, double to, bool entered) {
    return (t > from || (entered && t == from)) && t <= to;
}

}  // namespace

// Accepts either the full path or the short name, since both hashes are kept for a state.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

// Standard CRC-32 of the bytes, returned as a signed int, so many hashes are negative: "123456789"
// gives 0xCBF43926.
int Animator::StringToHash(std::string_view name) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    // Unsigned, so that bytes above 127 are not sign-extended.
    for (unsigned char ch : name)
        c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

void Animator::Reflect(FieldTable<Animator>& f) {
    f.Add("controller", &Animator::controller)
        .Add("speed", &Animator::speed, 1.f)
        .Add("updateMode", &Animator::updateMode, AnimatorUpdateMode::Normal);
}

void Animator::Awake() {
    EnsureGraph();
}

void Animator::OnEnable() {
    world().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* s = world().TrySystem<AnimatorSystem>()) s->Remove(*this);
}

// Compiles the graph again only when the controller pointer has changed; editing the same
// controller in place needs an explicit Rebind. False means there is no controller, and then no
// layers or parameters exist.
bool Animator::EnsureGraph() const {
    if (_graphSource == controller.get()) return controller != nullptr;
    const_cast<Animator*>(this)->Rebind();
    return controller != nullptr;
}

// Throws away all running state: parameters return to their defaults, layers to their default
// states, and warnings may be logged again. Event handlers are kept.
void Animator::Rebind() {
    // `_generation` changes with every state change, `_binds` only here. FireEvents watches the
    // first to abandon a layer's step, Tick the second to abandon the whole tick.
    _generation++;
    _binds++;
    _graphSource = controller.get();
    _graph = AnimatorGraph{};
    _layers.clear();
    _values.clear();
    _warned.clear();
    if (!controller) return;
    std::vector<std::string> errors;
    _graph = AnimatorGraph::Compile(*controller, errors);
    for (auto& e : errors)
        Log::Error("{}", e);
    // Values are pushed in parameter order, because parameterByHash and the compiled conditions
    // index both lists with the same number.
    for (auto& p : _graph.parameters) {
        Value v{};
        switch (p.type) {
            case AnimatorControllerParameterType::Float:
                v.f = p.defaultFloat;
                break;
            case AnimatorControllerParameterType::Int:
                v.i = p.defaultInt;
                break;
            default:
                v.b = p.defaultBool;
                break;
        }
        _values.push_back(v);
    }
    for (auto& l : _graph.layers) {
        LayerRun run;
        run.current = l.defaultState;
        run.weight = l.defaultWeight;
        _layers.push_back(run);
    }
}

// `key` decides what counts as the same warning, so a second message under a key already used is
// dropped.
void Animator::WarnOnce(int key, const std::string& message) const {
    if (_warned.insert(key).second) Log::Warning("Animator '{}': {}", name(), message);
}

// Returns the layer that has the state, or -1 after a warning. A negative `layer` searches all
// layers from the first; an explicit one is checked alone, and one out of range counts as not
// found.
int Animator::FindLayerFor(int stateHash, std::string_view label, int layer, const char* call) const {
    if (!EnsureGraph()) {
        WarnOnce(0, std::string(call) + " needs a controller");
        return -1;
    }
    if (layer >= 0) {
        if (layer < layerCount() && _graph.layers[layer].FindState(stateHash) >= 0) return layer;
    } else {
        for (int i = 0; i < layerCount(); ++i)
            if (_graph.layers[i].FindState(stateHash) >= 0) return i;
    }
    std::string state = label.empty() ? Format("with hash {}", stateHash) : Format("'{}'", label);
    Log::Warning("Animator '{}': {}: state {} could not be found in layer {}", name(), call, state, layer);
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, {}, layer, normalizedTime);
}

void Animator::PlayState(int stateHash, std::string_view label, int layer, float normalizedTime) {
    int l = FindLayerFor(stateHash, label, layer, "Play");
    if (l < 0) return;
    LayerRun& run = _layers[l];
    int s = _graph.layers[l].FindState(stateHash);
    // Asking for the state already playing, with no time given, changes nothing, so Play can be
    // called every frame without restarting it. During a fade it goes on, drops the fade and
    // restarts the state at 0.
    if (normalizedTime == kKeepTime && s == run.current && run.next < 0) return;
    _generation++;
    run.current = s;
    run.time = normalizedTime == kKeepTime ? 0.0 : normalizedTime;
    // Makes an event placed exactly at the start time fire on the next tick.
    run.enteredCurrent = true;
    run.next = -1;
}

// Starts a fade to state `to`. A fade already running is replaced: its incoming state is dropped
// and the current state stays the outgoing one.
void Animator::StartTransition(LayerRun& run, int to, float seconds) {
    _generation++;
    // Written as a negation so that NaN, like zero and negative durations, switches at once.
    if (!(seconds > 0.f)) {
        run.current = to;
        run.time = 0.0;
        run.enteredCurrent = true;
        run.next = -1;
        return;
    }
    run.next = to;
    run.nextTime = 0.0;
    run.enteredNext = true;
    run.elapsed = 0.f;
    run.duration = seconds;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer) {
    Fade(StringToHash(stateName), stateName, layer, normalizedTransitionDuration, true);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer) {
    Fade(stateHash, {}, layer, normalizedTransitionDuration, true);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
    Fade(StringToHash(stateName), stateName, layer, seconds, false);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer) {
    Fade(stateHash, {}, layer, seconds, false);
}

void Animator::Fade(int stateHash, std::string_view label, int layer, float duration, bool normalized) {
    int l = FindLayerFor(stateHash, label, layer, normalized ? "CrossFade" : "CrossFadeInFixedTime");
    if (l < 0) return;
    int s = _graph.layers[l].FindState(stateHash);
    // A normalised duration is a fraction of the target state's length: 0.25 of a 2 s state fades
    // for 0.5 s.
    StartTransition(_layers[l], s, normalized ? duration * _graph.layers[l].states[s].length : duration);
}

// Looks up a value slot by name hash and checks its type; null after a warning if either fails.
// Setters then do nothing and getters return false or 0. Warnings are keyed by the hash, so a bad
// parameter used every frame is logged once until the next Rebind. The pointer goes stale when
// Rebind refills `_values`.
Animator::Value* Animator::FindParameter(int hash, AnimatorControllerParameterType type,
                                         const char* call) const {
    if (!EnsureGraph()) {
        WarnOnce(0, std::string(call) + " needs a controller");
        return nullptr;
    }
    auto it = _graph.parameterByHash.find(hash);
    if (it == _graph.parameterByHash.end()) {
        WarnOnce(hash, Format("{}: no parameter with hash {}", call, hash));
        return nullptr;
    }
    const auto& p = _graph.parameters[it->second];
    if (p.type != type) {
        WarnOnce(hash, Format("{}: parameter '{}' is a {}", call, p.name, EnumName(p.type)));
        return nullptr;
    }
    return &_values[it->second];
}

void Animator::SetBool(int hash, bool value) {
    if (Value* v = FindParameter(hash, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(int hash) const {
    Value* v = FindParameter(hash, AnimatorControllerParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = FindParameter(hash, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(int hash) const {
    Value* v = FindParameter(hash, AnimatorControllerParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetFloat(int hash, float value) {
    if (Value* v = FindParameter(hash, AnimatorControllerParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(int hash) const {
    Value* v = FindParameter(hash, AnimatorControllerParameterType::Float, "GetFloat");
    return v ? v->f : 0.f;
}
// Stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(int hash) {
    if (Value* v = FindParameter(hash, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = FindParameter(hash, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        v->b = false;
}

// During a fade this still describes the outgoing state; the target appears only when the fade
// ends. Without a valid layer or state the result is a default info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!EnsureGraph() || layer < 0 || layer >= layerCount() || _layers[layer].current < 0) return info;
    const LayerRun& run = _layers[layer];
    const auto& s = _graph.layers[layer].states[run.current];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    // Keeps growing past 1: 2.25 is a quarter into the third loop.
    info.normalizedTime = static_cast<float>(run.time);
    info.length = s.length;
    info.speed = speed;
    info.loop = s.loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return EnsureGraph() && layer >= 0 && layer < layerCount() && _layers[layer].next >= 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    EnsureGraph();
    for (int i = 0; i < layerCount(); ++i)
        if (_graph.layers[i].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return EnsureGraph() && layer >= 0 && layer < layerCount() ? _layers[layer].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (EnsureGraph() && layer >= 0 && layer < layerCount()) _layers[layer].weight = Mathf::Clamp01(weight);
}

// All conditions must hold, so a transition without any passes.
bool Animator::ConditionsHold(const AnimatorGraph::Transition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = _values[c.parameter];
        bool isInt = _graph.parameters[c.parameter].type == AnimatorControllerParameterType::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality compares whole numbers, with the threshold cut toward zero: 2.9 is
                // tested as 2.
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that is ready, any-state ones before the current state's own, each in
// list order. `from` and `to` are the state's time before and after this tick, needed to notice an
// exit time passed in between.
void Animator::EvaluateTransitions(int layer, double from, double to) {
    LayerRun& run = _layers[layer];
    const auto& lg = _graph.layers[layer];
    const auto& current = lg.states[run.current];
    auto exitReached = [&](const AnimatorGraph::Transition& t) {
        if (!t.hasExitTime) return true;
        // An exit time of 1 or more counts total loops, so 2.5 waits for two and a half even in a
        // looping state.
        if (!current.loop || t.exitTime >= 1.f) return to >= t.exitTime;
        // Looping: ready from the exit time to the end of each loop, and in any frame that passes it.
        if (to - std::floor(to) >= t.exitTime) return true;
        // Finds the first pass of the exit time at or after `from`. With exit time 0.75 and a step
        // from 0.7 to 1.1, the test above sees only 0.1, but k = 0 gives 0.75, which lies inside
        // the step.
        double k = std::ceil(from - t.exitTime);
        return k + t.exitTime > from && k + t.exitTime <= to;
    };
    auto tryTake = [&](const AnimatorGraph::Transition& t, bool anyState) {
        // Without this an any-state transition whose conditions stay true would restart its own
        // target again and again.
        if (anyState && !t.canTransitionToSelf && t.to == run.current) return false;
        if (!exitReached(t) || !ConditionsHold(t)) return false;
        // Triggers are used up only here, once the transition is certain, so a failed attempt
        // leaves them set for a later one.
        for (const auto& c : t.conditions)
            if (_graph.parameters[c.parameter].type == AnimatorControllerParameterType::Trigger)
                _values[c.parameter].b = false;
        // Here the duration is a fraction of the outgoing state's length.
        StartTransition(run, t.to, t.duration * current.length);
        return true;
    };
    for (const auto& t : lg.anyStateTransitions)
        if (tryTake(t, true)) return;
    for (const auto& t : current.transitions)
        if (tryTake(t, false)) return;
}

// Fires the events passed between `from` and `to`. False means a handler made the caller's
// references stale, so the caller must return without touching the layer again.
bool Animator::FireEvents(const AnimatorGraph::State& state, double from, double to, bool entered) {
    // Time running backwards, as with a negative speed, fires nothing.
    if (state.events.empty() || to < from) return true;
    const uint64_t generation = _generation;
    std::weak_ptr<void> life = LifeToken();
    double firstLoop = state.loop ? std::floor(from) : 0.0;
    double lastLoop = state.loop ? std::floor(to) : 0.0;
    // Visits each loop the step touches, so a long step repeats events: from 0.9 to 2.2, an event
    // at 0.1 fires at 1.1 and 2.1. A state that does not loop has only pass 0.
    for (double k = firstLoop; k <= lastLoop; k += 1.0)
        for (const auto& e : state.events) {
            if (!InWindow(k + e.time, from, to, entered)) continue;
            // Invoke returns false only when no handler ran, so this animator is still alive for
            // the warning.
            if (!_handlers.Invoke(e.functionName))
                WarnOnce(
                    StringToHash(e.functionName) ^ 0x5EED,
                    Format("animation event '{}' of state '{}' has no handler", e.functionName, state.name));
            // A handler may destroy this animator or change its states; the rest of this tick is then stale.
            if (life.expired() || generation != _generation) return false;
        }
    return true;
}

// Advances one layer by `delta` seconds, already scaled by speed. False means an event handler
// interrupted the step.
bool Animator::AdvanceLayer(int layer, double delta) {
    LayerRun& run = _layers[layer];
    if (run.current < 0) return true;
    const auto& lg = _graph.layers[layer];
    const auto& current = lg.states[run.current];
    double from = run.time;
    // Never wrapped or clamped: the whole part counts finished loops, which events and exit times
    // rely on.
    run.time += delta / current.length;
    bool entered = run.enteredCurrent;
    // Cleared before the events fire, because a handler that calls Play sets it again for the new
    // state.
    run.enteredCurrent = false;
    if (!FireEvents(current, from, run.time, entered)) return false;
    if (run.next >= 0) {
        // The outgoing and incoming states both advance and fire events during a fade, the
        // outgoing one first.
        LayerRun& r = _layers[layer];
        const auto& next = lg.states[r.next];
        double nextFrom = r.nextTime;
        r.nextTime += delta / next.length;
        bool nextEntered = r.enteredNext;
        r.enteredNext = false;
        if (!FireEvents(next, nextFrom, r.nextTime, nextEntered)) return false;
        r.elapsed += static_cast<float>(delta);
        if (r.elapsed >= r.duration) {
            r.current = r.next;
            // The new state carries on from the time it reached during the fade, so its motion
            // does not jump back.
            r.time = r.nextTime;
            r.next = -1;
        }
        // No transition is evaluated while a fade runs, nor in the tick that ends it.
        return true;
    }
    EvaluateTransitions(layer, from, run.time);
    return true;
}

// Advances all layers by one frame, in index order.
void Animator::Tick(float deltaSeconds) {
    if (!EnsureGraph()) return;
    // Taken before any handler can run; once it expires, no member may be read, so it is the first
    // thing tested after each layer.
    std::weak_ptr<void> life = LifeToken();
    const double delta = static_cast<double>(deltaSeconds) * speed;
    const uint64_t binds = _binds;
    for (int l = 0; l < layerCount(); ++l) {
        // The result is ignored on purpose of the layer loop: a Play from a handler ends only this
        // layer's step, and the others still advance.
        AdvanceLayer(l, delta);
        // An event handler may have destroyed this animator or swapped its controller.
        if (life.expired() || binds != _binds || _graphSource != controller.get()) return;
    }
}

}  // namespace eng
