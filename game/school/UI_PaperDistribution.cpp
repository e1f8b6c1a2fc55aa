/*
 * Turns swipes into throws, then runs the writing time. A press stores its position; the release
 * compares the travel with the screen size, casts a ray through the release point and raises the
 * swipe event with the world point it hit. StartTest swaps the header for the bar and, when the
 * time is up, enables the close button. Its click rings the bell and raises the finish event, but
 * removing the panel is left to Close.
 */
#include "game/school/UI_PaperDistribution.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/school/PaperDistribution.h"

namespace game {

namespace {
constexpr float kCloseTextSeconds = 0.25f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

// Each axis is divided by its own size, so the same travel counts for more along the shorter side.
// On a 1000 by 2000 panel, 90 across and 240 along give (0.09, 0.12), length 0.15, which passes a
// threshold of 0.1; 60 across alone gives 0.06 and does not.
bool UI_PaperDistribution::IsSwipe(eng::Vector2 down, eng::Vector2 up, eng::Vector2 size, float threshold) {
    // A panel without area would mean a division by zero, so nothing counts as a swipe on it.
    if (size.x <= 0.f || size.y <= 0.f) return false;
    const float dx = std::clamp((up.x - down.x) / size.x, -1.f, 1.f);
    const float dy = std::clamp((up.y - down.y) / size.y, -1.f, 1.f);
    return glm::length(eng::Vector2{dx, dy}) >= threshold;
}

void UI_PaperDistribution::OnEnable() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_PaperDistribution::FinishTest);
}

void UI_PaperDistribution::OnDisable() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
}

eng::Vector2 UI_PaperDistribution::PanelSize() const {
    // The panel covers the screen, and pointer positions are screen pixels.
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

void UI_PaperDistribution::OnPointerDown(eng::PointerEventData& e) {
    downPos = e.position;
}

void UI_PaperDistribution::OnPointerUp(eng::PointerEventData& e) {
    ReleaseAt(e.position);
}

void UI_PaperDistribution::ReleaseAt(eng::Vector2 screen) {
    // A plain tap hardly travels and ends here, so it throws nothing.
    if (!IsSwipe(downPos, screen, PanelSize(), minThreshold)) return;
    eng::Camera* view = cam.Get();
    if (!view) return;
    eng::RaycastHit hit;
    // Set before the cast, so it is true even when the ray hits nothing; lastHit then keeps the
    // previous hit.
    hasRay = true;
    if (!eng::Physics::Raycast(view->ScreenPointToRay({screen, 0.f}), hit, kRayLength)) return;
    lastHit = hit.point;
    PaperDistribution::OnSwipe.Raise(hit.point);
}

void UI_PaperDistribution::ShowEmoji() {
    Show(tutorial, false);
    if (eng::ParticleSystem* p = happyFace.Get()) p->Play();
}

void UI_PaperDistribution::StartTest(float duration, std::function<void()> onComplete) {
    Show(header, false);
    Show(fillBar, true);
    eng::Ref<UI_PaperDistribution> self = this;
    // Both ways of timing below end in this one callback. If the panel is destroyed while the time
    // runs, it returns early and onComplete is not called either.
    auto done = [self, onComplete] {
        if (!self) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::SoftImpact);
        if (eng::Button* b = self->closeBtn.Get()) {
            b->SetInteractable(true);
            EventManager::TutorialOnboarding::ShowPointer.Raise(&b->transform());
        }
        Show(self->timer, false);
        if (eng::Transform* t = self->closeTxt.Get()) eng::DOScale(*t, 1.f, kCloseTextSeconds).SetTarget(*t);
        if (eng::ParticleSystem* p = self->stars.Get()) p->Play();
        if (onComplete) onComplete();
    };
    // The fill tween doubles as the clock, so the bar is full exactly when the test ends.
    if (eng::Image* f = fill.Get()) {
        f->SetFillAmount(0.f);
        eng::DOFillAmount(*f, 1.f, duration).SetTarget(*f).OnComplete(done);
    } else {
        // Without a fill image a plain delay of the same length keeps the test from hanging.
        eng::Tween::DelayedCall(duration, done, false).SetTarget(*this);
    }
}

void UI_PaperDistribution::FinishTest() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::SchoolBell, 1.f);
    // Disabled before the finish event goes out, so a second click cannot end the test twice.
    if (eng::Button* b = closeBtn.Get()) b->SetInteractable(false);
    PaperDistribution::FinishTest.Raise();
    EventManager::TutorialOnboarding::HidePointer.Raise();
}

void UI_PaperDistribution::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_PaperDistribution::Reflect(eng::FieldTable<UI_PaperDistribution>& f) {
    f.Add("header", &UI_PaperDistribution::header)
        .Add("tutorial", &UI_PaperDistribution::tutorial)
        .Add("fillBar", &UI_PaperDistribution::fillBar)
        .Add("timer", &UI_PaperDistribution::timer)
        .Add("happyFace", &UI_PaperDistribution::happyFace)
        .Add("stars", &UI_PaperDistribution::stars)
        .Add("fill", &UI_PaperDistribution::fill)
        .Add("closeBtn", &UI_PaperDistribution::closeBtn)
        .Add("closeTxt", &UI_PaperDistribution::closeTxt)
        .Add("minThreshold", &UI_PaperDistribution::minThreshold, 0.1f);
}

}  // namespace game
