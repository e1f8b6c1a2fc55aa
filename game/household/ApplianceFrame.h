#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Behaviour;
class Transform;
}  // namespace eng

namespace game {

class MovementController;
class PlayerReferenceManager;

/// The modal frame of an appliance's use: the player's input and the HUD's interaction buttons are
/// locked while a timed sequence plays on the game clock, and released exactly once per use, also when
/// the appliance goes away half-way.
class ApplianceFrame {
public:
    struct Step {
        float at;
        std::function<void()> run;
    };
    enum class LockOrder { InputFirst, InteractionUIFirst };

    /// A use starts: input and the interaction buttons go off.
    void Lock(LockOrder order = LockOrder::InputFirst);
    /// A use ends: input and the interaction buttons come back, once per Lock.
    void Unlock();
    /// Runs each step `at` seconds of game time from now, so a paused game holds the whole sequence.
    void Play(eng::Behaviour& owner, std::vector<Step> steps);
    /// The appliance stops half-way: its sequences end and a held lock is given back.
    void CutShort(const eng::Behaviour& owner);
    bool IsLocked() const { return _locks > 0; }

    /// Logs each missing scene reference with the object's path; false when any is missing.
    static bool CheckReferences(const eng::Behaviour& owner,
                                std::initializer_list<std::pair<std::string_view, bool>> references);

private:
    int _locks = 0;
    std::vector<eng::TweenHandle> _sequences;
};

/// The player's parts a sequence moves; any of them may be missing outside the gameplay scene.
struct PlayerParts {
    static PlayerReferenceManager* Refs();
    static MovementController* Body();
};

}  // namespace game
