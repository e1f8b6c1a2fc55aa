#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Touch.h"

namespace game {

/// What a picture earns: likes, the stars they buy, the star bar's fill and how many milestones it lights.
struct SelfieScore {
    static constexpr int kMinLikes = 1200;
    static constexpr int kMaxLikes = 3600;
    /// Share of the bar each milestone stands for.
    static constexpr float kMilestoneStep = 0.334f;

    int likes = 0;
    int stars = 0;
    float fill = 0.f;
    int milestones = 0;

    static SelfieScore ForLikes(int likes) {
        SelfieScore s;
        s.likes = likes;
        s.stars = likes / kMinLikes * 2;
        s.fill = static_cast<float>(likes) / kMaxLikes;
        s.milestones = static_cast<int>(s.fill / kMilestoneStep);
        return s;
    }
};

/// The fingers that turn the selfie model: a few at most, each followed by its own id until it lifts.
class SelfieTouchTracker {
public:
    static constexpr size_t kMaxFingers = 4;

    /// Feeds one frame's touches; gives the movement of the tracked fingers this frame.
    eng::Vector2 Feed(const std::vector<eng::Touch>& touches) {
        eng::Vector2 moved{0.f};
        for (const eng::Touch& t : touches) {
            const std::string id = std::to_string(t.fingerId);
            auto it = std::find(_ids.begin(), _ids.end(), id);
            if (t.phase == eng::TouchPhase::Began && it == _ids.end() && _ids.size() < kMaxFingers) {
                _ids.push_back(id);
                it = _ids.end() - 1;
            }
            if (it == _ids.end()) continue;
            moved += t.deltaPosition;
            // The lifted finger's own id goes, whichever place it holds.
            if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) _ids.erase(it);
        }
        return moved;
    }
    const std::vector<std::string>& ids() const { return _ids; }
    void Clear() { _ids.clear(); }

private:
    std::vector<std::string> _ids;
};

}  // namespace game
