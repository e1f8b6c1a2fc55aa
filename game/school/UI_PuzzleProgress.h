#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Image;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The progress bar, star and burst of the drag-puzzle panels (books, brushes, jigsaw, shredder, paper
/// stack). A member picks its completion rule; its hint is its own.
class UI_PuzzleProgress : public eng::Behaviour {
public:
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kStarSeconds = 0.25f;
    /// The hint's cross-fade into its how-to state.
    static constexpr float kHintFadeIn = 0.05f;

    /// When the star pops.
    enum class StarRule {
        /// At every report of exactly 1, together with the fill.
        ExactlyOne,
        /// At every report of exactly 1, after that fill has waited `lastFillDelay` and run.
        ExactlyOneAfterFill,
        /// At the first report of 1 or more, once.
        FirstReachOnce,
    };

    eng::Ref<eng::Image> fillbar;
    /// At the end of the bar; scale 0 in the template.
    eng::Ref<eng::Transform> star;
    eng::Ref<eng::ParticleSystem> stars;
    bool finished = false;

    /// The share done, 0 to 1.
    void UpdateProgress(float val);
    /// Reports the close and removes the panel.
    void Close();

    static void Reflect(eng::FieldTable<UI_PuzzleProgress>& f);

protected:
    explicit UI_PuzzleProgress(StarRule rule, float lastFillDelay = 0.f)
        : _rule(rule), _lastFillDelay(lastFillDelay) {}
    /// Called at each report before the fill (the books' hint goes on its first).
    virtual void OnProgressReport() {}

private:
    void Fill(float val);
    void PopStar();

    StarRule _rule;
    float _lastFillDelay;
    eng::TweenHandle _fill;
};

}  // namespace game
