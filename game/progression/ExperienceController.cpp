/*
 * Turns game events into experience and levels. Events arrive through the hub while the component
 * is enabled; prop and object events first pass a cooldown per kind, then the gains meet in
 * AddExperience, which adds, shows and saves them. Reaching the requirement schedules LevelUp, and
 * _extraExp carries the surplus across that wait. Awake loads the saved values before Start shows
 * them on the bar.
 */
#include "game/progression/ExperienceController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/ExperienceData.h"
#include "game/progression/ExperienceUI.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
/// Real seconds before the bar first shows the loaded values, and before the gain sound.
constexpr float kFirstShowDelay = 0.2f;
constexpr float kGainSoundDelay = 1.2f;
}  // namespace

void ExperienceController::HookHub(bool attach) {
    using E = EventManager::Experience;
    eng::Hook(attach, E::AddExperience, this, &ExperienceController::AddExperience);
    eng::Hook(attach, E::AddPickUpExperience, this, &ExperienceController::AddPropPickUpExperience);
    eng::Hook(attach, E::AddDropUpExperience, this, &ExperienceController::AddPropPickUpExperience);
    eng::Hook(attach, E::AddInteractExperience, this, &ExperienceController::AddInteractionExperience);
    eng::Hook(attach, E::GetCurrentXP, this, &ExperienceController::CurrentXP);
    eng::Hook(attach, E::GetCurrentLvl, this, &ExperienceController::CurrentLevel);
    eng::Hook(attach, E::GetTotalXP, this, &ExperienceController::TotalXP);
    eng::Hook(attach, E::GetTargetXP, this, &ExperienceController::TargetXP);
}

void ExperienceController::LoadData() {
    // A player with nothing saved starts at level 1 with 0 XP.
    currentLevel = eng::Preferences::GetInt(LevelKey, 1);
    currentExp = eng::Preferences::GetInt(ExperienceKey, 0);
}

void ExperienceController::SaveData() {
    eng::Preferences::SetInt(LevelKey, currentLevel);
    eng::Preferences::SetInt(ExperienceKey, currentExp);
}

void ExperienceController::Start() {
    // A missing asset is logged and play goes on: requirements come from the formula, and prop and
    // object gains fall back to 5.
    if (!experienceData)
        eng::Log::Error("ExperienceController on '{}': experienceData is not set", gameObject().name);
    InitUI();
}

void ExperienceController::InitUI() {
    const int requirement = GetRequiredExpForLevel(currentLevel);
    eng::Ref<ExperienceController> self(this);
    eng::Tween::DelayedCall(kFirstShowDelay, [self, requirement] {
        // The Ref gives null once the controller is gone, so a callback that outlives it does
        // nothing.
        ExperienceController* c = self.Get();
        if (!c) return;
        if (ExperienceUI* ui = c->experienceUI.Get())
            ui->UpdateProgress(c->currentLevel, c->currentExp, requirement, false);
    }).SetTarget(*this);
}

int ExperienceController::GetRequiredExpForLevel(int level) const {
    if (experienceData)
        for (const LevelExperience& entry : experienceData->levelPerXP)
            if (entry.level == level) return entry.xp;
    // Level 3 without an entry needs 3 * 25 + 100 = 175 XP.
    return level * 25 + 100;
}

void ExperienceController::AddExperience(int amount) {
    eng::Tween::DelayedCall(kGainSoundDelay, [] {
        EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::Success1, 1.f);
    }).SetTarget(*this);
    currentExp += amount;
    const int requirement = GetRequiredExpForLevel(currentLevel);
    if (ExperienceUI* ui = experienceUI.Get()) {
        ui->UpdateProgress(currentLevel, currentExp, requirement, false);
        ui->PlayCollectionEffect();
    }
    // With a requirement of 125, going from 120 to 130 stores a surplus of 5; 5 more during the
    // wait makes it 10, still with one level-up pending.
    if (currentExp >= requirement) {
        // Every gain inside the wait moves the level-up on and carries the new surplus.
        _extraExp = currentExp - requirement;
        CancelInvoke(&ExperienceController::LevelUp);
        Invoke(&ExperienceController::LevelUp, kLevelUpDelay);
    }
    SaveData();
}

void ExperienceController::LevelUp() {
    eng::Log::Info("Zelk >> LevelUp");
    // Set before UpdateProgress below, which reads this flag to show the badge and to allow the
    // tutorial.
    UserPrefs::SetValue(PendingRewardKey, true);
    currentLevel += 1;
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:XpSystem:LevelUp:{0}", currentLevel));
    // currentExp still includes the finished level's requirement here, so the surplus replaces it.
    currentExp = _extraExp;
    _extraExp = 0;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::XpLevelUp, 1.f);
    if (ExperienceUI* ui = experienceUI.Get())
        ui->UpdateProgress(currentLevel, currentExp, GetRequiredExpForLevel(currentLevel), true);
    SaveData();
}

template <class K>
bool ExperienceController::TakeCooldown(std::map<K, float>& table, K kind) {
    const float now = eng::Time::time();
    auto it = table.find(kind);
    // Stored at 10 s with a cooldown of 15, a kind is refused up to and including 25 s. A refusal
    // leaves the stored time alone, so repeated tries do not prolong the wait.
    if (it != table.end() && now <= it->second + cooldownTime) return false;
    table[kind] = now;
    return true;
}

void ExperienceController::AddPropPickUpExperience(ItemType item) {
    if (!TakeCooldown(itemPickUpTable, item)) return;
    AddExperience(experienceData ? experienceData->pickDropExperience : 5);
}

void ExperienceController::AddInteractionExperience(InteractionTarget target) {
    if (!TakeCooldown(itemInteractionTable, target)) return;
    AddExperience(experienceData ? experienceData->interactionExperience : 5);
}

int ExperienceController::TotalXP() {
    int total = 0;
    if (experienceData)
        for (const LevelExperience& entry : experienceData->levelPerXP) {
            // Needs the list in ascending level order, since it stops at the first level not yet
            // finished. With 100 XP for level 1, 150 for level 2 and 40 earned in level 3, the
            // total is 290.
            if (entry.level >= currentLevel) break;
            total += entry.xp;
        }
    return total + currentExp;
}

void ExperienceController::Reflect(eng::FieldTable<ExperienceController>& f) {
    f.Add("currentLevel", &ExperienceController::currentLevel, 1)
        .Add("currentExp", &ExperienceController::currentExp, 0)
        .Add("experienceData", &ExperienceController::experienceData)
        .Add("experienceUI", &ExperienceController::experienceUI)
        .Add("cooldownTime", &ExperienceController::cooldownTime, 15.f);
}

}  // namespace game
