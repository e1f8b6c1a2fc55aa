#pragma once

namespace game {

/// The play speed a fast-forward button chose (1 or 2), kept apart from the pause that panels and ads
/// hold with a time scale of 0: a resume gives back this speed, and a fast-forward chosen while paused
/// waits for the resume. Main thread only.
class GameSpeed {
public:
    static float Current() { return s_speed; }
    /// Chooses the play speed; the time scale follows at once unless the game is paused.
    static void Set(float speed);
    /// Back to normal speed.
    static void Reset() { Set(1.f); }

private:
    static inline float s_speed = 1.f;
};

}  // namespace game
