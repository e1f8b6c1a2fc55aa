#pragma once

namespace game {

/// The game's time while a full-screen ad is up: held at 0 in every frame, and once the ad is gone,
/// running again at the chosen play speed when it ran before the ad and no panel opened during it,
/// else whatever the game's pause bookkeeping asks for (0 while a panel is open), so a pause that
/// began before or during the ad outlasts it. Main thread only.
class FullScreenAdTime {
public:
    /// One frame: holds time while `adOpen`, else lets go of a hold. `held` is the caller's flag.
    static void Step(bool adOpen, bool& held);
    /// Lets go of a hold now; nothing when none is held.
    static void Release(bool& held);
    /// The time scale the game's pause bookkeeping asks for.
    static float GameTimeScale();
};

}  // namespace game
