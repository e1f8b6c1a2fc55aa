#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// Numbers as stored in scenes.
enum class ParticleSystemSimulationSpace : int { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

/// One live particle. Positions are in the system's simulation space.
struct Particle {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    float startLifetime = 0.f;
    float remainingLifetime = 0.f;
    float startSize = 1.f;
    float rotation = 0.f;
    Color startColor = Color::White();
};

/// A CPU particle emitter stepped in game time. Playing covers emitting and the wait for the last
/// particle to die; a stopped system neither emits nor simulates. Particles leave along the object's
/// forward axis within a 25 degree cone.
class ParticleSystem : public Behaviour {
public:
    /// Seconds of one emission cycle.
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    /// Seconds after Play before emission starts.
    float startDelay = 0.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    /// Degrees.
    float startRotation = 0.f;
    Color startColor = Color::White();
    /// Multiplies world gravity (-9.81 on Y).
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    /// Particles per second while emitting.
    float emissionRate = 10.f;
    bool emissionEnabled = true;

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    /// Seconds into the current cycle (including the start delay).
    float time() const { return _time; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    /// Starts (or resumes a paused) system, and its children's when asked. Playing systems carry on.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Stops emitting; with StopEmitting live particles finish their lives first.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (up to maxParticles); a stopped system plays until they die.
    void Emit(int count);
    /// Advances by `seconds` as if that much game time had passed.
    void Simulate(float seconds);

    static void Reflect(FieldTable<ParticleSystem>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);
    void Step(float dt);
    void EmitOne();

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    float _time = 0.f;
    float _emitDebt = 0.f;
    bool _emitting = false;
};

}  // namespace eng
