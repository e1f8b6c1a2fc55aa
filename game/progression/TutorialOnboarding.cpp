/*
 * Runs the first-launch onboarding as a chain of stages, each entered through ChangeState. Start
 * enters the prompts unless the saved flag says the onboarding is done; button presses step
 * through them, and the press after the last one enters the joystick stage. There a routine polls
 * for the first touch, which starts the day, shows the HUD and opens the door. Completion comes
 * from the event hub or from closing the completion panel, and whichever is first saves the flag.
 * Scene references are checked before use, and the prompt index also numbers the analytics steps.
 */
#include "game/progression/TutorialOnboarding.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/progression/Task.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kBellVolume = 0.85f;
/// How far the joystick hint swings the knob, canvas pixels, and how long one swing takes.
constexpr float kKnobSwing = 60.f;
constexpr float kKnobSwingSeconds = 0.6f;
/// Step numbers after the prompts: the first touch is one past them, the completion panel six.
constexpr int kTouchStepOffset = 1;
constexpr int kPanelStepOffset = 6;

// An unset reference is skipped, so callers can pass optional scene fields without testing them.
void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

// Same as SetActive, but switches the whole object that carries the component, not the component
// alone.
template <class C>
void SetObjectActive(const eng::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->gameObject().SetActive(active);
}

// Steps are numbered by prompt presses. With four prompts the presses log 1 to 4, the first touch
// logs 4 + 1 = 5 and closing the completion panel logs 4 + 6 = 10, so adding a prompt shifts the
// later numbers.
void StepEvent(int step) {
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:Tutorial:Step:{0}:Complete", step));
}

// True only in the frame a press begins; a finger held down from an earlier frame does not count.
bool PrimaryTouchWentDown() {
    if (eng::Input::GetMouseButtonDown(0)) return true;
    for (const eng::Touch& touch : eng::Input::touches())
        if (touch.phase == eng::TouchPhase::Began) return true;
    return false;
}
}  // namespace

void PromptData::Reflect(eng::FieldTable<PromptData>& f) {
    f.Add("promptSprite", &PromptData::promptSprite).Add("promptTxt", &PromptData::promptTxt);
}

// The flag has to be loaded before OnEnable, where HookHub uses it to decide which hooks to
// attach. With nothing saved the default 0 means unfinished.
void TutorialOnboarding::Awake() {
    _isTutorialCompleted = eng::Preferences::GetInt(kDoneKey, 0) == 1;
}

void TutorialOnboarding::OnEnable() {
    HookHub(true);
    if (eng::Button* b = nextPromptBtn.Get()) b->onClick.AddListener(this, &TutorialOnboarding::OnClickImage);
    if (eng::Button* b = completeTutorialBtn.Get())
        b->onClick.AddListener(this, &TutorialOnboarding::OnClickCloseTutorialCompletePanel);
}

// Mirrors OnEnable, so switching the object off and on again does not leave a button with two
// listeners.
void TutorialOnboarding::OnDisable() {
    HookHub(false);
    if (eng::Button* b = nextPromptBtn.Get())
        b->onClick.RemoveListener(this, &TutorialOnboarding::OnClickImage);
    if (eng::Button* b = completeTutorialBtn.Get())
        b->onClick.RemoveListener(this, &TutorialOnboarding::OnClickCloseTutorialCompletePanel);
}

void TutorialOnboarding::HookHub(bool attach) {
    using T = EventManager::TutorialOnboarding;
    // These two are attached even after completion, so that other systems can still ask whether
    // the onboarding is done.
    eng::Hook(attach, T::IsTutorialCompleted, this, &TutorialOnboarding::IsTutorialCompleted);
    eng::Hook(attach, T::CompleteOnboardingTutorial, this, &TutorialOnboarding::OnTutorialComplete);
    // The baby hooks listen only on a run that began unfinished, and stay until this goes inactive.
    if (attach && _isTutorialCompleted) return;
    // Detaching goes by what was attached, not by _isTutorialCompleted, which may have turned true
    // in the meantime and would leave the hooks behind.
    if (!attach && !_hooksWhileRunning) return;
    _hooksWhileRunning = attach;
    using I = EventManager::Interactions;
    eng::Hook(attach, I::ItemPickUpEvent, this, &TutorialOnboarding::OnBabyPicked);
    eng::Hook(attach, I::ItemAlreadyPickedEvent, this, &TutorialOnboarding::OnBabyPicked);
    eng::Hook(attach, I::ItemUseEvent, this, &TutorialOnboarding::OnBabyDrop);
    eng::Hook(attach, EventManager::Tasks::OnTaskActivated, this, &TutorialOnboarding::OnBabyTaskStarted);
}

