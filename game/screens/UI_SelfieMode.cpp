/*
 * Runs the selfie screen from the choice of pose to the scored picture. Awake builds the pose
 * buttons and plays the first pose; a press plays its pose at once or after a rewarded ad.
 * Capturing freezes the animation, flashes, hides the controls and renders the selfie camera into
 * a texture, after which the results count up likes, stars and a bar. Drags gather in a delta that
 * Update adds to and LateUpdate turns into model rotation. The saved tutorial flag decides whether
 * tutorial steps are logged and pointers shown, and closing the panel sets it.
 */
#include "game/screens/UI_SelfieMode.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/SelectableButton.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/player/SelfieMode.h"
#include "game/screens/UI_HUD.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

constexpr float kPointerDelay = 0.5f;
// The flash takes 0.25 seconds up to 0.9 and 0.25 back, which adds up to the 0.5-second capture
// delay.
constexpr float kFlashPeak = 0.9f, kFlashHalf = 0.25f;
constexpr float kCaptureDelay = 0.5f;
constexpr float kResultsDelay = 1.f;
constexpr float kCountSeconds = 1.5f;
constexpr float kFillSeconds = 1.5f;
constexpr float kDeltaDecay = 30.f;

void Design(const std::string& step) {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:SelfieMode:" + step);
}

// A null button shows no pointer, so callers pass the result of Get() unchecked.
void Point(eng::Button* button) {
    if (button) EventManager::TutorialOnboarding::ShowPointer.Raise(&button->transform());
}

void Sound(SoundEffect effect, float volume) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(effect, volume);
}

}  // namespace

// A missing flag reads as 0, so the tutorial counts as open until ClosePanel first stores 1.
bool UI_SelfieMode::TutorialDone() {
    return UserPrefs::GetValue(SelfieMode::SelfieTutorial, 0) == 1;
}

void UI_SelfieMode::Awake() {
    if (eng::Button* b = controls.captureBtn.Get())
        b->onClick.AddListener(this, &UI_SelfieMode::CaptureSelfie);
    if (eng::Button* b = controls.closeBtn.Get()) b->onClick.AddListener(this, &UI_SelfieMode::ClosePanel);
    if (eng::Button* b = results.resumeBtn.Get()) b->onClick.AddListener(this, &UI_SelfieMode::ClosePanel);
    if (eng::SceneObject* r = results.parent.Get()) r->SetActive(false);

    eng::Transform* list = controls.poseListParent.Get();
    for (const PoseData& pose : controls.allPoses) {
        eng::SceneObject* o = eng::Resources::Instantiate(controls.btnTemplate, list);
        SelectableButton* button = o ? o->GetComponent<SelectableButton>() : nullptr;
        if (!button) {
            eng::Log::Warning("UI_SelfieMode: pose button template '{}' has no SelectableButton",
                              controls.btnTemplate);
            continue;
        }
        controls.poseButtons.emplace_back(button);
        if (eng::Image* icon = button->icon.Get(); icon && !pose.icon.empty())
            icon->SetSprite(eng::Sprite::Load(pose.icon));
        button->SetRAd(pose.isRad);
        eng::Ref<UI_SelfieMode> self(this);
        eng::Ref<SelectableButton> ref(button);
        const SelfiePose type = pose.type;
        // The listener outlives this loop, so it keeps a copy of the pose type and references that
        // it tests on each press.
        button->AddListener([self, ref, type] {
            UI_SelfieMode* panel = self.Get();
            SelectableButton* b = ref.Get();
            if (panel && b) panel->OnClickPose(type, *b);
        });
    }
    if (!controls.poseButtons.empty())
        if (SelectableButton* first = controls.poseButtons.front().Get()) {
            // Goes through the same path as a press. PlayPose only deselects the other buttons, so
            // this one has to be selected separately.
            OnClickPose(controls.allPoses.front().type, *first);
            first->Select();
        }
    Design("Open");
    StartRoutine(PointFirstPose());
}

