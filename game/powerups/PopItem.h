#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/powerups/BalloonItemType.h"

namespace eng {
class AudioClip;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One item on the balloon wheel: shot, it pops and tells the game; left alone, it times out.
class PopItem : public eng::Behaviour {
public:
    static constexpr int kShortestStay = 10;
    static constexpr int kLongestStay = 19;

    BalloonItemType type = BalloonItemType::Pop;
    std::shared_ptr<eng::AudioClip> clip;
    eng::Ref<eng::ParticleSystem> particles;

    /// Starts the time-out: a whole number of seconds from 10 to 19, in real time.
    void StartTimeout();
    /// Shot: it vanishes with its sound, burst and buzz, and the game hears of it.
    void Pop();
    /// Whether it can still be shot.
    bool live() const { return _live; }

    static void Reflect(eng::FieldTable<PopItem>& f);

private:
    void Vanish();
    void TimeOut();

    eng::TweenHandle _timer;
    bool _live = true;
};

}  // namespace game