// On a finished run no stage is entered, and the component only answers the hub.
void TutorialOnboarding::Start() {
    if (_isTutorialCompleted) return;
    ChangeState(TutorialStates::Prompts);
}

// The state is recorded before its enter method runs. Interact has no enter step, so choosing it
// only changes currentState.
void TutorialOnboarding::ChangeState(TutorialStates state) {
    currentState = state;
    switch (state) {
        case TutorialStates::Prompts:
            PromptStateEnter();
            break;
        case TutorialStates::Joystick:
            OnMovementStateEnter();
            break;
        case TutorialStates::Transit:
            OnTransitStateEnter();
            break;
        default:
            break;
    }
}

// Clears the screen for the prompts: input off, and cash, tasks, joystick and static buttons
// hidden. The later stages bring each of them back.
void TutorialOnboarding::PromptStateEnter() {
    EventManager::TutorialOnboarding::StartOnboardingTutorial.RaiseIfHeard();
    EventManager::InputEvents::DisableInput.RaiseIfHeard();
    SetActive(cashIcon, false);
    if (eng::CanvasGroup* g = joystickCanvas.Get()) g->alpha = 0.f;
    SetActive(tasksCanvas, false);
    // Hidden in two ways, so it takes two steps to return: OnMovementStateExit fades the alpha up
    // and OnTransitStateEnter reactivates the object.
    if (eng::CanvasGroup* g = staticBtnsCanvas.Get()) {
        g->gameObject().SetActive(false);
        g->alpha = 0.f;
    }
    // The callback fires 2.5 seconds later, so it holds a reference and looks the onboarding up
    // again instead of trusting a raw pointer.
    eng::Ref<TutorialOnboarding> self(this);
    eng::Tween::DelayedCall(kFirstPromptDelay, [self] {
        if (TutorialOnboarding* t = self.Get()) t->StartTutorial();
    }).SetTarget(*this);
    eng::Tween::DelayedCall(kStartEventDelay, [] {
        ZelkCoreSDK::LogDesignEvent("Gameplay:Tutorial:Start");
    }).SetTarget(*this);
}

// An index outside the list does nothing, so an empty prompt list types no text and plays no
// sound.
void TutorialOnboarding::TypePrompt(int index) {
    eng::Text* text = promptTxt.Get();
    if (!text || index < 0 || index >= static_cast<int>(promptsData.size())) return;
    if (_txtAnimation.IsActive()) {
        // A press while typing cuts the prompt off.
        if (eng::AudioSource* audio = keystorkeAudio.Get()) audio->Stop();
        _txtAnimation.Kill();
    }
    text->supportRichText = true;
    // Emptied first, so the new prompt types onto a blank line and not over the previous one.
    text->SetText("");
    eng::Ref<TutorialOnboarding> self(this);
    // Keeps the typing sound in step with the tween. Both references are resolved on each call,
    // since either object may be gone by the time the tween starts or ends.
    auto audioCall = [self](bool play) {
        TutorialOnboarding* t = self.Get();
        eng::AudioSource* audio = t ? t->keystorkeAudio.Get() : nullptr;
        if (!audio) return;
        if (play)
            audio->Play();
        else
            audio->Stop();
    };
    _txtAnimation = eng::DOText(*text, promptsData[index].promptTxt, kTypeSeconds)
                        .SetUpdate(true)
                        .OnStart([audioCall] { audioCall(true); })
                        .OnComplete([audioCall] { audioCall(false); });
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemPick, 1.f);
}

// Moved to the end of its siblings so the tutorial UI draws over them. Only the text is set here;
// the first picture is whatever the scene already shows, as OnClickImage sets sprites from the
// second prompt on.
void TutorialOnboarding::StartTutorial() {
    if (eng::Transform* parent = tutorialUIParent.Get()) {
        parent->SetAsLastSibling();
        parent->gameObject().SetActive(true);
    }
    SetObjectActive(promptImage, true);
    SetObjectActive(promptTxt, true);
    TypePrompt(_earlyPromptIndex);
}