void UI_SelfieMode::Start() {
    // TurnModel writes absolute angles, so the yaw starts from the model's own; otherwise the
    // first turn would swing the model round to an unrelated angle.
    if (SelfieMode* mode = SelfieMode::Instance())
        if (eng::Transform* model = mode->player3d.Get()) m_HorizontalRot = model->localEulerAngles().y;
}

eng::Routine UI_SelfieMode::PointFirstPose() {
    co_await eng::RealSeconds(kPointerDelay);
    if (TutorialDone()) co_return;
    Design("Tutorial:Step1");
    // The first pose is already chosen by Awake, so the pointer goes to the second. With fewer
    // than two buttons the step is logged but nothing is pointed at.
    if (controls.poseButtons.size() > 1)
        if (SelectableButton* second = controls.poseButtons[1].Get()) Point(second->_btn.Get());
}

void UI_SelfieMode::OnClickPose(SelfiePose pose, SelectableButton& button) {
    if (button.isRad) {
        Design("Rewarded:Click");
        if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) {
            eng::Ref<UI_SelfieMode> self(this);
            eng::Ref<SelectableButton> ref(&button);
            ads->ShowRewardedVideo(
                [self, ref, pose] {
                    UI_SelfieMode* panel = self.Get();
                    SelectableButton* b = ref.Get();
                    if (!panel || !b) return;
                    Sound(SoundEffect::ItemUnlock, 1.f);
                    // The unlock lasts only as long as this panel's buttons: Awake marks new ones
                    // from the pose data again.
                    b->SetRAd(false);
                    panel->PlayPose(pose, *b);
                    Design("Rewarded:Claim");
                },
                nullptr, kPlacement);
        } else {
            eng::Log::Warning("UI_SelfieMode: no ads facade, rewarded ad \"{}\" not shown", kPlacement);
        }
    } else {
        PlayPose(pose, button);
    }
    // When set, the flag lets one choice pass without a tutorial step and then clears itself;
    // Awake's own choice is the first to get here. After that, until the tutorial is done, each
    // choice logs step 2 and points at the capture button.
    if (ignoreLogOnce) {
        ignoreLogOnce = false;
    } else if (!TutorialDone()) {
        Design("Tutorial:Step2");
        Point(controls.captureBtn.Get());
    }
}

void UI_SelfieMode::PlayPose(SelfiePose pose, SelectableButton& button) {
    for (auto& other : controls.poseButtons)
        if (SelectableButton* b = other.Get(); b && b != &button) b->DeSelect();
    if (SelfieMode* mode = SelfieMode::Instance()) mode->PlayPose(game::ToString(pose));
}

void UI_SelfieMode::CaptureSelfie() {
    // The flag is not cleared afterwards, so one panel takes one picture and further presses do
    // nothing.
    if (_captured) return;
    _captured = true;
    // Speed 0 holds the animation where it was at the press, since the picture is taken only after
    // the delay.
    if (SelfieMode* mode = SelfieMode::Instance()) mode->SetAnimatorSpeed(0.f);
    if (eng::Image* flash = controls.flash.Get()) {
        flash->gameObject().SetActive(true);
        eng::Ref<eng::Image> ref(flash);
        eng::DOFade(*flash, kFlashPeak, kFlashHalf).OnComplete([ref] {
            if (eng::Image* f = ref.Get()) eng::DOFade(*f, 0.f, kFlashHalf);
        });
    }
    Sound(SoundEffect::Camera, 1.f);
    StartRoutine(Capture());
}

