/*
 * Drives a reward track from start to finish. It turns the level table into cumulative experience
 * targets, creates one entry per reward and then animates the bars from zero to the player's
 * present experience. A single routine does the animating: it takes a snapshot through event
 * queries, moves the bars frame by frame and unlocks each entry whose target it passes. Game time
 * is paused while the panel is up, so the routine runs on unscaled time. A claimed video adds
 * experience and restarts the routine. Enabling and disabling mirror each other, but the time
 * scale is resumed by the close click.
 */
#include "game/rewards/UI_XpRoad.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceData.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/UI_Customization.h"
#include "game/rewards/XpRewardData.h"
#include "game/rewards/XpRewardItem.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Taken off the scroll goal, so the bar settles 5% of its range before the computed position.
constexpr float kScrollLead = 0.05f;

// Linear search in which the first entry for a level wins. An empty result means the level is
// absent, which Init treats as an error; a level that costs 0 is a valid answer.
std::optional<int> LevelXp(const ExperienceData& table, int level) {
    for (const LevelExperience& l : table.levelPerXP)
        if (l.level == level) return l.xp;
    return std::nullopt;
}
}  // namespace

void UI_XpRoad::OnEnable() {
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    BindButtons(true);
    EventManager::UI::SetCashUI().RaiseIfHeard(false);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
}

// Init appends to allItems without clearing it, so running it a second time on the same panel
// would double the entries.
void UI_XpRoad::Start() {
    Init();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Open");
}

void UI_XpRoad::OnDisable() {
    // Leaving in mid-fill would otherwise keep isFilling() true, because the routine clears the
    // flag only at the end of a pass.
    _filling = false;
    eng::WaypointIndicator::ShowAll();
    BindButtons(false);
    EventManager::UI::SetCashUI().RaiseIfHeard(true);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
}

// Adding and removing walk the same table, so a button added here is released with the same object
// and method. Close and home share one handler, and a button that isn't assigned is skipped.
void UI_XpRoad::BindButtons(bool bind) {
    for (auto [button, method] :
         {std::pair{&xpRewardBtn, &UI_XpRoad::OnRewardedClick},
          std::pair{&closeBtn, &UI_XpRoad::OnClickClose}, std::pair{&homeBtn, &UI_XpRoad::OnClickClose}}) {
        eng::Button* b = button->Get();
        if (!b) continue;
        if (bind)
            b->onClick.AddListener(this, method);
        else
            b->onClick.RemoveListener(this, method);
    }
}

// Works in two phases: every target is computed before the first entry is created, so a gap in the
// level table leaves the road empty, not half built.
void UI_XpRoad::Init() {
    const std::vector<XpRewardData>* list = rewards ? &rewards->rewardsList : nullptr;
    if (!data || !list || list->empty()) {
        eng::Log::Error("{}: the road has no experience table or no rewards; it stays empty",
                        gameObject().name);
        return;
    }
    std::vector<int> targets;
    int running = 0;
    for (int level = 1; level <= static_cast<int>(list->size()); ++level) {
        const std::optional<int> xp = LevelXp(*data, level);
        if (!xp) {
            eng::Log::Error("{}: levelPerXP has no level {} for reward {}; the road stays empty",
                            data->assetPath().empty() ? std::string("ExperienceData") : data->assetPath(),
                            level, level);
            return;
        }
        // Targets are totals since level 1, not costs per level: levels costing 100, 150 and 200
        // give 100, 250 and 450.
        running += *xp;
        targets.push_back(running);
    }
    eng::Transform* parent = itemsParent.Get();
    for (size_t i = 0; i < list->size(); ++i) {
        const XpRewardData& reward = (*list)[i];
        eng::SceneObject* o = eng::Resources::Instantiate(rewardPrefab, parent);
        XpRewardItem* entry = o ? o->GetComponent<XpRewardItem>() : nullptr;
        if (!entry) {
            eng::Log::Error("{}: reward template '{}' has no XpRewardItem", gameObject().name, rewardPrefab);
            if (o) eng::World::Current().Destroy(o);
            continue;
        }
        // Indexed by reward, not by the number of entries built, so a template that failed above
        // doesn't shift the targets of the rewards after it.
        entry->Init(reward.data, reward.title, targets[i]);
        if (eng::Button* b = entry->btn.Get()) {
            // The listener owns its copy of the reward, so a click doesn't depend on the rewards
            // list staying unchanged. Registering it under this lets OnClickClose remove it
            // without keeping a handle.
            XpRewardData copy = reward;
            b->onClick.AddListener(this, [this, copy] { OnRewardClick(copy); });
        }
        allItems.emplace_back(entry);
    }
    // Fill starts from whatever the widgets show and UpdateRoadFill refuses to go down, so all
    // three must be at zero before the first run.
    if (eng::Image* f = lvlFill.Get()) f->SetFillAmount(0.f);
    if (eng::Image* f = roadFill.Get()) f->SetFillAmount(0.f);
    if (eng::Scrollbar* s = scroll.Get()) s->SetValue(0.f);
    StartFill(1.f);
}

