/*
 * Runs the timed side of the HUD: buttons popping in, the hint's shake loop, the task banner, the
 * station fills, the banner overlay's fades and the remote fill time. A day's start drives the
 * first part, as SetBottomButtonsState and EnableHintBtn choose from the day number what to show.
 * The shake loop, the banner sequence and the two fills live in members, so a new start can kill
 * the run before it. Delayed callbacks that touch the HUD or its controls hold a Ref and look the
 * object up again, since it may be gone by then.
 */
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/DayData.h"
#include "game/progression/ProgressBar.h"
#include "game/progression/Task.h"
#include "game/rewards/UI_TutorialCustomization.h"
#include "game/screens/UI_HUD.h"

namespace game {

namespace {

/// Real seconds before the tutorial first points at the customisation button.
constexpr float kCustomizationTutorialDelay = 2.5f;

eng::Transform* TransformOf(const eng::Component* c) {
    return c ? &c->transform() : nullptr;
}

/// Shows the button at scale 0 after `delay` game seconds and grows it to full size.
void PopIn(eng::Button* button, float delay) {
    if (!button) return;
    eng::Ref<eng::Button> ref(button);
    eng::Tween::DelayedCall(
        delay,
        [ref] {
            eng::Button* b = ref.Get();
            if (!b) return;
            b->gameObject().SetActive(true);
            // Scale goes to 0 in the same callback that activates the button, so it isn't drawn at
            // full size before the growth starts.
            b->transform().SetLocalScale(eng::Vector3{0.f});
            eng::DOScale(b->transform(), 1.f, 0.5f).SetEase(eng::Ease::OutBack);
        },
        /*ignoreTimeScale=*/false)
        .SetTarget(*button);
}

}  // namespace

bool UI_HUD::CustomizationTutorialCanShow() {
    return UI_TutorialCustomization::CanShow();
}

// Day 1 hides the selfie and drink buttons. Day 3 shows both at once, and day 2 shows them and
// then hides them again through PlayPopSequence. A null day changes nothing.
void UI_HUD::SetBottomButtonsState(std::shared_ptr<DayData> day) {
    if (!day) return;
    if (ProgressBar* bar = progressBar.Get())
        bar->SetupProgress(static_cast<int>(day->tasks.size()), day->dayNumber);
    eng::SceneObject* selfie = ObjectOf(selfieBtn.Get());
    eng::SceneObject* drink = ObjectOf(energyDrinkBtn.Get());
    if (day->dayNumber > 1) {
        ShowCustomizationButton();
        UpdateSelfieUI();
        SetButtonActive(drink, true);
        if (CustomizationTutorialCanShow()) ShowCustomizationTutorial();
    } else {
        SetButtonActive(drink, false);
        SetButtonActive(selfie, false);
    }
    // Has to come after the block above: UpdateSelfieUI and SetButtonActive turn the two buttons
    // on, and run later they would undo the hiding that the pop-in starts from.
    if (day->dayNumber == 2) PlayPopSequence();
}

void UI_HUD::ShowCustomizationTutorial() {
    // One tutorial per scene: a day that starts while it runs leaves it be.
    if (UI_TutorialCustomization::Instance()) return;
    const char* name = UI_TutorialCustomization::TemplateName;
    if (!eng::Resources::Exists(name)) {
        eng::Log::Warning("UI_HUD: template '{}' not found in Resources; no customisation tutorial", name);
        return;
    }
    eng::Camera* camera = EventManager::UI::GetUICamera.Raise().value_or(nullptr);
    eng::SceneObject* object = eng::Resources::Instantiate(name, TransformOf(camera));
    auto* tutorial = object ? object->GetComponent<UI_TutorialCustomization>() : nullptr;
    if (!tutorial) {
        eng::Log::Warning("UI_HUD: template '{}' has no UI_TutorialCustomization", name);
        return;
    }
    tutorial->Open();
    if (eng::Button* button = customizationBtn.Get()) {
        tutorial->MoveNext(kCustomizationTutorialDelay, button->transform());
        tutorial->AddOverriddenCanvas(button);
    }
}

void UI_HUD::PlayPopSequence() {
    eng::Button* selfie = selfieBtn.Get();
    eng::Button* drink = energyDrinkBtn.Get();
    SetButtonActive(ObjectOf(selfie), false);
    SetButtonActive(ObjectOf(drink), false);
    PopIn(selfie, 8.f);
    PopIn(drink, 9.f);
}

void UI_HUD::EnableHintBtn(std::shared_ptr<DayData> day) {
    if (!day || day->dayNumber <= 1) return;
    ShowHintBtn();
    StartShakeLoop();
}

void UI_HUD::ShowHintBtn() {
    eng::Button* button = hintBtn.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    eng::Transform& t = button->transform();
    // Already active but at scale 0, the button stays unseen for the 0.5 s delay, then grows past
    // full size to 1.15 and rests there.
    t.SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(t, 1.15f, 0.5f).SetDelay(0.5f).SetEase(eng::Ease::OutBack);
}

// Reads the stored count afresh, with 3 as the fallback. A count of 2 shows "2 /3" and hides
// selfieAd; a count of 0 hides selfieCountObj and shows selfieAd instead.
void UI_HUD::UpdateSelfieUI() {
    SetButtonActive(ObjectOf(selfieBtn.Get()), true);
    const int remaining = UserPrefs::GetValue(RemainingSelfiesKey, SelfiesPerRefill);
    if (eng::Text* count = selfieCount.Get()) count->SetText(eng::Format("{0} /3", remaining));
    SetButtonActive(selfieAd.Get(), remaining == 0);
    SetButtonActive(selfieCountObj.Get(), remaining != 0);
}

void UI_HUD::PlayAttentionCall() {
    // The loop also runs while the button is hidden (day 1, an emergency); a hidden button stays quiet.
    eng::Button* button = hintBtn.Get();
    if (button && !button->gameObject().activeInHierarchy()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::LootBox, 1.f);
    if (eng::ParticleSystem* particles = _hintBtnParticles.Get()) particles->Play();
}

// Needs hintBtnIcon to be set, which StartShakeLoop checks first. Six passes of 0.15 s make 0.9 s,
// and in yoyo mode an even number ends back at the starting angle and colour. The colour tween is
// joined, so it runs beside the rotation.
void UI_HUD::AppendShake(eng::SequenceHandle& sequence) {
    eng::Transform& icon = *hintBtnIcon.Get();
    sequence.Append(eng::DOLocalRotate(icon, {0.f, 0.f, 7.f}, 0.15f).SetLoops(6, eng::LoopType::Yoyo));
    if (auto* graphic = icon.gameObject().GetComponent<eng::Graphic>())
        sequence.Join(eng::DOColor(*graphic, eng::Color::Red(), 0.15f).SetLoops(6, eng::LoopType::Yoyo));
}

void UI_HUD::StartShakeLoop() {
    StopShakeLoop();
    eng::Transform* icon = hintBtnIcon.Get();
    if (!icon) return;
    eng::Ref<UI_HUD> self(this);
    auto attention = [self] {
        if (UI_HUD* hud = self.Get()) hud->PlayAttentionCall();
    };
    _hintSequence = eng::Tween::Sequence();
    // Two bursts make a cycle. The first call for attention comes at 15 + 0.3 = 15.3 s and the
    // second at 17.4 s, after a 0.9 s shake and 0.1 + 0.3 + 0.5 + 0.3 s. The closing 10 s adds to
    // the next round's opening 15 s.
    _hintSequence.AppendInterval(15.f).Append(eng::DOScale(*icon, 1.2f, 0.3f)).AppendCallback(attention);
    AppendShake(_hintSequence);
    _hintSequence.AppendInterval(0.1f).Append(eng::DOScale(*icon, 1.f, 0.3f)).AppendInterval(0.5f);
    _hintSequence.Append(eng::DOScale(*icon, 1.2f, 0.3f)).AppendCallback(attention);
    AppendShake(_hintSequence);
    _hintSequence.AppendInterval(0.1f).Append(eng::DOScale(*icon, 1.f, 0.3f)).AppendInterval(10.f);
    _hintSequence.SetLoops(-1, eng::LoopType::Restart);
}

void UI_HUD::StopShakeLoop() {
    // Without an active loop the icon is left as it is. Otherwise the kill can catch it mid-shake,
    // so scale 1, a -15 degree tilt and white are written back by hand.
    if (!_hintSequence.IsActive()) return;
    _hintSequence.Kill();
    _hintSequence = {};
    eng::Transform* icon = hintBtnIcon.Get();
    if (!icon) return;
    icon->SetLocalScale(eng::Vector3{1.f});
    icon->SetLocalEulerAngles({0.f, 0.f, -15.f});
    if (auto* graphic = icon->gameObject().GetComponent<eng::Graphic>()) graphic->color = eng::Color::White();
}

void UI_HUD::ShowTaskBanner(std::shared_ptr<Task> task) {
    eng::RectTransform* banner = taskBanner.Get();
    if (!task || !banner) return;
    if (eng::Text* text = taskTxt.Get()) text->SetText(task->taskTitle);
    // A second task can finish while the banner is still out. The old tweens go first, or they
    // would keep moving the objects that are about to be reset.
    _taskBannerSequence.Kill();
    eng::Tween::Kill(*banner);
    eng::Transform* tick = taskTick ? &taskTick->transform() : nullptr;
    if (tick) eng::Tween::Kill(*tick);

    // Hidden means one banner height up from the anchor. With a height of 200 the banner starts at
    // y = 200, drops to -300 and returns to 200; x is kept throughout.
    const float hiddenY = banner->rect().height;
    const float x = banner->anchoredPosition().x;
    banner->SetAnchoredPosition({x, hiddenY});
    banner->gameObject().SetActive(true);
    SetButtonActive(taskTick.Get(), false);

    eng::Ref<UI_HUD> self(this);
    _taskBannerSequence = eng::Tween::Sequence();
    _taskBannerSequence.Append(eng::DOAnchorPos(*banner, {x, -300.f}, 1.f).SetEase(eng::Ease::OutBack))
        .AppendCallback([self] {
            UI_HUD* hud = self.Get();
            if (!hud) return;
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.f);
            if (eng::ParticleSystem* confetti = hud->taskBannerConfetti.Get()) confetti->Play();
            if (eng::SceneObject* t = hud->taskTick.Get()) {
                t->SetActive(true);
                t->transform().SetLocalScale(eng::Vector3{2.f});
            }
        });
    // The tick shrinks from the 2 set in the callback to 1. Slide in 1 s, pause 0.3, shrink 0.35,
    // hold 1 and slide out 1 give 3.65 s; without a tick it is 3 s.
    if (tick) _taskBannerSequence.AppendInterval(0.3f).Append(eng::DOScale(*tick, 1.f, 0.35f));
    _taskBannerSequence.AppendInterval(1.f)
        .Append(eng::DOAnchorPos(*banner, {x, hiddenY}, 1.f).SetEase(eng::Ease::InBack))
        .AppendCallback([self] {
            UI_HUD* hud = self.Get();
            if (!hud) return;
            SetButtonActive(hud->taskTick.Get(), false);
            if (eng::RectTransform* b = hud->taskBanner.Get()) b->gameObject().SetActive(false);
        });
}

