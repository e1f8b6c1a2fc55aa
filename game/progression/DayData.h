#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"
#include "game/progression/CutScene.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// A day: its ordered tasks and how many may run at once.
class DayData : public eng::DataAsset {
public:
    /// Shown in analytics ("Day{0}") and keys the per-day experience table.
    int dayNumber = 1;
    std::string dayName = "Day 1";
    int nextTaskDelay = 10;
    /// A completion starts the next queued task only while fewer tasks than this are active or assigned.
    int maximumActiveTasks = 2;
    std::string objective;
    /// List order is the queue order and the 1-based task number in analytics.
    std::vector<std::shared_ptr<Task>> tasks;
    /// Played when the day is completed; None plays nothing.
    CutScene finishScene = CutScene::None;

    static void Reflect(eng::FieldTable<DayData>& f);
};

}  // namespace game
