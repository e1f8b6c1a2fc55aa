#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

/// The catch display two watch duties share: a bar that fills per catch, a tag that slides up with
/// "Gotcha!" or "Get Out!", and a bell that rocks once the bar is full.
struct CatchTally {
    eng::Ref<eng::Image> fillBar;
    eng::Ref<eng::RectTransform> caughtTag;
    eng::Ref<eng::Text> caughtTxt;
    eng::Ref<eng::RectTransform> bell;

    /// One catch of `target`: the bar moves to `caught` / `target`, the tag slides in, and `bellRang` runs
    /// when the bell starts (once the bar's fill completes on the last catch).
    void Show(float caught, float target, std::function<void()> bellRang);
    void RingBell();
};

}  // namespace game