void TutorialOnboarding::OnClickImage() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    // The index moves first, so it equals the number of presses so far. With four prompts, press 3
    // shows the last prompt (index 3) and relabels the button, and press 4 reaches the count and
    // leaves the stage.
    _earlyPromptIndex += 1;
    StepEvent(_earlyPromptIndex);
    const int count = static_cast<int>(promptsData.size());
    if (_earlyPromptIndex >= count) {
        // The press may land while the last prompt is still typing, so the tween is killed here
        // and its sound stopped below.
        _txtAnimation.Kill();
        SetActive(promptContainer, false);
        SetObjectActive(promptImage, false);
        SetObjectActive(promptTxt, false);
        if (eng::AudioSource* audio = keystorkeAudio.Get()) audio->Stop();
        ChangeState(TutorialStates::Joystick);
        return;
    }
    if (_earlyPromptIndex == count - 1) {
        if (eng::Text* label = buttonTxt.Get()) label->SetText("Start");
        // Size grows by twice the padding, 4000 in each direction, because the padding applies to
        // both sides.
        if (eng::Button* b = nextPromptBtn.Get())
            if (auto* rt = dynamic_cast<eng::RectTransform*>(&b->transform()))
                rt->SetSizeDelta(rt->sizeDelta() +
                                 eng::Vector2{2.f * kLastPromptHitPadding, 2.f * kLastPromptHitPadding});
    }
    if (eng::Image* image = promptImage.Get())
        image->SetSpriteName(promptsData[_earlyPromptIndex].promptSprite);
    TypePrompt(_earlyPromptIndex);
}

void TutorialOnboarding::OnMovementStateEnter() {
    SetActive(movementTutObj, true);
    SetObjectActive(joystickCanvas, true);
    // Must be set before the routine starts, because its loop runs only while this is true.
    _waitingInput = true;
    EventManager::InputEvents::EnableInput.RaiseIfHeard();
    SetActive(lineToPoint, true);
    linePathEnabled = true;
    if (eng::CanvasGroup* g = joystickCanvas.Get()) {
        g->alpha = 0.f;
        eng::DOFade(*g, 1.f, kFadeSeconds).SetUpdate(true);
    }
    if (eng::RectTransform* knob = joystickHandle.Get()) {
        // The target is relative to where the knob rests: from y = 0 it swings to 60 and back, 1.2
        // seconds per round trip, until OnMovementStateExit ends it.
        _joystickLoop = eng::DOAnchorPosY(*knob, knob->anchoredPosition().y + kKnobSwing, kKnobSwingSeconds)
                            .SetLoops(-1, eng::LoopType::Yoyo)
                            .SetUpdate(true)
                            .SetAutoKill(false);
    }
    StartRoutine(WaitForFirstTouch());
}

// Checks once per frame. The first touch clears _waitingInput through OnMovementStateExit, so the
// loop ends on the next frame and the transit stage is entered once.
eng::Routine TutorialOnboarding::WaitForFirstTouch() {
    while (_waitingInput) {
        if (PrimaryTouchWentDown()) {
            OnMovementStateExit();
            ChangeState(TutorialStates::Transit);
            _waitingBabyInteraction = true;
        }
        co_await eng::NextFrame();
    }
}

void TutorialOnboarding::OnMovementStateExit() {
    _waitingInput = false;
    // Rewinding before the kill puts the knob back at its resting place; a kill alone would leave
    // it mid-swing.
    _joystickLoop.Rewind();
    _joystickLoop.Kill();
    SetActive(movementTutObj, false);
    if (eng::CanvasGroup* g = staticBtnsCanvas.Get()) eng::DOFade(*g, 1.f, kFadeSeconds).SetUpdate(true);
    StepEvent(_earlyPromptIndex + kTouchStepOffset);
}

// Starts the day, then rings the bell and reveals the HUD. The static buttons' fade is already
// under way from OnMovementStateExit when their object is activated here.
void TutorialOnboarding::OnTransitStateEnter() {
    EventManager::Day::StartDay.RaiseIfHeard();
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::SchoolBell, kBellVolume);
    SetObjectActive(staticBtnsCanvas, true);
    SetActive(tasksCanvas, true);
    SetActive(cashIcon, true);
    if (Interactable_SingleDoor* d = door.Get()) {
        d->SetEnabled(true);
        d->Open();
    } else {
        // A missing door is only logged, and the hint below is still scheduled.
        eng::Log::Warning("TutorialOnboarding on '{}': no door to open", gameObject().name);
    }
    eng::Tween::DelayedCall(kHintDelay, [] {
        EventManager::Hints::ShowHint.RaiseIfHeard();
    }).SetTarget(*this);
}

