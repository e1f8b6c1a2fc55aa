/*
 * Runs a CPU particle system from Update: emission first, then motion and ageing, then removal of
 * the expired. Play and Stop switch the emission state, while Emit creates the particles for both
 * the steady stream and direct bursts. They share one vector, which Emit does not grow past
 * maxParticles.
 */
#include "engine/ui/ParticleImage.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/time/Time.h"

namespace eng {

void ParticleImage::Play() {
    _playing = _emitting = true;
    _time = 0.f;
    _emitDebt = 0.f;
}

void ParticleImage::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
    // Particles left alive keep _playing true until Update has removed the last of them.
    _playing = !_particles.empty();
}

void ParticleImage::Emit(int count) {
    // Once the cap is reached, the rest of the count is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        float half = spreadAngle * 0.5f * Mathf::Deg2Rad;
        // Angles are centred on straight up, so a spread of 60 degrees gives directions from 60 to
        // 120.
        float a = Mathf::PI * 0.5f + Random::Range(-half, half);
        Particle p;
        p.position = emitRadius > 0.f ? Random::insideUnitCircle() * emitRadius : Vector2{0.f};
        p.velocity = Vector2{std::cos(a), std::sin(a)} * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = startLifetime > 0.f ? startLifetime : 1e-3f;
        _particles.push_back(p);
    }
    if (!_particles.empty()) _playing = true;
}

void ParticleImage::OnEnable() {
    Graphic::OnEnable();
    if (playOnEnable) Play();
}

void ParticleImage::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (_emitting) {
        _time += dt;
        _emitDebt += emissionRate * dt;
        // Only whole particles are emitted and the fraction carries over: at 10 per second and
        // 0.016 s frames the debt grows by 0.16, so the first particle comes on the seventh frame.
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= float(n);
        Emit(n);
        if (_time >= duration) {
            // Looping keeps the overshoot: 5.01 s into a 5 s cycle becomes 0.01, so cycles do not
            // drift.
            if (loop)
                _time = std::fmod(_time, duration > 0.f ? duration : 1.f);
            else
                _emitting = false;
        }
    }
    for (Particle& p : _particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    _playing = _emitting || !_particles.empty();
}

void ParticleImage::Reflect(FieldTable<ParticleImage>& f) {
    f.Add("duration", &ParticleImage::duration, 5.f);
    f.Add("loop", &ParticleImage::loop, true);
    f.Add("playOnEnable", &ParticleImage::playOnEnable, true);
    f.Add("startLifetime", &ParticleImage::startLifetime, 1.f);
    f.Add("startSpeed", &ParticleImage::startSpeed, 200.f);
    f.Add("startSize", &ParticleImage::startSize, 20.f);
    f.Add("startColor", &ParticleImage::startColor, Color::White());
    f.Add("emissionRate", &ParticleImage::emissionRate, 10.f);
    f.Add("maxParticles", &ParticleImage::maxParticles, 100);
    f.Add("gravity", &ParticleImage::gravity, Vector2{0.f});
    f.Add("spreadAngle", &ParticleImage::spreadAngle, 360.f);
    f.Add("emitRadius", &ParticleImage::emitRadius, 0.f);
    f.Add("ignoreTimeScale", &ParticleImage::ignoreTimeScale, false);
    f.Add("sprite", &ParticleImage::sprite, std::string());
}

}  // namespace eng
