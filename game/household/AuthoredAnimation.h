#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// An animation set up in the object's data: its own local rotation turned by `rotateBy` over
/// `duration`, `loops` times (-1 for ever), back and forth when `yoyo`. Built on its first play.
class AuthoredAnimation : public eng::Behaviour {
public:
    eng::Vector3 rotateBy{0.f, 0.f, 0.f};
    float duration = 1.f;
    int loops = 1;
    bool yoyo = false;

    /// Builds the animation if needed and plays it.
    void Play();
    void Pause();
    /// From its beginning, playing.
    void Restart();
    /// True once it has been built and until it dies with its object.
    bool IsActive() const { return _tween.IsActive(); }
    bool IsPlaying() const { return _tween.IsPlaying(); }

    static void Reflect(eng::FieldTable<AuthoredAnimation>& f);

protected:
    void OnDestroy() override { _tween.Kill(); }

private:
    eng::TweenHandle _tween;
};

}  // namespace game
