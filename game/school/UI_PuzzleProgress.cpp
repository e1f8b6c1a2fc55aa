/*
 * Drives the fill bar and the completion star of the puzzle panels. UpdateProgress notifies the
 * derived panel, cancels what is still pending and then follows the star rule given at
 * construction. The single handle _fill holds either the delay or the fill tween, so a new report
 * replaces whichever is running.
 */
#include "game/school/UI_PuzzleProgress.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/UIPanel.h"

namespace game {

void UI_PuzzleProgress::UpdateProgress(float val) {
    OnProgressReport();
    if (_fill.IsActive()) _fill.Kill();
    switch (_rule) {
        case StarRule::ExactlyOne:
            Fill(val);
            // The comparison is exact: 0.999 fills the bar but pops no star, so the last report
            // has to be 1 itself.
            if (val == 1.f) PopStar();
            return;
        case StarRule::ExactlyOneAfterFill: {
            if (val != 1.f) return Fill(val);
            // The last block's snap plays out before the bar shows it full.
            eng::Ref<UI_PuzzleProgress> self = this;
            // With the jigsaw's 1.5 s delay and the 0.25 s fill, the star starts 1.75 s after the
            // report.
            _fill = eng::Tween::DelayedCall(_lastFillDelay, [self] {
                        if (!self) return;
                        // Without a bar, Fill would start no tween and _fill would still hold the
                        // delay, so the star pops directly.
                        if (!self->fillbar) return self->PopStar();
                        self->Fill(1.f);
                        self->_fill.OnComplete([self] {
                            if (self) self->PopStar();
                        });
                    }).SetTarget(*this);
            return;
        }
        case StarRule::FirstReachOnce:
            Fill(val);
            if (val >= 1.f && !finished) {
                finished = true;
                PopStar();
            }
            return;
    }
}

void UI_PuzzleProgress::Fill(float val) {
    if (eng::Image* bar = fillbar.Get()) _fill = eng::DOFillAmount(*bar, val, kFillSeconds);
}

void UI_PuzzleProgress::PopStar() {
    eng::Transform* s = star.Get();
    // The callback holds its own reference to the burst and so does not need the panel.
    eng::Ref<eng::ParticleSystem> burst = stars;
    auto play = [burst] {
        if (eng::ParticleSystem* p = burst.Get()) p->Play();
    };
    if (!s) return play();
    eng::DOScale(*s, 1.f, kStarSeconds).OnComplete(play);
}

void UI_PuzzleProgress::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_PuzzleProgress::Reflect(eng::FieldTable<UI_PuzzleProgress>& f) {
    f.Add("fillbar", &UI_PuzzleProgress::fillbar)
        .Add("star", &UI_PuzzleProgress::star)
        .Add("stars", &UI_PuzzleProgress::stars)
        .Add("finished", &UI_PuzzleProgress::finished, false);
}

}  // namespace game