void TutorialOnboarding::OnTutorialComplete() {
    // The classroom and the completion panel can both report it; the first one finishes the onboarding.
    if (_isTutorialCompleted) return;
    _isTutorialCompleted = true;
    // Saved right away, so the next launch's Awake reads 1 and skips the onboarding.
    eng::Preferences::SetInt(kDoneKey, 1);
    eng::Preferences::Save();
    ZelkCoreSDK::LogDesignEvent("Gameplay:Tutorial:Complete");
    if (Interactable_SingleDoor* d = door.Get()) d->Close();
}

// Called by the completion trigger. It only schedules the panel; the onboarding counts as
// unfinished until OnTutorialComplete runs.
void TutorialOnboarding::OnBabyDropPointInteraction() {
    Invoke(&TutorialOnboarding::ShowCompletePanel, kCompletePanelDelay);
}

void TutorialOnboarding::ShowCompletePanel() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::LevelComplete, 1.f);
    SetActive(tutorialCompletePanel, true);
    EventManager::UI::ShowInteractionUI.RaiseIfHeard();
    // Game time stays paused until the panel's button raises the matching resume.
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
}

void TutorialOnboarding::OnClickCloseTutorialCompletePanel() {
    StepEvent(_earlyPromptIndex + kPanelStepOffset);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    // Does nothing if completion was already reported elsewhere; the resume, shop button and panel
    // removal below still have to happen.
    OnTutorialComplete();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    SetActive(shopBtn, true);
    if (eng::SceneObject* panel = tutorialCompletePanel.Get()) eng::World::Current().Destroy(panel);
}

// Has no effect until the joystick stage has enabled the path.
void TutorialOnboarding::ShowPath() {
    if (linePathEnabled) SetActive(lineToPoint, true);
}

void TutorialOnboarding::HidePath() {
    SetActive(lineToPoint, false);
    // Forgetting the state means a ResumePath after this keeps the line hidden.
    pathState = false;
}

// Remembers whether the line was really visible, parents included, for ResumePath to restore. Pair
// each pause with a resume: a second pause in a row would record the line as hidden.
void TutorialOnboarding::PausePath() {
    const eng::SceneObject* line = lineToPoint.Get();
    pathState = line && line->activeInHierarchy();
    SetActive(lineToPoint, false);
}

void TutorialOnboarding::ResumePath() {
    SetActive(lineToPoint, pathState);
}

// Scene references and prompts are listed; run state such as currentState, linePathEnabled and
// pathState is not.
void TutorialOnboarding::Reflect(eng::FieldTable<TutorialOnboarding>& f) {
    f.Add("promptsData", &TutorialOnboarding::promptsData)
        .Add("tutorialUIParent", &TutorialOnboarding::tutorialUIParent)
        .Add("promptContainer", &TutorialOnboarding::promptContainer)
        .Add("promptImage", &TutorialOnboarding::promptImage)
        .Add("promptTxt", &TutorialOnboarding::promptTxt)
        .Add("nextPromptBtn", &TutorialOnboarding::nextPromptBtn)
        .Add("buttonTxt", &TutorialOnboarding::buttonTxt)
        .Add("keystorkeAudio", &TutorialOnboarding::keystorkeAudio)
        .Add("movementTutObj", &TutorialOnboarding::movementTutObj)
        .Add("joystickCanvas", &TutorialOnboarding::joystickCanvas)
        .Add("joystickHandle", &TutorialOnboarding::joystickHandle)
        .Add("lineToPoint", &TutorialOnboarding::lineToPoint)
        .Add("tasksCanvas", &TutorialOnboarding::tasksCanvas)
        .Add("staticBtnsCanvas", &TutorialOnboarding::staticBtnsCanvas)
        .Add("cashIcon", &TutorialOnboarding::cashIcon)
        .Add("shopBtn", &TutorialOnboarding::shopBtn)
        .Add("door", &TutorialOnboarding::door)
        .Add("tutorialCompletePanel", &TutorialOnboarding::tutorialCompletePanel)
        .Add("completeTutorialBtn", &TutorialOnboarding::completeTutorialBtn)
        .Add("targetParticle", &TutorialOnboarding::targetParticle);
}

}  // namespace game
