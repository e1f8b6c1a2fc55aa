/*
 * Lists the fields of the experience tables for reflection and looks up the task XP of a day.
 */
#include "game/progression/ExperienceData.h"

namespace game {

void LevelExperience::Reflect(eng::FieldTable<LevelExperience>& f) {
    f.Add("level", &LevelExperience::level, 1).Add("xp", &LevelExperience::xp, 0);
}

void DayTaskExperience::Reflect(eng::FieldTable<DayTaskExperience>& f) {
    f.Add("day", &DayTaskExperience::day, 1).Add("xp", &DayTaskExperience::xp, 0);
}

// The defaults here repeat the member initialisers in the header, so a change has to be made in
// both.
void ExperienceData::Reflect(eng::FieldTable<ExperienceData>& f) {
    f.Add("levelPerXP", &ExperienceData::levelPerXP)
        .Add("taskCompletionExpPerDay", &ExperienceData::taskCompletionExpPerDay)
        .Add("interactionExperience", &ExperienceData::interactionExperience, 5)
        .Add("pickDropExperience", &ExperienceData::pickDropExperience, 5)
        .Add("rAdInteractionExperience", &ExperienceData::rAdInteractionExperience, 10);
}

std::optional<int> ExperienceData::TaskCompletionExp(int dayNumber) const {
    for (const DayTaskExperience& entry : taskCompletionExpPerDay)
        if (entry.day == dayNumber) return entry.xp;
    // An empty result tells a day with no entry from one whose entry grants 0 XP.
    return std::nullopt;
}

}  // namespace game
