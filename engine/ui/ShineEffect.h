#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

template <class C>
class FieldTable;

/// A band of light that sweeps once (or repeatedly) across the graphic on its object.
class ShineEffect : public Behaviour {
public:
    /// Seconds for one sweep.
    float duration = 1.f;
    bool loop = false;
    /// Seconds between sweeps when looping.
    float loopDelay = 0.f;
    /// Band width as a fraction of the graphic.
    float width = 0.25f;
    /// Band angle in degrees.
    float rotation = 135.f;
    float brightness = 1.f;
    bool ignoreTimeScale = false;
    bool playOnEnable = false;

    /// Starts a sweep from the beginning.
    void Play();
    /// Stops and removes the band.
    void Stop();
    bool isPlaying() const { return _playing; }
    /// Where the band is across the graphic, 0..1 (0 while stopped).
    float location() const { return _location; }

    static void Reflect(FieldTable<ShineEffect>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool _playing = false;
    float _elapsed = 0.f;
    float _location = 0.f;
};

}  // namespace eng
