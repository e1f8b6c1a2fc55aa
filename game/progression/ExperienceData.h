#pragma once

#include <optional>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"

namespace game {

/// XP needed to complete one level.
struct LevelExperience {
    int level = 1;
    int xp = 0;

    static void Reflect(eng::FieldTable<LevelExperience>& f);
};

/// XP for each task completed on the day with that number.
struct DayTaskExperience {
    int day = 1;
    int xp = 0;

    static void Reflect(eng::FieldTable<DayTaskExperience>& f);
};

/// The rules of experience points and levels. The tables are lists so their authored order is kept.
class ExperienceData : public eng::DataAsset {
public:
    std::vector<LevelExperience> levelPerXP;
    std::vector<DayTaskExperience> taskCompletionExpPerDay;
    int interactionExperience = 5;
    int pickDropExperience = 5;
    int rAdInteractionExperience = 10;

    /// The first entry of `taskCompletionExpPerDay` for that day number, if any.
    std::optional<int> TaskCompletionExp(int dayNumber) const;

    static void Reflect(eng::FieldTable<ExperienceData>& f);
};

}  // namespace game
