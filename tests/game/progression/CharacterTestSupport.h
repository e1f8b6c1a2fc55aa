#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/interaction/InteractionContracts.h"
#include "game/progression/AIData.h"
#include "game/progression/Task.h"
#include "tests/game/progression/TaskTestSupport.h"

namespace game::test {

/// A prop in the hand, as the hands hand it over.
class FakePickable : public eng::Behaviour, public IPickable {
public:
    game::ItemType type = game::ItemType::Book;
    eng::Transform& Transform() override { return transform(); }
    game::ItemType ItemType() override { return type; }
    void OnPickUp(eng::Transform& /*bodyPart*/) override {}
};

/// Where a character stands for a task, with a reaction clip.
inline std::shared_ptr<AIData> MakeAIData(eng::Vector3 at, const std::string& idle = "Talk",
                                          const std::string& use = "Happy") {
    auto data = std::make_shared<AIData>();
    data->taskPosition = at;
    data->onTaskIdleAnimName = idle;
    data->onItemUseAnimName = use;
    data->reactionSound = eng::AudioClip::Tone("reaction", 0.1f);
    return data;
}

/// A task for one character whose last step hands it `item`.
inline std::shared_ptr<Task> MakeCharacterTask(TaskCharacter who, InteractionTarget target, ItemType item,
                                               std::shared_ptr<AIData> data, bool autoQueue = false) {
    auto pick = MakeStep(TaskType::PickUp, item);
    auto give = MakeStep(TaskType::Interact, item, target, {pick});
    give->aiData = data;
    auto task = MakeTask({pick, give}, {}, autoQueue);
    task->taskCharacters.push_back({who, data});
    task->finishExpression = Expression::Smile;
    return task;
}

}  // namespace game::test
