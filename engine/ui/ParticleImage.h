#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

/// Particles drawn on the screen UI (coin bursts, sparkles), simulated on the CPU in canvas pixels.
class ParticleImage : public Graphic {
public:
    struct Particle {
        /// Relative to the rect's pivot, canvas pixels.
        Vector2 position{0.f};
        Vector2 velocity{0.f};
        float size = 0.f;
        Color color;
        float age = 0.f;
        float lifetime = 1.f;
    };

    /// Seconds of emission per cycle.
    float duration = 5.f;
    bool loop = true;
    bool playOnEnable = true;
    float startLifetime = 1.f;
    /// Canvas pixels per second.
    float startSpeed = 200.f;
    float startSize = 20.f;
    Color startColor = Color::White();
    /// Particles per second while emitting.
    float emissionRate = 10.f;
    int maxParticles = 100;
    /// Canvas pixels per second squared.
    Vector2 gravity{0.f};
    /// Directions spread around up by this many degrees in total (360: all around).
    float spreadAngle = 360.f;
    /// Particles start within this radius of the pivot.
    float emitRadius = 0.f;
    bool ignoreTimeScale = false;
    /// Sprite by name drawn for each particle ("" for a plain square).
    std::string sprite;

    void Play();
    /// Stops emitting; live particles finish (or vanish with `clear`).
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);
    /// Emitting, or particles still alive after a stop.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    static void Reflect(FieldTable<ParticleImage>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Particle> _particles;
    float _time = 0.f;
    float _emitDebt = 0.f;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace eng
