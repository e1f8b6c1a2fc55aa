/*
 * Emits and moves particles on the CPU in one of three states: stopped, playing or paused. Update
 * and Simulate both advance through Step, which moves and expires live particles, emits new ones,
 * and stops the system once emission has ended and none are left. A separate emitting flag lets a
 * playing system see out its last particles. Enabling registers the system with the render lists;
 * disabling removes it and clears its particles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLists.h"
#include "engine/time/Time.h"

namespace eng {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A system that is only waiting for its last particles passes this check, so Play starts a
        // new cycle while they live on.
        if (ps._state == State::Playing && ps._emitting) return;
        // Resuming from a pause keeps the clock and the fraction of a particle owed; any other
        // start resets both.
        if (ps._state != State::Paused) {
            ps._time = 0.f;
            ps._emitDebt = 0.f;
        }
        ps._state = State::Playing;
        ps._emitting = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps._state == State::Playing) ps._state = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps._emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || ps._particles.empty()) {
            ps._particles.clear();
            ps._state = State::Stopped;
            ps._time = 0.f;
        } else if (ps._state == State::Paused) {
            // A paused system has to run again, or its remaining particles would never age and
            // die.
            ps._state = State::Playing;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps._particles.clear();
        // Nothing is left to wait for, so it stops now instead of at the next Step.
        if (ps._state == State::Playing && !ps._emitting) ps._state = State::Stopped;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        EmitOne();
    // Step ignores a stopped system, so it must play for these particles to move. Emitting stays
    // off, so no others join them.
    if (_state == State::Stopped && !_particles.empty()) {
        _state = State::Playing;
        _emitting = false;
    }
}

void ParticleSystem::EmitOne() {
    // Random direction within a cone around forward, so bursts spread the same way every seeded run.
    float angle = Random::Range(0.f, 25.f) * Mathf::Deg2Rad;
    float around = Random::Range(0.f, 360.f) * Mathf::Deg2Rad;
    // Spherical to Cartesian: angle tilts away from +Z and around turns about it. The result has
    // length 1, so startSpeed alone sets the speed.
    Vector3 local{std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around), std::cos(angle)};
    Particle p;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.rotation = startRotation;
    p.startColor = startColor;
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().position();
        p.velocity = transform().rotation() * local * startSpeed;
    } else {
        // In local space the default position of zero is already the object's origin, and the
        // velocity stays in the object's axes.
        p.velocity = local * startSpeed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Fixed sub-steps keep a long Simulate call as accurate as many frames.
    while (seconds > 0.f) {
        // A call for 0.05 seconds runs one step of 1/30 and one of about 0.0167. Step returns
        // early unless playing, so a stopped or paused system does not change.
        float dt = std::min(seconds, 1.f / 30.f);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    if (_state != State::Playing || dt <= 0.f) return;
    Vector3 gravity{0.f, -9.81f * gravityModifier, 0.f};
    // Local velocities are in the object's axes, so world gravity is turned into those axes before
    // it is added.
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (auto& p : _particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.f; });

    if (_emitting) {
        float before = _time;
        _time += dt;
        // Only the part of the step inside the emission window counts: with a delay of 1, going
        // from 0.9 to 1.1 emits for 0.1 seconds.
        float emitFrom = std::max(before, startDelay), emitTo = std::min(_time, startDelay + duration);
        if (emissionEnabled && emitTo > emitFrom) {
            _emitDebt += emissionRate * (emitTo - emitFrom);
            // Whole particles are emitted and the fraction carries over: 10 per second at steps of
            // 1/60 owes about 0.167 a step, so one appears roughly every sixth step. Those that do
            // not fit under maxParticles are dropped, not owed.
            int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            for (int i = 0; i < n && particleCount() < maxParticles; ++i)
                EmitOne();
        }
        if (_time >= startDelay + duration) {
            // Wrapping to just after the delay applies the delay once per Play: with delay 1 and
            // duration 5, a time of 6.1 becomes 1.1. A duration of 0 ends emission instead, as
            // fmod by zero gives NaN.
            if (loop && duration > 0.f) {
                _time = startDelay + std::fmod(_time - startDelay, duration);
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _particles.empty()) {
        _state = State::Stopped;
        _time = 0.f;
    }
}

void ParticleSystem::OnEnable() {
    RenderLists::Enabled(*this, true);
    // Starts this system alone; a child system has its own playOnAwake.
    if (playOnAwake) Play(false);
}

// Deactivated effects do not resume half-way through when shown again.
void ParticleSystem::OnDisable() {
    RenderLists::Enabled(*this, false);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

void ParticleSystem::Reflect(FieldTable<ParticleSystem>& f) {
    f.Add("duration", &ParticleSystem::duration, 5.f)
        .Add("loop", &ParticleSystem::loop, true)
        .Add("playOnAwake", &ParticleSystem::playOnAwake, true)
        .Add("startDelay", &ParticleSystem::startDelay, 0.f)
        .Add("startLifetime", &ParticleSystem::startLifetime, 5.f)
        .Add("startSpeed", &ParticleSystem::startSpeed, 5.f)
        .Add("startSize", &ParticleSystem::startSize, 1.f)
        .Add("startRotation", &ParticleSystem::startRotation, 0.f)
        .Add("startColor", &ParticleSystem::startColor, Color::White())
        .Add("gravityModifier", &ParticleSystem::gravityModifier, 0.f)
        .Add("maxParticles", &ParticleSystem::maxParticles, 1000)
        .Add("simulationSpace", &ParticleSystem::simulationSpace, ParticleSystemSimulationSpace::Local)
        .Add("emissionRate", &ParticleSystem::emissionRate, 10.f)
        .Add("emissionEnabled", &ParticleSystem::emissionEnabled, true);
}

}  // namespace eng