// Both station countdowns share this, each with its own Fill, so one can run or stop without the
// other. With no image the container still shows, but no tween starts and onComplete isn't called.
void UI_HUD::StartFill(Fill& fill, eng::SceneObject* container, eng::Image* image, float seconds,
                       std::function<void()> onComplete) {
    fill.animation.Kill();
    SetButtonActive(container, true);
    if (!image) return;
    // Always from empty: a fill picking up where a stopped one left off could end at once.
    image->SetFillAmount(0.f);
    fill.started = true;
    fill.animation =
        eng::DOFillAmount(*image, 1.f, seconds).SetEase(eng::Ease::Linear).OnComplete([onComplete] {
            if (onComplete) onComplete();
        });
}

void UI_HUD::StopFill(Fill& fill, eng::SceneObject* container, eng::Image* image) {
    if (fill.started) {
        fill.animation.Kill();
        if (image) image->SetFillAmount(0.f);
    }
    SetButtonActive(container, false);
}

// The time is read as the fill starts, so a remote value that arrives midway counts from the next
// fill on.
void UI_HUD::StartPowerupCountdown(std::function<void()> onComplete) {
    StartFill(_rAdFillAnimation, _rAdFillContainer.Get(), _rAdFillImage.Get(), _rAdFillTime,
              std::move(onComplete));
}

