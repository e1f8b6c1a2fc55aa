/*
 * Lets the player tap groceries into a basket and order them once enough are in. Opening pauses
 * game time and hides the cash display, banner and waypoints, and disabling brings them back.
 * Because of the pause, the idle clock and the tweens run on unscaled time. Select records each
 * item and reveals the complete button at the required count; Complete hands the list to
 * onComplete and closes. Meanwhile Update points an idle player to a next step.
 */
#include "game/household/UI_MobileShop.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr float kJumpPower = 60.f;
constexpr float kJumpSeconds = 0.25f;
constexpr float kPulseFrom = 0.7f;
constexpr float kPulseSeconds = 0.5f;
}  // namespace

void UI_MobileShop::Awake() {
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i] || !items[i]->btn)
            eng::Log::Warning("{}: items[{}] has no grocery button; it cannot be ordered", transform().Path(),
                              i);
}

void UI_MobileShop::OnEnable() {
    eng::WaypointIndicator::HideAll();
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
    EventManager::Game::PauseTimeScale.Raise();
    EventManager::UI::SetCashUI().Raise(false);
    // The lambda captures the index by value, so each button keeps its own slot. Empty slots are
    // skipped but still count, which keeps the indices in line with items.
    for (size_t i = 0; i < items.size(); ++i)
        if (ShopItem* item = items[i].Get())
            if (eng::Button* b = item->btn.Get()) b->onClick.AddListener(this, [this, i] { Select(i); });
    if (eng::Button* b = completeBtn.Get()) b->onClick.AddListener(this, &UI_MobileShop::Complete);
    // Opening counts as activity, so the first hint waits the full idle time.
    lastActivity = eng::Time::unscaledTime();
}

void UI_MobileShop::OnDisable() {
    for (const eng::Ref<ShopItem>& ref : items)
        if (ShopItem* item = ref.Get())
            if (eng::Button* b = item->btn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = completeBtn.Get()) b->onClick.RemoveListeners(this);
    // Reported before the resume, which goes ahead only with no panel open.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    EventManager::Game::ResumeTimeScale.Raise();
    EventManager::UI::SetCashUI().Raise(true);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
    eng::WaypointIndicator::ShowAll();
}

void UI_MobileShop::Update() {
    const float now = eng::Time::unscaledTime();
    // Hints and selections both restart this clock, so a player who stays idle gets hints spaced
    // by at least kIdleHintSeconds.
    if (_completed || now - lastActivity <= kIdleHintSeconds) return;
    if (purchasedCount() < kItemsToBuy) {
        // A drawn item already in the basket waits for the next frame's draw.
        if (items.empty()) return;
        ShopItem* item =
            items[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(items.size())))].Get();
        if (!item || item->purchsed) return;
        Hint(item->transform());
    } else if (eng::Button* b = completeBtn.Get()) {
        Hint(b->transform());
    }
}

void UI_MobileShop::Hint(eng::Transform& target) {
    // A pulse still running on this target would fight the new one over the scale.
    eng::Tween::Kill(target);
    target.SetLocalScale(eng::Vector3{kPulseFrom});
    // SetUpdate(true) keeps the pulse moving while the time scale is paused, and SetTarget lets
    // Kill find it later.
    eng::DOScale(target, 1.f, kPulseSeconds).SetUpdate(true).SetTarget(target);
    EventManager::TutorialOnboarding::ShowPointer.Raise(&target);
    lastActivity = eng::Time::unscaledTime();
}

void UI_MobileShop::Select(size_t index) {
    if (index >= items.size() || _completed) return;
    ShopItem* item = items[index].Get();
    // An item enters the purchased list once at most; its flag stops a repeated selection.
    if (!item || item->purchsed) return;
    eng::Transform& t = item->transform();
    if (eng::Transform* into = basket.Get()) {
        eng::Tween::Kill(t);
        // A hint pulse may have been killed half-way, say at scale 0.8, so full size is restored
        // before the jump.
        t.SetLocalScale(eng::Vector3{1.f});
        // Reparenting comes before the jump, so that its end at local zero is the basket's origin.
        t.SetParent(into, true);
        eng::DOLocalJump(t, eng::Vector3{0.f}, kJumpPower, 1, kJumpSeconds).SetUpdate(true).SetTarget(t);
    }
    if (eng::Button* b = item->btn.Get()) b->SetInteractable(false);
    item->purchsed = true;
    purchased.push_back(item);
    ShowCount();
    lastActivity = eng::Time::unscaledTime();
    EventManager::TutorialOnboarding::HidePointer.Raise();
    // Each selection adds exactly one item, so equality catches the moment the count is reached.
    // Later selections are still accepted until Complete runs.
    if (purchasedCount() == kItemsToBuy)
        if (eng::Button* b = completeBtn.Get()) b->gameObject().SetActive(true);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Purchase, 1.f);
}

void UI_MobileShop::Complete() {
    if (_completed || purchasedCount() < kItemsToBuy) return;
    // Set before the callback, so a second press, a late selection or an idle hint finds the order
    // closed.
    _completed = true;
    EventManager::TutorialOnboarding::HidePointer.Raise();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Doorbell, 1.f);
    // Taken first: the callback may open or close other panels.
    auto done = std::move(onComplete);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
    onComplete = nullptr;
    if (done) done(purchased);
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_MobileShop::ShowCount() {
    if (eng::Text* t = purchaseCount.Get()) t->SetText(eng::Format("{}/{}", purchasedCount(), kItemsToBuy));
}

void UI_MobileShop::Reflect(eng::FieldTable<UI_MobileShop>& f) {
    f.Add("items", &UI_MobileShop::items)
        .Add("basket", &UI_MobileShop::basket)
        .Add("completeBtn", &UI_MobileShop::completeBtn)
        .Add("purchaseCount", &UI_MobileShop::purchaseCount);
}

}  // namespace game
