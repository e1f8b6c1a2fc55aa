/*
 * Registers the onboarding, experience and daily reward types with the type registry, together
 * with the names of two enums. A single call is enough, since it first runs the core and day
 * registrations itself.
 */
#include "game/progression/OnboardingTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/DailyRewardsData.h"
#include "game/progression/DayTypes.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceUI.h"
#include "game/progression/RewardItem.h"
#include "game/progression/TutorialCompletionTrigger.h"
#include "game/progression/TutorialOnboarding.h"
#include "game/progression/TutorialPointer.h"
#include "game/progression/UI_DailyRewards.h"

namespace game {

// Both enums have a matching names call in RegisterOnboardingTypes; an enum added here needs one
// there too.
GAME_ENUM_NAMES(RewardType, GAME_REWARD_TYPE_VALUES)
GAME_ENUM_NAMES(TutorialStates, GAME_TUTORIAL_STATES_VALUES)

void RegisterOnboardingTypes() {
    // The flag is set before the work starts, so a nested call returns at once. It is a plain bool
    // without a lock, so calls have to come from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
    RegisterDayTypes();
    RegisterRewardTypeNames();
    RegisterTutorialStatesNames();
    auto& r = eng::TypeRegistry::Instance();
    // Components name eng::Behaviour as their base, while plain data records such as PromptData
    // and DailyReward are registered without one.
    r.Register<ExperienceController, eng::Behaviour>("ExperienceController");
    r.Register<ExperienceUI, eng::Behaviour>("ExperienceUI");
    r.Register<PromptData>("PromptData");
    r.Register<TutorialOnboarding, eng::Behaviour>("TutorialOnboarding");
    r.Register<TutorialCompletionTrigger, eng::Behaviour>("TutorialCompletionTrigger");
    r.Register<TutorialPointer, eng::Behaviour>("TutorialPointer");
    r.Register<DailyReward>("DailyReward");
    r.Register<DailyRewardsData>("DailyRewardsData");
    r.Register<RewardItem, eng::Behaviour>("RewardItem");
    r.Register<UI_DailyRewards, eng::Behaviour>("UI_DailyRewards");
}

}  // namespace game
