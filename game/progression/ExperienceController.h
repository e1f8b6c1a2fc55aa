#pragma once

#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ExperienceData;
class ExperienceUI;

/// The player's level and experience: earns XP from tasks, props and objects through the hub, levels up
/// 2 s after the requirement is reached, saves both values and keeps the HUD bar in step.
class ExperienceController : public eng::Behaviour {
public:
    static constexpr const char* LevelKey = "PlayerLevel";
    static constexpr const char* ExperienceKey = "Experience";
    static constexpr const char* TutorialKey = "XpRoadTutorial";
    static constexpr const char* PendingRewardKey = "XpRewardPending";
    /// Game seconds between reaching the requirement and the level-up.
    static constexpr float kLevelUpDelay = 2.f;

    int currentLevel = 1;
    int currentExp = 0;
    int _extraExp = 0;
    std::shared_ptr<ExperienceData> experienceData;
    eng::Ref<ExperienceUI> experienceUI;
    /// Game seconds before the same prop kind or object kind gives XP again.
    float cooldownTime = 15.f;
    std::map<ItemType, float> itemPickUpTable;
    std::map<InteractionTarget, float> itemInteractionTable;

    void AddExperience(int amount);
    /// Pick-ups and drops share this handler and its table.
    void AddPropPickUpExperience(ItemType item);
    void AddInteractionExperience(InteractionTarget target);
    int CurrentXP() { return currentExp; }
    int CurrentLevel() { return currentLevel; }
    int TotalXP();
    int TargetXP() { return GetRequiredExpForLevel(currentLevel); }
    /// The table's XP for the level, or level x 25 + 100 when the table has none.
    int GetRequiredExpForLevel(int level) const;
    void LevelUp();
    void LoadData();
    void SaveData();
    void InitUI();

    static void Reflect(eng::FieldTable<ExperienceController>& f);

protected:
    void Awake() override { LoadData(); }
    void OnEnable() override { HookHub(true); }
    void OnDisable() override { HookHub(false); }
    void Start() override;

private:
    void HookHub(bool attach);
    /// True (and the kind's time stored) when the kind is out of its cooldown.
    template <class K>
    bool TakeCooldown(std::map<K, float>& table, K kind);
};

}  // namespace game