// With targets 100, 250 and 450, x = 175 has one whole segment below it and is 75/150 into the
// next, giving (1 + 0.5) / 3 = 0.5. Segments are equally wide on the bar, however much experience
// each one takes.
std::optional<float> UI_XpRoad::RoadFillFor(int x, const std::vector<int>& targets) {
    if (targets.empty() || x > targets.back()) return std::nullopt;
    int below = 0;
    int start = 0;
    for (int end : targets) {
        // Strictly less, so reaching a target completes its segment: x = 100 in the example gives
        // 1/3 with nothing inside the second segment.
        if (x < end) {
            const float inside =
                end > start ? static_cast<float>(x - start) / static_cast<float>(end - start) : 0.f;
            return (static_cast<float>(below) + inside) / static_cast<float>(targets.size());
        }
        ++below;
        start = end;
    }
    // Only x equal to the last target gets here, since larger values were turned away at the top.
    return 1.f;
}

// Takes its targets from the entries that still exist, so the segment count follows the live
// entries and not the rewards list. An empty answer leaves the bar as it is.
void UI_XpRoad::UpdateRoadFill(int x) {
    std::vector<int> targets;
    for (const eng::Ref<XpRewardItem>& ref : allItems)
        if (XpRewardItem* entry = ref.Get()) targets.push_back(entry->targetXp);
    const std::optional<float> fill = RoadFillFor(x, targets);
    eng::Image* road = roadFill.Get();
    if (!fill || !road) return;
    const float value = std::clamp(*fill, 0.f, 1.f);
    // Each pass of Fill counts up from zero again; without this test the bar would drop back at
    // the start of every rerun.
    if (value > road->fillAmount()) road->SetFillAmount(value);
}

UI_XpRoad::Reading UI_XpRoad::Read() {
    // A query nobody answers counts as 1, so an unanswered target never divides by zero.
    return {EventManager::Experience::GetTotalXP.Raise().value_or(1),
            EventManager::Experience::GetCurrentLvl.Raise().value_or(1),
            EventManager::Experience::GetCurrentXP.Raise().value_or(1),
            EventManager::Experience::GetTargetXP.Raise().value_or(1)};
}

void UI_XpRoad::SetRewardButton(bool interactable) {
    if (eng::Button* b = xpRewardBtn.Get()) b->SetInteractable(interactable);
}

// The earlier routine is stopped first, since two running at once would both write the bars and
// walk the same entries. This also ends a routine that is waiting on a full level.
void UI_XpRoad::StartFill(float speed) {
    if (_fill) StopRoutine(_fill);
    _filling = true;
    _fill = StartRoutine(Fill(speed));
}

// The outer loop makes one pass per snapshot and the inner loop one step per frame. The speed
// changes along the way: the first grant slows the rest of the pass, and a new pass returns to 1.
eng::Routine UI_XpRoad::Fill(float speed) {
    for (;;) {
        SetRewardButton(false);
        const Reading shown = Read();
        const int lastTarget =
            allItems.empty() || !allItems.back().Get() ? 0 : allItems.back().Get()->targetXp;
        // Capped because RoadFillFor gives no answer beyond the last target: with a last target of
        // 450 and a total of 600, the pass ends at 450 and the bar at 1.
        const int total = std::min(shown.total, lastTarget);
        // A target of zero or less counts as a full level, and experience beyond the target is cut
        // to 1.
        const float progress =
            shown.target > 0
                ? std::min(static_cast<float>(shown.current) / static_cast<float>(shown.target), 1.f)
                : 1.f;
        const float entries = static_cast<float>(std::max<size_t>(allItems.size(), 1));
        // Finished levels plus the share of the present one, over the number of entries: level 3
        // at half with 10 entries gives 2.5 / 10 = 0.25, less the lead 0.2. Level 1 at its start
        // would be negative and is clamped to 0.
        const float scrollGoal =
            std::clamp((progress + static_cast<float>(shown.level) - 1.f) / entries - kScrollLead, 0.f, 1.f);
        const float startScroll = scroll.Get() ? scroll.Get()->value() : 0.f;
        const float startFill = lvlFill.Get() ? lvlFill.Get()->fillAmount() : 0.f;
        if (eng::Text* t = xpLvlTxt.Get()) t->SetText(std::to_string(shown.level));
        if (eng::Text* t = xpFillTxt.Get())
            t->SetText(std::to_string(shown.current) + "/" + std::to_string(shown.target));
        float transition = 0.f;
        do {
            transition += eng::Time::unscaledDeltaTime() * speed;
            // Snaps the last step, including an overshoot such as 1.02, to exactly 1, so the bars
            // land on their goals and the loop ends.
            if (1.f - transition < 0.001f) transition = 1.f;
            if (eng::Image* f = lvlFill.Get())
                f->SetFillAmount(startFill + transition * (progress - startFill));
            if (eng::Scrollbar* s = scroll.Get())
                s->SetValue(startScroll + transition * (scrollGoal - startScroll));
            // Runs from zero to the total, unlike the level bar, which starts where it stands.
            // With a total of 300, half-way is 150, enough for a target of 100 but not for 250.
            const float reached = static_cast<float>(total) * transition;
            UpdateRoadFill(static_cast<int>(reached));
            for (size_t i = 0; i < allItems.size(); ++i) {
                XpRewardItem* entry = allItems[i].Get();
                if (!entry || entry->isUnlocked || static_cast<float>(entry->targetXp) > reached) continue;
                speed = kGrantSpeed;
                // Sets isUnlocked, which keeps later frames and later passes from granting this
                // entry again.
                entry->Unlock();
                const std::string kind =
                    entry->data ? game::ToString(entry->data->itemType) : std::string("Default");
                ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Unlock:" + kind);
                UserPrefs::SetValue(ExperienceController::PendingRewardKey, false);
                // Waiting inside the loop holds the bars still and spaces out grants: two targets
                // passed in the same frame are unlocked one after the other, each with its own
                // hold.
                co_await eng::RealSeconds(kGrantPause);
            }
            co_await eng::NextFrame();
        } while (transition < 1.f);
        SetRewardButton(true);
        _filling = false;
        // A full level waits for its level-up, which runs on game time that this road keeps stopped:
        // it is shown full with the video usable, and read again now and then instead of holding the road.
        if (shown.current < shown.target) co_return;
        // Waits before it compares, and goes on as soon as any of the four readings differs from
        // the snapshot shown.
        do {
            co_await eng::RealSeconds(kFullLevelRecheck);
        } while (Read() == shown);
        _filling = true;
        speed = 1.f;
    }
}

