/*
 * Runs a one-shot banner as a chain of tweens, each step started by the completion of the one
 * before: drop in, sound and confetti, the tick shrinking into place, then the way back up. Init
 * starts the chain and Finish ends it by destroying the object and running the stored callback.
 * The lambdas hold Refs instead of raw pointers and ask them again at each step, because the
 * component or its banner can disappear while a tween is waiting.
 */
#include "game/progression/UI_CompletionBanner.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"

namespace game {

namespace {
constexpr float kDropTo = -300.f;
}  // namespace

void UI_CompletionBanner::OnDisable() {
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
}

void UI_CompletionBanner::Init(std::function<void()> callback) {
    OnCompletionCallback = std::move(callback);
    eng::RectTransform* banner = taskBanner.Get();
    if (eng::SceneObject* tick = taskTick.Get()) tick->SetActive(false);
    // With no banner to animate the sequence ends at once, so a caller waiting for the callback
    // still gets it.
    if (!banner) {
        Finish();
        return;
    }
    // The banner's own height serves as both start and end position. It is captured by value, so
    // the return goes to the same y even if the rect is resized meanwhile.
    const float h = banner->rect().height;
    banner->SetAnchoredPosition({banner->anchoredPosition().x, h});
    banner->gameObject().SetActive(true);
    eng::Ref<UI_CompletionBanner> self(this);
    eng::Ref<eng::RectTransform> rect(banner);
    eng::DOAnchorPosY(*banner, kDropTo, 1.f)
        .SetDelay(0.25f)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([self, rect, h] {
            UI_CompletionBanner* b = self.Get();
            if (!b) return;
            EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::TaskDone, 1.f);
            if (eng::ParticleSystem* p = b->taskBannerConfetti.Get()) p->Play();
            eng::SceneObject* tick = b->taskTick.Get();
            if (tick) {
                tick->SetActive(true);
                tick->transform().SetLocalScale(eng::Vector3{2.f});
            }
            auto back = [self, rect, h] {
                eng::RectTransform* r = rect.Get();
                UI_CompletionBanner* b2 = self.Get();
                // If only the banner rect is gone, Finish still runs the callback; if the
                // component itself is gone, nothing is left to call.
                if (!r || !b2) {
                    if (b2) b2->Finish();
                    return;
                }
                eng::DOAnchorPosY(*r, h, 1.f).SetDelay(1.f).SetEase(eng::Ease::InBack).OnComplete([self] {
                    if (UI_CompletionBanner* b3 = self.Get()) b3->Finish();
                });
            };
            // Without a tick there is no scale tween to wait for, so the way back starts
            // immediately and the whole run is 0.65 s shorter.
            if (!tick) return back();
            eng::DOScale(tick->transform(), 1.f, 0.35f).SetDelay(0.3f).OnComplete(back);
        });
}

void UI_CompletionBanner::Finish() {
    if (_finished) return;
    _finished = true;
    if (eng::SceneObject* tick = taskTick.Get()) tick->SetActive(false);
    world().Destroy(&gameObject());
    if (OnCompletionCallback) OnCompletionCallback();
}

void UI_CompletionBanner::Reflect(eng::FieldTable<UI_CompletionBanner>& f) {
    f.Add("taskBanner", &UI_CompletionBanner::taskBanner)
        .Add("taskTick", &UI_CompletionBanner::taskTick)
        .Add("taskBannerConfetti", &UI_CompletionBanner::taskBannerConfetti);
}

}  // namespace game