eng::Routine UI_SelfieMode::Capture() {
    co_await eng::RealSeconds(kCaptureDelay);
    if (eng::SceneObject* c = controls.parent.Get()) c->SetActive(false);
    SelfieMode* mode = SelfieMode::Instance();
    eng::Camera* cam = mode ? mode->selfieCamera.Get() : nullptr;
    // One size serves the render target, the picture and the read rectangle, so they agree even if
    // the screen changes during the awaited frame.
    const int w = eng::Screen::width(), h = eng::Screen::height();
    if (cam) {
        // The renderer draws every enabled camera at the frame's end: aim this one at a target for
        // one frame, then read it back.
        std::shared_ptr<eng::RenderTexture> previousTarget = cam->targetTexture;
        tempCapture = std::make_shared<eng::RenderTexture>(w, h, 24);
        cam->targetTexture = tempCapture;
        co_await eng::NextFrame();
        eng::RenderTexture* previousActive = eng::RenderTexture::active();
        // ReadPixels copies from the active render target, so the capture must be made active
        // first; the earlier one is put back below.
        eng::RenderTexture::SetActive(tempCapture.get());
        // Replacing the shared picture lets the previous one go.
        _picture = std::make_shared<eng::Texture2D>(w, h, eng::TextureFormat::RGB24);
        _picture->ReadPixels({0.f, 0.f, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
        _picture->Apply();
        // The frame may have taken the service or its camera away.
        SelfieMode* after = SelfieMode::Instance();
        // Without this the camera would go on drawing into the capture instead of its former
        // target.
        if (eng::Camera* still = after ? after->selfieCamera.Get() : nullptr)
            still->targetTexture = previousTarget;
        eng::RenderTexture::SetActive(previousActive);
        if (eng::RawImage* img = results.selfieImg.Get()) img->texture = _picture;
    }
    // From here on everything also runs when there was no camera; only the picture is then missing
    // from the results.
    DisplayResults();
    Design("Capture");
    if (!TutorialDone()) Design("Tutorial:Step3");
    UserPrefs::SetValue(kRemainingSelfies,
                        UserPrefs::GetValue(kRemainingSelfies, UI_HUD::SelfiesPerRefill) - 1);
    // Raised after the count is written, so a listener that reads the pref gets the reduced
    // number.
    EventManager::UI::OnSelfieCapture.Raise();
}

void UI_SelfieMode::DisplayResults() {
    if (!TutorialDone()) EventManager::TutorialOnboarding::HidePointer.Raise();
    if (eng::SceneObject* r = results.parent.Get()) r->SetActive(true);
    // The + 1 brings kMaxLikes within reach, as the whole-number range leaves out its upper bound.
    // The score is kept in a member because CountResults uses it only after a wait.
    _score = SelfieScore::ForLikes(eng::Random::Range(SelfieScore::kMinLikes, SelfieScore::kMaxLikes + 1));
    StartRoutine(CountResults());
}

eng::Routine UI_SelfieMode::CountResults() {
    co_await eng::RealSeconds(kResultsDelay);
    FillBar(_score.fill);
    if (eng::Text* likes = results.likesCount.Get()) eng::DOCounter(*likes, 0, _score.likes, kCountSeconds);
    if (eng::Text* stars = results.starsCount.Get()) {
        eng::Ref<UI_SelfieMode> self(this);
        // Once the stars stop counting, an open tutorial points at the resume button, whose press
        // closes the panel and completes it.
        eng::DOCounter(*stars, 0, _score.stars, kCountSeconds).OnComplete([self] {
            if (UI_SelfieMode* panel = self.Get(); panel && !TutorialDone())
                Point(panel->results.resumeBtn.Get());
        });
    }
}

void UI_SelfieMode::FillBar(float value) {
    Sound(SoundEffect::Fill, 0.5f);
    // The cast drops the fraction, leaving the number of whole steps reached: were the step 0.25,
    // a fill of 0.6 would light 2 milestones.
    const int lit = static_cast<int>(value / SelfieScore::kMilestoneStep);
    auto light = [this, lit] {
        for (int i = 0; i < lit && i < static_cast<int>(results.milestones.size()); ++i)
            if (eng::SceneObject* m = results.milestones[static_cast<size_t>(i)].Get()) m->SetActive(true);
    };
    if (eng::Image* bar = results.fillbar.Get()) {
        eng::Ref<UI_SelfieMode> self(this);
        // SetUpdate(true) runs the fill on real time, so it moves even while game time is stopped.
        // The lambda "light" holds a bare this, so the panel reference is tested before each call.
        eng::DOFillAmount(*bar, value, kFillSeconds).SetUpdate(true).OnUpdate([self, light] {
            if (self.Get()) light();
        });
    }
    // Called outside the bar's branch, so the reached milestones light up even when no bar is
    // assigned.
    light();
}

void UI_SelfieMode::ClosePanel() {
    // Closing with either button finishes the tutorial, even if no picture was taken.
    if (!TutorialDone()) {
        Design("Tutorial:Complete");
        UserPrefs::SetValue(SelfieMode::SelfieTutorial, 1);
        EventManager::TutorialOnboarding::HidePointer.Raise();
    }
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::TakeSelfie, InteractionTarget::SelfieZone);
    Sound(SoundEffect::UI_Click, 1.f);
    if (SelfieMode* mode = SelfieMode::Instance()) mode->CloseSelfie();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_SelfieMode::OnDisable() {
    tempCapture.reset();
    if (eng::Button* b = controls.captureBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = controls.saveBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = controls.closeBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = results.resumeBtn.Get()) b->onClick.RemoveListeners(this);
    // Raised here and not in ClosePanel, so game time resumes however the panel goes away.
    EventManager::Game::ResumeTimeScale.Raise();
    Design("Close");
}

void UI_SelfieMode::Update() {
    // Added rather than assigned, so movement that has not yet faded carries over into this frame.
    delta += _touches.Feed(eng::Input::touches());
}

void UI_SelfieMode::LateUpdate() {
    TurnModel(eng::Time::deltaTime());
}

void UI_SelfieMode::TurnModel(float frameSeconds) {
    // With a delta.x of 10, the default sensitivity of 4.75 and a frame of 0.02 seconds, the yaw
    // grows by 0.95 degrees. Yaw has no limit, while pitch is held between kMinPitch and
    // kMaxPitch.
    m_HorizontalRot += delta.x * mainSensitivity.x * frameSeconds;
    m_VerticalRot =
        std::clamp(m_VerticalRot + delta.y * mainSensitivity.y * frameSeconds, kMinPitch, kMaxPitch);
    if (SelfieMode* mode = SelfieMode::Instance())
        if (eng::Transform* model = mode->player3d.Get())
            model->SetLocalEulerAngles({m_VerticalRot, m_HorizontalRot, 0.f});
    // Lets the turn run out smoothly after a drag: a 0.02-second frame removes 0.6 of the delta
    // and leaves 0.4. Frames of 1/30 second or longer clear it entirely, and the clamp keeps the
    // factor from going negative and reversing the turn.
    delta *= 1.f - std::clamp(frameSeconds * kDeltaDecay, 0.f, 1.f);
}

void PoseData::Reflect(eng::FieldTable<PoseData>& f) {
    f.Add("type", &PoseData::type, SelfiePose::Victory)
        .Add("icon", &PoseData::icon)
        .Add("isRad", &PoseData::isRad, false);
}

void SelfieControl::Reflect(eng::FieldTable<SelfieControl>& f) {
    // The list poseButtons is not among these fields: Awake fills it at run time.
    f.Add("btnTemplate", &SelfieControl::btnTemplate)
        .Add("parent", &SelfieControl::parent)
        .Add("captureBtn", &SelfieControl::captureBtn)
        .Add("saveBtn", &SelfieControl::saveBtn)
        .Add("closeBtn", &SelfieControl::closeBtn)
        .Add("flash", &SelfieControl::flash)
        .Add("poseListParent", &SelfieControl::poseListParent)
        .Add("allPoses", &SelfieControl::allPoses);
}

void SelfieResults::Reflect(eng::FieldTable<SelfieResults>& f) {
    f.Add("parent", &SelfieResults::parent)
        .Add("selfieImg", &SelfieResults::selfieImg)
        .Add("likesCount", &SelfieResults::likesCount)
        .Add("starsCount", &SelfieResults::starsCount)
        .Add("fillbar", &SelfieResults::fillbar)
        .Add("milestones", &SelfieResults::milestones)
        .Add("resumeBtn", &SelfieResults::resumeBtn);
}

void UI_SelfieMode::Reflect(eng::FieldTable<UI_SelfieMode>& f) {
    f.Add("controls", &UI_SelfieMode::controls)
        .Add("results", &UI_SelfieMode::results)
        .Add("mainSensitivity", &UI_SelfieMode::mainSensitivity, eng::Vector2{4.75f, 4.75f});
}

}  // namespace game