void UI_HUD::StopPowerupCountdown() {
    StopFill(_rAdFillAnimation, _rAdFillContainer.Get(), _rAdFillImage.Get());
}

void UI_HUD::StartInteractionCountDown(std::function<void()> onComplete) {
    StartFill(_interactionFillAnimation, _interactionFillContainer.Get(), _interactionFillImage.Get(),
              _interaction3DFillTime, std::move(onComplete));
}

void UI_HUD::StopInteractionCountDown() {
    StopFill(_interactionFillAnimation, _interactionFillContainer.Get(), _interactionFillImage.Get());
}

void UI_HUD::EnableSqBannerOverlay(BannerPosition) {
    eng::Image* frame = sqBannerOverlay.Get();
    if (!frame) return;
    // A fade-out still running would deactivate the frame on completion, after this call had shown
    // it.
    eng::Tween::Kill(*frame);
    frame->gameObject().SetActive(true);
    frame->color.a = 0.f;
    eng::DOFade(*frame, 0.3f, 0.5f);
}

void UI_HUD::HideSquareBannerOverlay() {
    eng::Image* frame = sqBannerOverlay.Get();
    if (!frame) return;
    eng::Tween::Kill(*frame);
    frame->color.a = 0.3f;
    eng::Ref<eng::Image> ref(frame);
    eng::DOFade(*frame, 0.f, 0.5f).OnComplete([ref] {
        if (eng::Image* f = ref.Get()) f->gameObject().SetActive(false);
    });
}

// Sends the current time as the fallback text, so a missing key parses back to the value in force.
// "45" is taken, "0.2" is refused with a warning, and text that doesn't parse changes nothing.
void UI_HUD::GetRemoteConfigsData() {
    const std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(
        RemoteFillTimeKey, RemoteValue::ToText(_rAdFillTime));
    if (auto seconds = RemoteValue::ParseFloat(text)) {
        // A station that fills at once or takes minutes is a configuration mistake, not a choice.
        if (*seconds >= MinRemoteFillTime && *seconds <= MaxRemoteFillTime)
            _rAdFillTime = *seconds;
        else
            eng::Log::Warning("Zelk >> Remote >> rAdTimer {0} is outside {1} to {2} s; keeping {3}", text,
                              MinRemoteFillTime, MaxRemoteFillTime, _rAdFillTime);
    }
    eng::Log::Info("Zelk >> Remote >> rAdTimer {0}", _rAdFillTime);
}

}  // namespace game
