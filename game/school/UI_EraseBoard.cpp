/*
 * Takes the erasing panel from a title intro, through wiping, to a completion badge. Init ends by
 * setting allowInput, after which a press in Update sets the shared EraseController::canErase and
 * hides the hint. Progress events then move the bar through FillBar. ShowCompletionEffect starts a
 * chain in which the end of one tween begins the next stage: star, badge, final burst. FillBar and
 * that chain share fillTweener, so either kills a running fill before starting its own.
 */
#include "game/school/UI_EraseBoard.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/UIPanel.h"
#include "game/school/EraseController.h"
#include "game/school/PrimaryPointer.h"

namespace game {

namespace {
constexpr float kBarStartsAt = 0.78f;
constexpr float kBarSpan = 0.22f;
constexpr float kFillSeconds = 0.5f;
constexpr eng::Vector2 kTitleCorner{300.f, -230.f};
constexpr float kFastScale = 2.f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

// Maps the last 22 % of the board onto the whole bar: a share of 0.89 gives 0.11 / 0.22 = 0.5, and
// 1 gives 1. Nothing is clamped here, so shares under 0.78 come out negative.
float UI_EraseBoard::FillFor(float share) {
    return (share - kBarStartsAt) / kBarSpan;
}

void UI_EraseBoard::OnEnable() {
    EventManager::UI::SetCashUI().Raise(false);
    EraseController::OnProgress.Attach(this, &UI_EraseBoard::FillBar);
    if (eng::Button* b = fastBtn.Get()) b->onClick.AddListener(this, &UI_EraseBoard::OnClickFastForward);
}

void UI_EraseBoard::OnDisable() {
    EventManager::UI::SetCashUI().Raise(true);
    EraseController::OnProgress.Detach(this, &UI_EraseBoard::FillBar);
    if (eng::Button* b = fastBtn.Get()) b->onClick.RemoveAllListeners();
    // Game speed reaches beyond this panel, so it goes back to normal here; otherwise double speed
    // would outlast the panel.
    SetSpeedUp(false);
}

void UI_EraseBoard::SetSpeedUp(bool on) {
    _spedUp = on;
    Show(fastForwarded, on);
    // Through the pause bookkeeping: a pause some other panel or ad holds stays in force, and it gives
    // back this speed when it lifts.
    GameSpeed::Set(on ? kFastScale : 1.f);
}

void UI_EraseBoard::Init() {
    eng::RectTransform* t = title.Get();
    Show(fillParent, false);
    Show(tutorial, false);
    allowInput = false;
    // Shared by the animated path and the one without a title. The sequence is targeted at the
    // title, not at this panel, so the Ref guards against the panel having gone first.
    auto ready = [ref = eng::Ref<UI_EraseBoard>(this)] {
        if (!ref) return;
        Show(ref->tutorial, true);
        Show(ref->fillParent, true);
        ref->allowInput = true;
    };
    if (!t) return ready();
    eng::Vector2 screen{static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    // The panel's own rect is preferred to screen pixels because anchored positions are in canvas
    // units; without a positive width the screen size stands.
    if (auto* root = gameObject().GetComponent<eng::RectTransform>(); root && root->rect().width > 0.f)
        screen = {root->rect().width, root->rect().height};
    t->transform().SetLocalScale(eng::Vector3{0.f});
    // On a 1920 by 1080 rect this is (960, -390).
    t->SetAnchoredPosition({screen.x * 0.5f, 150.f - screen.y * 0.5f});
    t->gameObject().SetActive(true);
    // Input opens after 0.3 + 1 + 0.5 + 0.25 = 2.05 seconds; the joined 0.3 second shrink runs
    // inside the 0.5 second move and adds nothing.
    eng::Tween::Sequence()
        .Append(eng::DOScale(t->transform(), 1.3f, 0.3f).SetEase(eng::Ease::OutBack))
        .AppendInterval(1.f)
        .Append(eng::DOAnchorPos(*t, kTitleCorner, 0.5f))
        .Join(eng::DOScale(t->transform(), 1.f, 0.3f))
        .AppendInterval(0.25f)
        .AppendCallback(ready)
        .SetTarget(*t);
}

void UI_EraseBoard::Update() {
    if (EraseController::canErase || !allowInput) return;
    if (!PrimaryPointer::Read().down) return;
    EraseController::canErase = true;
    StopTutorial();
}

void UI_EraseBoard::FillBar(float fillAmount) {
    eng::Image* bar = fillBar.Get();
    if (!bar) return;
    if (fillTweener.IsActive()) fillTweener.Kill();
    fillTweener = eng::DOFillAmount(*bar, FillFor(fillAmount), kFillSeconds);
}

void UI_EraseBoard::ShowCompletionEffect() {
    if (!completionEffect) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PopupOpen, 1.f);
    eng::Transform* star = _starFill.Get();
    // Without a star there is no tween to wait for, so the next stage runs at once and the badge
    // still appears.
    if (!star) return OnStarGrown();
    eng::DOScale(*star, 1.f, 0.4f)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([ref = eng::Ref<UI_EraseBoard>(this)] {
            if (ref) ref->OnStarGrown();
        });
}

void UI_EraseBoard::OnStarGrown() {
    if (eng::ParticleSystem* p = _starFillParticles.Get()) p->Play();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
    eng::SceneObject* badge = completionEffect.Get();
    if (!badge) return;
    eng::Tween::Kill(badge->transform());
    badge->transform().SetLocalScale(eng::Vector3{0.f});
    badge->SetActive(true);
    if (fillTweener.IsActive()) fillTweener.Kill();
    if (eng::Image* bar = fillBar.Get()) fillTweener = eng::DOFillAmount(*bar, 1.f, 0.25f);
    // The delay counts from the same moment as the bar's 0.25 second fill, so the badge reaches
    // full size after 1.75 seconds.
    eng::DOScale(badge->transform(), 1.f, 0.25f)
        .SetDelay(1.5f)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([ref = eng::Ref<UI_EraseBoard>(this)] {
            if (ref) ref->OnBadgeGrown();
        });
}

void UI_EraseBoard::OnBadgeGrown() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success1, 1.f);
    if (eng::ParticleSystem* p = starsExplosion.Get()) p->Play();
    // The lambda needs only the badge, so it captures that Ref and not the panel.
    eng::Tween::DelayedCall(2.f, [badge = completionEffect] { Show(badge, false); }).SetTarget(*this);
}