void UI_XpRoad::OnRewardClick(const XpRewardData& reward) {
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_Customization, CanvasType::ScreenSpace)
            .value_or(nullptr);
    // Holds the panel by reference for the delayed call; if it failed to open or is destroyed in
    // the meantime, the call does nothing.
    eng::Ref<eng::SceneObject> opened(panel);
    // Copied out because the reward belongs to the button's listener, which closing the road
    // removes, possibly before the delay is over.
    const CustomizationCharacter character = reward.character;
    const CategoryType category = reward.category;
    eng::Tween::DelayedCall(kOpenCategoryDelay, [opened, character, category] {
        if (eng::SceneObject* p = opened.Get())
            if (UI_Customization* ui = p->GetComponent<UI_Customization>())
                ui->OpenAtCategory(character, category);
    }).SetTarget(*this);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Shop:Click");
}

void UI_XpRoad::OnRewardedClick() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("UI_XpRoad: no ads facade; the video is not shown");
        return;
    }
    // The video may finish after the road has been closed, so the callback looks the road up again
    // instead of keeping a bare this.
    eng::Ref<UI_XpRoad> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (UI_XpRoad* road = self.Get()) road->OnVideoReward();
        },
        {}, "XpRoad");
}

void UI_XpRoad::OnVideoReward() {
    if (eng::ParticleImage* p = stars.Get()) p->Play();
    eng::Ref<eng::ParticleImage> later = particles;
    eng::Tween::DelayedCall(kParticlesDelay, [later] {
        if (eng::ParticleImage* p = later.Get()) p->Play();
    }).SetTarget(*this);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Rewarded:Claim");
    // Must come before StartFill: a pass takes its snapshot at its head, and in the other order it
    // could show the old total.
    EventManager::Experience::AddExperience.RaiseIfHeard(kVideoExperience);
    StartFill(1.f);
}

void UI_XpRoad::OnClickClose() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Close:Click");
    // BindButtons covers the three panel buttons; the listeners on the entries are released here.
    for (const eng::Ref<XpRewardItem>& ref : allItems)
        if (XpRewardItem* entry = ref.Get())
            if (eng::Button* b = entry->btn.Get()) b->onClick.RemoveListeners(this);
    // The close is reported before the resume, so game time runs again only with no panel left.
    UIPanel::CloseOrDestroy(gameObject());
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
}

void UI_XpRoad::Reflect(eng::FieldTable<UI_XpRoad>& f) {
    // allItems is left out because Init fills it at run time. The default for rewardPrefab repeats
    // the one in the class, so the two must be changed together.
    f.Add("data", &UI_XpRoad::data)
        .Add("rewards", &UI_XpRoad::rewards)
        .Add("itemsParent", &UI_XpRoad::itemsParent)
        .Add("rewardPrefab", &UI_XpRoad::rewardPrefab, std::string("UI/XpRewardItem"))
        .Add("xpLvlTxt", &UI_XpRoad::xpLvlTxt)
        .Add("xpFillTxt", &UI_XpRoad::xpFillTxt)
        .Add("lvlFill", &UI_XpRoad::lvlFill)
        .Add("roadFill", &UI_XpRoad::roadFill)
        .Add("scroll", &UI_XpRoad::scroll)
        .Add("stars", &UI_XpRoad::stars)
        .Add("particles", &UI_XpRoad::particles)
        .Add("xpRewardBtn", &UI_XpRoad::xpRewardBtn)
        .Add("closeBtn", &UI_XpRoad::closeBtn)
        .Add("homeBtn", &UI_XpRoad::homeBtn);
}

}  // namespace game
