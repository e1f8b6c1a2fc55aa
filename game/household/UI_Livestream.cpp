/*
 * Simulates a livestream audience and drives the streamer's poses until the end button is pressed.
 * Init binds the ring light, resets the counters and starts a repeating step that adds viewers and
 * tries to add one comment. Poses reach the light as state names chosen by a running index. Once
 * _ended is set, both button handlers and a late video reward do nothing.
 */
#include "game/household/UI_Livestream.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/household/InteractableRingLight.h"
#include "game/household/UserComment.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void UI_Livestream::OnEnable() {
    if (eng::Button* b = _endStreamButton.Get())
        b->onClick.AddListener(this, &UI_Livestream::OnClick_EndStream);
    if (eng::Button* b = _switchPoseButton.Get())
        b->onClick.AddListener(this, &UI_Livestream::OnClick_SwitchPose);
}

void UI_Livestream::OnDisable() {
    if (eng::Button* b = _endStreamButton.Get()) b->onClick.RemoveAllListeners();
    if (eng::Button* b = _switchPoseButton.Get()) b->onClick.RemoveAllListeners();
    // Invokes outlive a disable, so the audience is stopped by hand.
    CancelInvoke(&UI_Livestream::IncrementViewers);
}

// Only warns. Without poses ApplyPose returns early, without comments AddComment does, and without
// avatars a comment gets an empty sprite name.
void UI_Livestream::ReportEmptyLists() const {
    const std::pair<const char*, size_t> lists[] = {{"_animationStates", _animationStates.size()},
                                                    {"_dps", _dps.size()},
                                                    {"_comments", _comments.size()}};
    for (const auto& [field, size] : lists)
        if (size == 0)
            eng::Log::Warning("{}: UI_Livestream.{} is empty; what needs it is skipped", transform().Path(),
                              field);
}

void UI_Livestream::Init(InteractableRingLight* ringLight) {
    ReportEmptyLists();
    _commentIndex = 0;
    _viewerCount = 0;
    _switchPoseCount = 0;
    _ended = false;
    // Range leaves out its upper bound, so the draw is a valid index; an empty list skips the
    // draw.
    _animationIndex =
        _animationStates.empty() ? 0 : eng::Random::Range(0, static_cast<int>(_animationStates.size()));
    if (eng::SceneObject* badge = _switchPoseAdIcon.Get()) badge->SetActive(false);
    // Has to be set before ApplyPose below, which returns without a light.
    _ringLight = eng::Ref<InteractableRingLight>(ringLight);
    if (eng::Text* text = _viewerCountText.Get()) text->SetText("0");
    ApplyPose(_animationIndex);
    _viewersPeriod = eng::Random::Range(kMinViewersPeriod, kMaxViewersPeriod);
    // Stops the timer of an earlier Init, so a second call does not leave two audiences running.
    CancelInvoke(&UI_Livestream::IncrementViewers);
    // The period is drawn once per Init and stays fixed: with 4 seconds, the steps come at 3, 7
    // and 11 seconds.
    InvokeRepeating(&UI_Livestream::IncrementViewers, kFirstViewersSeconds, _viewersPeriod);
}

void UI_Livestream::ApplyPose(int index) {
    if (_animationStates.empty()) return;
    InteractableRingLight* light = _ringLight.Get();
    if (!light) return;
    // The index keeps growing and is wrapped only here: with 4 states, index 5 applies state 1.
    std::string state = _animationStates[static_cast<size_t>(index) % _animationStates.size()];
    light->SwitchPose(state);
}

void UI_Livestream::IncrementViewers() {
    // The added 1 makes kMaxNewViewers itself reachable, so 0 to 6 viewers join; the count never
    // falls during a stream.
    _viewerCount += eng::Random::Range(0, kMaxNewViewers + 1);
    if (eng::Text* text = _viewerCountText.Get()) text->SetText(std::to_string(_viewerCount));
    AddComment();
}