void UI_EraseBoard::ShowSpeedUp() {
    if (eng::RectTransform* t = title.Get()) t->gameObject().SetActive(false);
    Show(fillParent, false);
    if (eng::Button* b = fastBtn.Get()) b->gameObject().SetActive(true);
}

void UI_EraseBoard::OnClickFastForward() {
    SetSpeedUp(!_spedUp);
}

void UI_EraseBoard::Close() {
    // Without a UIPanel to do the closing, the close event is raised here, before the object is
    // destroyed.
    if (auto* panel = gameObject().GetComponent<UIPanel>())
        panel->Close();
    else {
        EventManager::UI::OnUIClose.Raise();
        world().Destroy(&gameObject());
    }
}

void UI_EraseBoard::StopTutorial() {
    Show(tutorial, false);
}

void UI_EraseBoard::Reflect(eng::FieldTable<UI_EraseBoard>& f) {
    f.Add("title", &UI_EraseBoard::title)
        .Add("tutorial", &UI_EraseBoard::tutorial)
        .Add("fillParent", &UI_EraseBoard::fillParent)
        .Add("fillBar", &UI_EraseBoard::fillBar)
        .Add("completionEffect", &UI_EraseBoard::completionEffect)
        .Add("magicDust", &UI_EraseBoard::magicDust)
        .Add("starsExplosion", &UI_EraseBoard::starsExplosion)
        .Add("_starFill", &UI_EraseBoard::_starFill)
        .Add("_starFillParticles", &UI_EraseBoard::_starFillParticles)
        .Add("fastBtn", &UI_EraseBoard::fastBtn)
        .Add("fastForwarded", &UI_EraseBoard::fastForwarded)
        .Add("startingFillAmount", &UI_EraseBoard::startingFillAmount, 0.8f);
}

}  // namespace game
