#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/PayloadText.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/AIData.h"
#include "game/progression/TaskType.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One step of a task. Its `isFinished` flag is run-time state kept in the shared asset, so every task
/// and step that lists this asset sees the same flag.
class TaskData : public eng::DataAsset {
public:
    /// Steps implied by this one: completing it completes them, resetting it resets them.
    std::vector<std::shared_ptr<TaskData>> previousSteps;
    std::string taskString = "Do This";
    TaskType taskType = TaskType::PickUp;
    /// The item to pick up, to use or to consume.
    ItemType interactionItem = ItemType::None;
    /// What the item is used on.
    InteractionTarget interactionTarget = InteractionTarget::None;
    /// Played once at volume 1 when the step completes; may be null.
    std::shared_ptr<eng::AudioClip> completionSound;
    /// Run-time: the step is done.
    bool isFinished = false;
    /// Character data for a step that involves a character; may be null.
    std::shared_ptr<AIData> aiData;

    const std::shared_ptr<AIData>& GetAIData() const { return aiData; }
    bool TaskInvolvesAI() const { return aiData != nullptr; }
    const std::string& GetTaskString() const { return taskString; }
    TaskType GetTaskType() const { return taskType; }
    ItemType GetItemType() const { return interactionItem; }
    InteractionTarget GetInteractionTarget() const { return interactionTarget; }

    static void Reflect(eng::FieldTable<TaskData>& f);

private:
    std::string completionSoundName() const;
    void SetCompletionSoundName(const std::string& name);
};

}  // namespace game