void UI_Livestream::AddComment() {
    if (_comments.empty()) return;
    eng::SceneObject* line = eng::Resources::Instantiate(_commentPrefab.name, _commentsContainer.Get());
    UserComment* comment = line ? line->GetComponent<UserComment>() : nullptr;
    if (!comment) {
        eng::Log::Warning("{}: the comment template \"{}\" has no UserComment; no comment is shown",
                          transform().Path(), _commentPrefab.name);
        // A line that cannot show a comment is removed from the container. The index has not moved
        // yet, so the next step tries the same comment again.
        if (line) world().Destroy(line);
        return;
    }
    // One index walks both lists, each wrapped by its own length: with 3 avatars and 5 comments,
    // index 4 pairs avatar 1 with comment 4.
    const auto at = static_cast<size_t>(_commentIndex);
    comment->Init(_dps.empty() ? std::string{} : _dps[at % _dps.size()], _comments[at % _comments.size()]);
    ++_commentIndex;
    if (eng::ParticleImage* emoji = _emojiParticles.Get()) emoji->Emit(1);
}

void UI_Livestream::OnClick_SwitchPose() {
    if (_ended) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:Livestream:SwitchPose:Click");
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // With the default of 2, the first three presses find counts 0, 1 and 2 and are free. The
    // third raises the count to 3 and shows the badge, so the fourth press takes this branch.
    if (_switchPoseCount > freePoseSwitches) {
        // Each paid switch needs its own video; the count stays where it is.
        if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) {
            // The reward can arrive after the panel is gone, so the callback holds a Ref and looks
            // the panel up again instead of capturing this.
            eng::Ref<UI_Livestream> self(this);
            ads->ShowRewardedVideo(
                [self] {
                    if (UI_Livestream* panel = self.Get(); panel && !panel->_ended) panel->SwitchPose();
                },
                nullptr, kPosePlacement);
        } else {
            eng::Log::Warning("UI_Livestream: no ads facade, rewarded ad \"{}\" not shown", kPosePlacement);
        }
        // Also reached when no ads are available: the pose then stays as it is.
        return;
    }
    SwitchPose();
    ++_switchPoseCount;
    if (_switchPoseCount > freePoseSwitches)
        if (eng::SceneObject* badge = _switchPoseAdIcon.Get()) badge->SetActive(true);
}

// The opening pose was applied without moving on, so the first switch shows it once more.
void UI_Livestream::SwitchPose() {
    // Applies first and advances after: opening at index 2 of 4 states, successive switches apply
    // 2, 3, 0 and 1.
    ApplyPose(_animationIndex);
    ++_animationIndex;
}

void UI_Livestream::OnClick_EndStream() {
    if (_ended) return;
    // Set before anything is reported, so a second press or a reward arriving during the close is
    // ignored.
    _ended = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:Livestream:End:Click");
    CancelInvoke(&UI_Livestream::IncrementViewers);
    // Copied to a local so that reaching the light does not depend on the member once the close
    // has been reported.
    eng::Ref<InteractableRingLight> light = _ringLight;
    // The close is reported before the light hands the view back.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) panel->ReportClose();
    if (InteractableRingLight* l = light.Get()) l->EndLivestream();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // The close was already reported above; UIPanel reports it once, so this only takes the panel
    // away.
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_Livestream::Reflect(eng::FieldTable<UI_Livestream>& f) {
    f.Add("freePoseSwitches", &UI_Livestream::freePoseSwitches, 2)
        .Add("_viewerCountText", &UI_Livestream::_viewerCountText)
        .Add("_endStreamButton", &UI_Livestream::_endStreamButton)
        .Add("_switchPoseButton", &UI_Livestream::_switchPoseButton)
        .Add("_switchPoseAdIcon", &UI_Livestream::_switchPoseAdIcon)
        .Add("_emojiParticles", &UI_Livestream::_emojiParticles)
        .Add("_commentPrefab", &UI_Livestream::_commentPrefab)
        .Add("_commentsContainer", &UI_Livestream::_commentsContainer)
        .Add("_dps", &UI_Livestream::_dps)
        .Add("_comments", &UI_Livestream::_comments)
        .Add("_animationStates", &UI_Livestream::_animationStates);
}

}  // namespace game
