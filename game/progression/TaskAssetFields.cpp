/*
 * Lists the fields of the day, task, step and character-data assets for reflection, pairing each
 * name with its member and, for many of them, a default. Audio clips are exposed as names: a
 * getter turns the clip into its name, and a setter loads a clip from a name.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "game/progression/AIData.h"
#include "game/progression/DayData.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

namespace {

std::string ClipName(const std::shared_ptr<eng::AudioClip>& clip) {
    // A missing clip becomes an empty name, which ClipByName turns back into null, so an asset
    // without a sound keeps none after a round trip.
    return clip ? clip->name : std::string{};
}

std::shared_ptr<eng::AudioClip> ClipByName(const std::string& name) {
    return name.empty() ? nullptr : eng::AudioClip::Load(name);
}

}  // namespace

std::string AIData::reactionSoundName() const {
    return ClipName(reactionSound);
}

void AIData::SetReactionSoundName(const std::string& name) {
    reactionSound = ClipByName(name);
}

void AIData::Reflect(eng::FieldTable<AIData>& f) {
    // The clip is registered as a string property, so reading or writing this field goes through
    // the accessor pair and not through the pointer.
    f.Add("taskPosition", &AIData::taskPosition, eng::Vector3(0.f))
        .Add("taskRotation", &AIData::taskRotation, eng::Vector3(0.f))
        .Add("onTaskIdleAnimName", &AIData::onTaskIdleAnimName, std::string{})
        .Add("onItemUseAnimName", &AIData::onItemUseAnimName, std::string{})
        .AddProperty<std::string>("reactionSound", &AIData::reactionSoundName, &AIData::SetReactionSoundName,
                                  std::string{});
}

std::string TaskData::completionSoundName() const {
    return ClipName(completionSound);
}

void TaskData::SetCompletionSoundName(const std::string& name) {
    completionSound = ClipByName(name);
}

void TaskData::Reflect(eng::FieldTable<TaskData>& f) {
    // The defaults repeat the member initialisers in the header, so a change to one needs the same
    // change in the other. The run-time flag isFinished is listed beside the authored fields.
    f.Add("previousSteps", &TaskData::previousSteps)
        .Add("taskString", &TaskData::taskString, std::string("Do This"))
        .Add("taskType", &TaskData::taskType, TaskType::PickUp)
        .Add("interactionItem", &TaskData::interactionItem, ItemType::None)
        .Add("interactionTarget", &TaskData::interactionTarget, InteractionTarget::None)
        .AddProperty<std::string>("completionSound", &TaskData::completionSoundName,
                                  &TaskData::SetCompletionSoundName, std::string{})
        .Add("isFinished", &TaskData::isFinished, false)
        .Add("aiData", &TaskData::aiData);
}

void TaskAi::Reflect(eng::FieldTable<TaskAi>& f) {
    f.Add("character", &TaskAi::character, TaskCharacter::NONE).Add("aiData", &TaskAi::aiData);
}

void Task::Reflect(eng::FieldTable<Task>& f) {
    // The step counter is registered through its public accessors, under a name that differs from
    // the private member.
    f.Add("taskClass", &Task::taskClass, std::string{})
        .Add("taskTitle", &Task::taskTitle, std::string{})
        .Add("taskMiniGameType", &Task::taskMiniGameType, TaskMiniGameType::None)
        .Add("taskCharacters", &Task::taskCharacters)
        .Add("canAutoQueue", &Task::canAutoQueue, true)
        .Add("taskData", &Task::taskData)
        .Add("startExpression", &Task::startExpression, Expression::Smile)
        .Add("finishExpression", &Task::finishExpression, Expression::None)
        .Add("onTaskCompleteParticle", &Task::onTaskCompleteParticle, ParticleType::None)
        .AddProperty<int>("CurrentTaskStep", &Task::CurrentTaskStep, &Task::SetCurrentTaskStep, 0)
        .Add("dropItemAfterCompletion", &Task::dropItemAfterCompletion, false);
}

void DayData::Reflect(eng::FieldTable<DayData>& f) {
    // TaskManager takes its fallback day number and task limit from a default-constructed DayData,
    // not from the defaults listed here.
    f.Add("dayNumber", &DayData::dayNumber, 1)
        .Add("dayName", &DayData::dayName, std::string("Day 1"))
        .Add("nextTaskDelay", &DayData::nextTaskDelay, 10)
        .Add("maximumActiveTasks", &DayData::maximumActiveTasks, 2)
        .Add("objective", &DayData::objective, std::string{})
        .Add("tasks", &DayData::tasks)
        .Add("finishScene", &DayData::finishScene, CutScene::None);
}

}  // namespace game
