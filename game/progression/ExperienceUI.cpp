/*
 * Draws level and progress on the HUD bar and leads the player to the experience road.
 * ExperienceController calls UpdateProgress with new values; a stored pending-reward flag decides
 * whether the badge is switched on, and a level-up with the tutorial key unset starts the
 * tutorial. StartXpTutorial shuts off popups, waypoints and input and lifts the bar above an
 * overlay. OpenUI, run by a press on the panel button, undoes this, clears the flag and opens the
 * panel, so the two methods must stay in step.
 */
#include "game/progression/ExperienceUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/ExperienceController.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
constexpr float kFlySeconds = 0.6f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.2f;
constexpr int kTutorialSortingOrder = 1;

bool OnboardingAnsweredUnfinished() {
    // An empty answer is not equal to false, so it does not count as unfinished.
    return EventManager::TutorialOnboarding::IsTutorialCompleted.Raise() == std::optional<bool>(false);
}
}  // namespace

void ExperienceUI::OnEnable() {
    if (eng::Button* b = panelButton.Get()) b->onPointerDown.AddListener(this, &ExperienceUI::OpenUI);
}

void ExperienceUI::OnDisable() {
    if (eng::Button* b = panelButton.Get()) b->onPointerDown.RemoveListener(this, &ExperienceUI::OpenUI);
}

void ExperienceUI::UpdateProgress(int levelNum, int current, int total, bool levelUp) {
    if (eng::Image* fill = fillBar.Get()) {
        // A requirement of 0 or less counts as already met rather than dividing by it.
        const float target =
            total > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.f, 1.f) : 1.f;
        // One fill animation at a time: a new amount replaces the one still on its way.
        _fillTween.Kill();
        // A lower target, as after a level-up, is set at once so the bar does not run backwards:
        // from full to 15 of 150 it jumps straight to 0.1.
        if (fill->fillAmount() > target) fill->SetFillAmount(target);
        // Speed-based, so the time depends on the distance: 0.2 to 0.5 takes 3 s at 0.1 per
        // second.
        _fillTween = eng::DOFillAmount(*fill, target, kFillSpeed).SetSpeedBased(true);
    }
    // The flag stays in the prefs until OpenUI clears it, so a later update without a level-up
    // still shows the badge, while the tutorial needs the level-up itself.
    if (UserPrefs::GetValue(ExperienceController::PendingRewardKey, false)) {
        if (eng::SceneObject* badge = newReward.Get()) badge->SetActive(true);
        if (levelUp && !UserPrefs::GetValue(ExperienceController::TutorialKey, false)) StartXpTutorial();
    }
    if (eng::Text* t = levelText.Get()) t->SetText(std::to_string(levelNum));
    // A gain past the requirement shows as full until the level-up follows: 130 of 125 reads
    // 125/125.
    if (eng::Text* t = progressText.Get())
        t->SetText(std::to_string(std::min(current, total)) + "/" + std::to_string(total));
}

void ExperienceUI::PlayCollectionEffect() {
    eng::ParticleImage* particles = _particles.Get();
    eng::Transform* star = _starTransform.Get();
    if (!particles || !star) return;
    // The last flight left the particles at the star, so each one starts again from the local
    // origin.
    particles->transform().SetLocalPosition({0.f, 0.f, 0.f});
    particles->Play();
    eng::Ref<ExperienceUI> self(this);
    eng::DOMove(particles->transform(), star->position(), kFlySeconds).SetUpdate(true).OnComplete([self] {
        ExperienceUI* ui = self.Get();
        if (!ui) return;
        if (eng::ParticleSystem* glow = ui->_glowParticle.Get()) glow->Play();
        eng::Transform* s = ui->_starTransform.Get();
        // A second burst landing mid-pulse does not start another, so two tweens do not compete
        // for the star's scale.
        if (!s || ui->_starPulse.IsActive()) return;
        s->SetLocalScale({1.f, 1.f, 1.f});
        ui->_starPulse =
            eng::DOScale(*s, kPulseScale, kPulseSeconds).SetLoops(2, eng::LoopType::Yoyo).SetUpdate(true);
    });
}

void ExperienceUI::ResetProgress() {
    if (eng::Image* fill = fillBar.Get()) fill->SetFillAmount(0.f);
}

bool ExperienceUI::HeldBack() {
    return UIManager::IsUIOpen() || GameManager::isDayCompleted || OnboardingAnsweredUnfinished();
}

void ExperienceUI::StartXpTutorial() {
    // With popups already disabled the tutorial does not start: it uses the same switch, and
    // OpenUI would turn them back on.
    if (HeldBack() || PopUpManager::PopUpDisabled()) return;
    if (eng::SceneObject* o = overlay.Get()) o->SetActive(true);
    PopUpManager::SetPopUpDisabled(true);
    eng::WaypointIndicator::HideAll();
    EventManager::InputEvents::DisableInput.RaiseIfHeard();
    // Only the bar stays tappable: it draws above the overlay with its own touch receiver.
    if (eng::SceneObject* bar = xpBar.Get()) {
        eng::Canvas* canvas = bar->GetComponent<eng::Canvas>();
        if (!canvas) canvas = bar->AddComponent<eng::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kTutorialSortingOrder;
        if (!bar->GetComponent<eng::GraphicRaycaster>()) bar->AddComponent<eng::GraphicRaycaster>();
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Tutorial:Start");
    if (eng::Image* fill = fillBar.Get())
        EventManager::TutorialOnboarding::ShowPointer.RaiseIfHeard(&fill->transform());
}

void ExperienceUI::OpenUI() {
    // Checked before anything changes, so a refused press keeps the badge and the pending flag.
    if (HeldBack()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    UserPrefs::SetValue(ExperienceController::PendingRewardKey, false);
    if (eng::SceneObject* badge = newReward.Get()) badge->SetActive(false);
    if (eng::SceneObject* o = overlay.Get()) o->SetActive(false);
    // The tutorial key is set here rather than at the start, so a tutorial cut short by a restart
    // can begin again at a later level-up.
    if (!UserPrefs::GetValue(ExperienceController::TutorialKey, false)) {
        PopUpManager::SetPopUpDisabled(false);
        eng::WaypointIndicator::ShowAll();
        EventManager::TutorialOnboarding::HidePointer.RaiseIfHeard();
        EventManager::InputEvents::EnableInput.RaiseIfHeard();
        if (eng::SceneObject* bar = xpBar.Get()) {
            // Removed in the reverse of the order they were added: the touch receiver first, then
            // the canvas.
            if (auto* r = bar->GetComponent<eng::GraphicRaycaster>()) eng::World::Current().Destroy(r);
            if (auto* c = bar->GetComponent<eng::Canvas>()) eng::World::Current().Destroy(c);
        }
        UserPrefs::SetValue(ExperienceController::TutorialKey, true);
        ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Tutorial:End");
    }
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_XpRoad, CanvasType::ScreenSpace);
}

void ExperienceUI::Reflect(eng::FieldTable<ExperienceUI>& f) {
    f.Add("fillBar", &ExperienceUI::fillBar)
        .Add("progressText", &ExperienceUI::progressText)
        .Add("levelText", &ExperienceUI::levelText)
        .Add("panelButton", &ExperienceUI::panelButton)
        .Add("_particles", &ExperienceUI::_particles)
        .Add("_starTransform", &ExperienceUI::_starTransform)
        .Add("_glowParticle", &ExperienceUI::_glowParticle)
        .Add("xpBar", &ExperienceUI::xpBar)
        .Add("newReward", &ExperienceUI::newReward)
        .Add("overlay", &ExperienceUI::overlay);
}

}  // namespace game
