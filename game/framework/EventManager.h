/*
 * Declares the shared events and queries through which features reach each other without including
 * one another. An eng::Event is typed by the values it carries, and an eng::Query by a function
 * signature whose result is the answer. Code that raises or asks and code that handles meet at the
 * same static entry: CrosshairManager, for instance, attaches its bool handler to
 * Interactions::HighlightCrossHair. The entries hold no game state of their own in this code, so
 * what a request means is settled by its handlers. Changing a payload type means changing the code
 * at both ends.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "game/framework/AnimationType.h"
#include "game/framework/AreaName.h"
#include "game/framework/BannerPosition.h"
#include "game/framework/EventPayloads.h"
#include "game/framework/GameHaptic.h"
#include "game/framework/ItemState.h"
#include "game/framework/SoundEffect.h"
#include "game/framework/UIPanels.h"

namespace eng {
// Forward declarations are enough because the hub only passes pointers to these classes. A
// shared_ptr may be copied and dropped while its class is incomplete, since its deleter is fixed
// when the object is first handed to it.
class AudioClip;
class Camera;
}  // namespace eng

namespace game {

/// A callback handed along with a request, run when the requested work completes.
using Callback = std::function<void()>;

/// The hub every feature talks through. Entries live for the whole process; a component attaches
/// when it becomes active and detaches the same handler when it becomes inactive. Each entry is
/// named "Group.Entry", which is what --log-events prints.
struct EventManager {
    // Creation requests carry a string, while the delete requests carry nothing, so the handler
    // itself has to know which pet to remove. Gameplay and customization pets have separate
    // entries, and raising one does not reach handlers attached only to the other.
    struct Pet {
        static inline eng::Event<std::string> InstantiateGameplayPet{"Pet.InstantiateGameplayPet"};
        // The payload is part of the entry's type, so the extra transform calls for an entry of
        // its own beside InstantiateGameplayPet.
        static inline eng::Event<std::string, eng::Transform*> InstantiateGameplayrAdPet{
            "Pet.InstantiateGameplayrAdPet"};
        static inline eng::Event<std::string> InstantiateCustomizationPet{"Pet.InstantiateCustomizationPet"};
        static inline eng::Event<> DeleteCustomizationPet{"Pet.DeleteCustomizationPet"};
        static inline eng::Event<> DeleteGameplayPet{"Pet.DeleteGameplayPet"};
        // A raw pointer does not keep the transform alive. A handler that holds on to it after the
        // call has to make sure that the object still exists.
        static inline eng::Event<eng::Transform*> RecallPet{"Pet.RecallPet"};
        static inline eng::Event<> EnablePetMovement{"Pet.EnablePetMovement"};
        // Takes no arguments and answers with a pointer, which may be null, so test it before use.
        static inline eng::Query<eng::SceneObject*()> GetCurrentPet{"Pet.GetCurrentPet"};
    };

    struct BuildMode {
        // Carries only the kind of item. A handler that needs a price or an amount has to look it
        // up.
        static inline eng::Event<BuildItemType> OnPurchase{"BuildMode.OnPurchase"};
    };

    // AddExperience takes a finished number. The other Add entries carry only an item type or an
    // interaction target, so the number of points has to come from the handler's side.
    struct Experience {
        static inline eng::Event<int> AddExperience{"Experience.AddExperience"};
        static inline eng::Event<ItemType> AddPickUpExperience{"Experience.AddPickUpExperience"};
        static inline eng::Event<ItemType> AddDropUpExperience{"Experience.AddDropUpExperience"};
        static inline eng::Event<InteractionTarget> AddInteractExperience{"Experience.AddInteractExperience"};
        static inline eng::Event<ItemType> AddrAdExperience{"Experience.AddrAdExperience"};
        // All four queries have the same type, int(), so the compiler cannot catch one being asked
        // in place of another.
        static inline eng::Query<int()> GetCurrentXP{"Experience.GetCurrentXP"};
        static inline eng::Query<int()> GetTargetXP{"Experience.GetTargetXP"};
        static inline eng::Query<int()> GetCurrentLvl{"Experience.GetCurrentLvl"};
        static inline eng::Query<int()> GetTotalXP{"Experience.GetTotalXP"};
    };

    struct Save {
        // Carries no data, so whatever is to be saved has to be gathered by the handlers.
        static inline eng::Event<> UpdateSaveSystem{"Save.UpdateSaveSystem"};
    };

    // Within the hub the plain name Camera means this group. The engine's class has to be written
    // eng::Camera, as GetUICamera does.
    struct Camera {
        static inline eng::Event<> EnableCamera{"Camera.EnableCamera"};
        static inline eng::Event<> DisableCamera{"Camera.DisableCamera"};
    };

    struct Economy {
        /// Amount, where the coins start, the transform they fly to, the canvas they fly over.
        static inline eng::Event<int, eng::Vector3, eng::Transform*, CanvasType> AddCash{"Economy.AddCash"};
        // Has the same payload as AddCash, in the same order. The compiler cannot tell the two
        // apart, so the entry raised is all that separates them.
        static inline eng::Event<int, eng::Vector3, eng::Transform*, CanvasType> ConsumeCash{
            "Economy.ConsumeCash"};
    };

    struct AdEvents {
        static inline eng::Event<> OnAdShown{"AdEvents.OnAdShown"};
        // The position comes with each show request. Hiding and destroying carry none, so they
        // cannot single out one of several banners.
        static inline eng::Event<BannerPosition> ShowSquareBanner{"AdEvents.ShowSquareBanner"};
        static inline eng::Event<> HideSquareBanner{"AdEvents.HideSquareBanner"};
        static inline eng::Event<> DestroySquareBanner{"AdEvents.DestroySquareBanner"};
        static inline eng::Query<bool()> IsSquareBannerLoaded{"AdEvents.IsSquareBannerLoaded"};
    };

    // Items are identified by strings here, not by an enumeration, so a misspelt identifier still
    // compiles and has to be handled at run time.
    struct Customization {
        static inline eng::Event<> ApplyCustomization{"Customization.ApplyCustomization"};
        static inline eng::Event<std::string> SaveItemEvent{"Customization.SaveItemEvent"};
        static inline eng::Event<std::string> SelectItem{"Customization.SelectItem"};
        static inline eng::Query<ItemState(std::string)> GetItemState{"Customization.GetItemState"};
    };

    struct TutorialOnboarding {
        static inline eng::Query<bool()> IsTutorialCompleted{"TutorialOnboarding.IsTutorialCompleted"};
        static inline eng::Event<> StartOnboardingTutorial{"TutorialOnboarding.StartOnboardingTutorial"};
        static inline eng::Event<> CompleteOnboardingTutorial{
            "TutorialOnboarding.CompleteOnboardingTutorial"};
        // The transform can be read again later as it moves, while the vector is only the value
        // given when the event was raised.
        static inline eng::Event<eng::Transform*, eng::Vector3> ShowPath{"TutorialOnboarding.ShowPath"};
        static inline eng::Event<> StartSelfieTutorial{"TutorialOnboarding.StartSelfieTutorial"};
        static inline eng::Event<eng::Transform*> ShowPointer{"TutorialOnboarding.ShowPointer"};
        // Takes a two-component point in spite of the 3D in its name, so a world position cannot
        // be passed as it stands.
        static inline eng::Event<eng::Vector2> ShowPointer3D{"TutorialOnboarding.ShowPointer3D"};
        /// Start and end screen points, and the swipe's duration in seconds.
        static inline eng::Event<eng::Vector2, eng::Vector2, float> ShowPointerSwipe3D{
            "TutorialOnboarding.ShowPointerSwipe3D"};
        // There is one hide entry beside three pointer entries, and it carries nothing, so it
        // cannot say which pointer is meant.
        static inline eng::Event<> HidePointer{"TutorialOnboarding.HidePointer"};
        static inline eng::Event<> StartBuildModeTut{"TutorialOnboarding.StartBuildModeTut"};
        static inline eng::Event<> CompleteBuildModeTut{"TutorialOnboarding.CompleteBuildModeTut"};
        static inline eng::Event<> ShowInteractionTutorial{"TutorialOnboarding.ShowInteractionTutorial"};
    };

    struct UI {
        static inline eng::Event<> HideBottomButtons{"UI.HideBottomButtons"};
        static inline eng::Event<> ShowBottomButtons{"UI.ShowBottomButtons"};
        static inline eng::Event<> ShowBuildModeButton{"UI.ShowBuildModeButton"};
        static inline eng::Event<> HideHUD{"UI.HideHUD"};
        static inline eng::Event<> ShowHUD{"UI.ShowHUD"};
        /// Fades the screen to black and back over that many seconds.
        static inline eng::Event<float> DoFadeAnim{"UI.DoFadeAnim"};
        static inline eng::Event<> HideInteractionUI{"UI.HideInteractionUI"};
        static inline eng::Event<> ShowInteractionUI{"UI.ShowInteractionUI"};
        /// Every panel opened through OpenPanel raises this once when it closes.
        static inline eng::Event<> OnUIClose{"UI.OnUIClose"};
        // The payload chooses the canvas here, whereas the HUD, bottom button and interaction
        // entries each stand for one fixed part of the UI.
        static inline eng::Event<CanvasType> HideCanvas{"UI.HideCanvas"};
        static inline eng::Event<CanvasType> ShowCanvas{"UI.ShowCanvas"};
        static inline eng::Event<int> UpdateCashText{"UI.UpdateCashText"};
        // The answer has the type that AddCash and ConsumeCash take for the transform the coins
        // fly to, so it can be passed on once tested for null.
        static inline eng::Query<eng::Transform*()> GetCashTransform{"UI.GetCashTransform"};
        /// Creates the panel of that identifier on that canvas; no answer or null means no panel.
        static inline eng::Query<eng::SceneObject*(UIPanels, CanvasType)> OpenPanel{"UI.OpenPanel"};
        /// World position of the progress bar and its duration in seconds.
        static inline eng::Event<eng::Vector3, float> ShowProcessUI{"UI.ShowProcessUI"};
        static inline eng::Event<> OnSelfieCapture{"UI.OnSelfieCapture"};
        static inline eng::Query<eng::Camera*()> GetUICamera{"UI.GetUICamera"};
        // The callback arrives with the request, so the receiver has to keep it until the
        // countdown ends or is stopped. Calling an empty std::function throws
        // std::bad_function_call, so pass a real one.
        static inline eng::Event<Callback> StartInteractionCountdown{"UI.StartInteractionCountdown"};
        // Carries neither a callback nor an identifier, so it cannot pick out one of several
        // countdowns.
        static inline eng::Event<> StopInteractionCountdown{"UI.StopInteractionCountdown"};

        /// Shows or hides the HUD coin counter. Reached through this accessor over its own stored
        /// entry; it attaches, detaches and raises like every other entry.
        static eng::Event<bool>& SetCashUI() { return _setCashUI; }

    private:
        // Private, so other code goes through the accessor with call parentheses, as in
        // EventManager::UI::SetCashUI().Attach(...). The accessor can use this member ahead of its
        // declaration because member function bodies are compiled with the whole struct in view.
        static inline eng::Event<bool> _setCashUI{"UI.SetCashUI"};
    };

    // Two pairs of requests, one for input and one for movement. With no payload a handler cannot
    // tell which caller asked, so overlapping requests have to be coordinated by the code that
    // raises them.
    struct InputEvents {
        static inline eng::Event<> EnableInput{"InputEvents.EnableInput"};
        static inline eng::Event<> DisableInput{"InputEvents.DisableInput"};
        static inline eng::Event<> EnableMovement{"InputEvents.EnableMovement"};
        static inline eng::Event<> DisableMovement{"InputEvents.DisableMovement"};
    };

    // HideItem and RespawnItem name a kind of item, not an object, so they cannot tell two objects
    // of the same type apart.
    struct Items {
        static inline eng::Event<ItemType> HideItem{"Items.HideItem"};
        static inline eng::Event<ItemType> RespawnItem{"Items.RespawnItem"};
        static inline eng::Query<BasePickableObject*()> GetCurrentHeldItem{"Items.GetCurrentHeldItem"};
    };

    struct Interactions {
        static inline eng::Event<std::string> ShowItemName{"Interactions.ShowItemName"};
        static inline eng::Event<> HideItemName{"Interactions.HideItemName"};
        // True selects the highlighted crosshair and false the default one;
        // CrosshairManager::SetCrossHair receives it.
        static inline eng::Event<bool> HighlightCrossHair{"Interactions.HighlightCrossHair"};
        static inline eng::Event<> EmptyHand{"Interactions.EmptyHand"};
        static inline eng::Event<> DropCurrentPickedItem{"Interactions.DropCurrentPickedItem"};
        static inline eng::Event<ItemType> ItemAlreadyPickedEvent{"Interactions.ItemAlreadyPickedEvent"};
        // The pick-up, drop and throw reports carry only the kind of item. A handler that needs
        // the object itself has to get it elsewhere, for example from Items::GetCurrentHeldItem.
        static inline eng::Event<ItemType> ItemPickUpEvent{"Interactions.ItemPickUpEvent"};
        static inline eng::Event<ItemType> ItemDropEvent{"Interactions.ItemDropEvent"};
        static inline eng::Event<ItemType> ItemThrowEvent{"Interactions.ItemThrowEvent"};
        /// The item used (None for an empty hand) and the target it was used on.
        static inline eng::Event<ItemType, InteractionTarget> ItemUseEvent{"Interactions.ItemUseEvent"};
        // Has the same payload as ItemUseEvent, so one handler signature fits both. Only the entry
        // it is attached to tells success from failure.
        static inline eng::Event<ItemType, InteractionTarget> ItemUseFailEvent{
            "Interactions.ItemUseFailEvent"};
        // Hands over the object as a raw pointer. A receiver that stores it has to let go of it on
        // PickUpItemUnRegister, or it could be left pointing at a destroyed object.
        static inline eng::Event<ItemType, BasePickableObject*> PickUpItemRegister{
            "Interactions.PickUpItemRegister"};
        static inline eng::Event<ItemType, BasePickableObject*> PickUpItemUnRegister{
            "Interactions.PickUpItemUnRegister"};
        static inline eng::Event<InteractionTarget, BaseInteractable*> InteractableRegister{
            "Interactions.InteractableRegister"};
    };

    struct PlayerAnimations {
        static inline eng::Event<AnimationType> PlayAnimation{"PlayerAnimations.PlayAnimation"};
        static inline eng::Event<bool> IsMoving{"PlayerAnimations.IsMoving"};
        // Separate from PlayAnimation, although AnimationType has a Pick value too. Raising one
        // does not reach handlers attached only to the other.
        static inline eng::Event<> PickTrigger{"PlayerAnimations.PickTrigger"};
    };

    // Tasks travel as shared pointers, so sender and handlers work on one and the same Task. A
    // change made by one handler is seen by the others, and the task lives as long as somebody
    // keeps the pointer.
    struct Tasks {
        static inline eng::Event<> StartNextTask{"Tasks.StartNextTask"};
        static inline eng::Event<> TaskCompletionReminder{"Tasks.TaskCompletionReminder"};
        static inline eng::Event<std::shared_ptr<Task>> OnTaskCompleted{"Tasks.OnTaskCompleted"};
        // The three AI entries take the same payload as OnTaskCompleted and OnTaskActivated, so a
        // handler attached to the wrong one still compiles.
        static inline eng::Event<std::shared_ptr<Task>> AIMoveToTaskPos{"Tasks.AIMoveToTaskPos"};
        static inline eng::Event<std::shared_ptr<Task>> AIAddTask{"Tasks.AIAddTask"};
        static inline eng::Event<std::shared_ptr<Task>> AIActivateTask{"Tasks.AIActivateTask"};
        static inline eng::Event<std::shared_ptr<Task>> OnTaskActivated{"Tasks.OnTaskActivated"};
        static inline eng::Event<std::shared_ptr<Task>> ActivateTaskAsEmergency{
            "Tasks.ActivateTaskAsEmergency"};
        /// The completed emergency task, or null.
        static inline eng::Event<std::shared_ptr<Task>> OnEmergencyTaskComplete{
            "Tasks.OnEmergencyTaskComplete"};
        static inline eng::Event<std::shared_ptr<Task>> DeActivateEmergencyTask{
            "Tasks.DeActivateEmergencyTask"};
        // Names a character and not a task, unlike the other emergency entries. A handler that
        // needs the task has to find it by itself.
        static inline eng::Event<TaskCharacter> ShowEmergencyTaskPopup{"Tasks.ShowEmergencyTaskPopup"};
        static inline eng::Event<std::shared_ptr<Task>> CompleteTaskForcefully{
            "Tasks.CompleteTaskForcefully"};
        static inline eng::Event<std::shared_ptr<Task>> StartTaskMiniGame{"Tasks.StartTaskMiniGame"};
        // The TaskData comes together with its Task, so a handler does not have to search the task
        // for the part that changed. OnTaskStepReset carries the same pair.
        static inline eng::Event<std::shared_ptr<Task>, std::shared_ptr<TaskData>> OnTaskStepCompleted{
            "Tasks.OnTaskStepCompleted"};
        static inline eng::Event<std::shared_ptr<Task>, std::shared_ptr<TaskData>> OnTaskStepReset{
            "Tasks.OnTaskStepReset"};
        /// Tasks completed so far, and the day's total.
        static inline eng::Event<int, int> CompletedTasksNum{"Tasks.CompletedTasksNum"};
        static inline eng::Query<int()> GetActiveTaskCount{"Tasks.GetActiveTaskCount"};
        // The answer shares ownership, so a caller may keep it. It can also be empty, so test it
        // first.
        static inline eng::Query<std::shared_ptr<Task>()> GetCurrentActiveTask{"Tasks.GetCurrentActiveTask"};
        static inline eng::Event<> DisableReminder{"Tasks.DisableReminder"};
        static inline eng::Event<> EnableReminder{"Tasks.EnableReminder"};
    };

    struct Character {
        // Looks a character up by its TaskCharacter value, not by a string. The answer is a raw
        // pointer that the caller does not own and should test for null.
        static inline eng::Query<InteractableStudent*(TaskCharacter)> GetAIByName{"Character.GetAIByName"};
        static inline eng::Event<InteractionTarget> OnCharacterItemUse{"Character.OnCharacterItemUse"};
        static inline eng::Event<std::shared_ptr<Task>> ForceMoveCharacter{"Character.ForceMoveCharacter"};
        static inline eng::Event<> DisableNPCItems{"Character.DisableNPCItems"};
    };

    struct Day {
        static inline eng::Event<> DayCompleted{"Day.DayCompleted"};
        // Hands the day's data to the handlers, while StartDay is a bare request without any.
        static inline eng::Event<std::shared_ptr<DayData>> OnDayStart{"Day.OnDayStart"};
        static inline eng::Event<> StartDay{"Day.StartDay"};
        static inline eng::Query<int()> GetDayNum{"Day.GetDayNum"};
        // Gives the same type that OnDayStart carries, so a component that was not yet attached
        // when the day began can still ask for the data.
        static inline eng::Query<std::shared_ptr<DayData>()> GetCurrentDay{"Day.GetCurrentDay"};
    };

    // Item and target waypoints each come in a plain and a task-based form, and each form has a
    // show and a hide entry: 2 * 2 * 2 = 8. The plain hide entries name no task, so a handler that
    // keeps markers per task needs the task-based ones.
    struct Waypoints {
        static inline eng::Event<ItemType> ShowPickUpWaypoint{"Waypoints.ShowPickUpWaypoint"};
        static inline eng::Event<std::shared_ptr<Task>, ItemType> ShowPickUpWaypointTaskBased{
            "Waypoints.ShowPickUpWaypointTaskBased"};
        static inline eng::Event<ItemType> HidePickUpWaypoint{"Waypoints.HidePickUpWaypoint"};
        static inline eng::Event<std::shared_ptr<Task>, ItemType> HidePickUpWaypointTaskBased{
            "Waypoints.HidePickUpWaypointTaskBased"};
        static inline eng::Event<InteractionTarget> ShowInteractionTargetWaypoint{
            "Waypoints.ShowInteractionTargetWaypoint"};
        static inline eng::Event<std::shared_ptr<Task>, InteractionTarget>
            ShowInteractionTargetWaypointTaskBased{"Waypoints.ShowInteractionTargetWaypointTaskBased"};
        static inline eng::Event<InteractionTarget> HideInteractionTargetWaypoint{
            "Waypoints.HideInteractionTargetWaypoint"};
        static inline eng::Event<std::shared_ptr<Task>, InteractionTarget>
            HideInteractionTargetWaypointTaskBased{"Waypoints.HideInteractionTargetWaypointTaskBased"};
    };

    // None of these carries a time scale, so the speed that resuming restores has to come from the
    // handler.
    struct Game {
        static inline eng::Event<> PauseTimeScale{"Game.PauseTimeScale"};
        /// Resumes only while no panel is open.
        static inline eng::Event<> ResumeTimeScale{"Game.ResumeTimeScale"};
        static inline eng::Event<> ResumeTimeScaleForceFully{"Game.ResumeTimeScaleForceFully"};
    };

    // The ticks carry no elapsed time. A handler that counts time has to know the interval or
    // measure it.
    struct Timer {
        static inline eng::Event<> OnTickGameTime{"Timer.OnTickGameTime"};
        static inline eng::Event<> OnTickRealTime{"Timer.OnTickRealTime"};
    };

    struct Sounds {
        /// The effect and its volume.
        static inline eng::Event<SoundEffect, float> PlaySoundOneShotEnum{"Sounds.PlaySoundOneShotEnum"};
        // Takes the clip itself instead of a SoundEffect value. The shared pointer keeps the clip
        // alive for as long as a receiver holds it.
        static inline eng::Event<std::shared_ptr<eng::AudioClip>, float> PlaySoundOneShotClip{
            "Sounds.PlaySoundOneShotClip"};
        /// The track, its volume and the position in seconds it starts from.
        static inline eng::Event<std::shared_ptr<eng::AudioClip>, float, float> ChangeAndPlayMusic{
            "Sounds.ChangeAndPlayMusic"};
        // Neither pausing nor resuming names a track or a position, so the music's handler has to
        // remember both.
        static inline eng::Event<> PauseMusic{"Sounds.PauseMusic"};
        static inline eng::Event<> ResumeMusic{"Sounds.ResumeMusic"};
    };

    // PlayHaptic gives nothing back. PlayLightMediumRoutine is a query because its loop does not
    // end by itself: the caller has to keep the returned RoutineHandle to have something to stop
    // it by.
    struct Haptics {
        static inline eng::Event<GameHaptic> PlayHaptic{"Haptics.PlayHaptic"};
        /// Starts an endless light-and-medium vibration loop after that delay.
        static inline eng::Query<eng::RoutineHandle(float)> PlayLightMediumRoutine{
            "Haptics.PlayLightMediumRoutine"};
    };

    struct Powerups {
        // Adds the customization item to the power-up key. OnPowerupStart and OnPowerupEnd carry
        // the key alone, so a handler that needs the item later has to keep the shared pointer.
        static inline eng::Event<PowerupType, std::shared_ptr<CustomizationItemSO>> OnPetPowerupStart{
            "Powerups.OnPetPowerupStart"};
        /// Reaches every power-up handler; only the handlers of that key start.
        static inline eng::Event<PowerupType> OnPowerupStart{"Powerups.OnPowerupStart"};
        static inline eng::Event<PowerupType> OnPowerupEnd{"Powerups.OnPowerupEnd"};
        /// The callback grants the power-up when the station's fill completes.
        static inline eng::Event<Callback> StartCountdown{"Powerups.StartCountdown"};
        // Belongs with StartCountdown above, not with the interaction countdown in the UI group,
        // which has entries of its own.
        static inline eng::Event<> StopCountdown{"Powerups.StopCountdown"};
    };

    struct Areas {
        // Reports entering only, so a handler that tracks the present area replaces its value on
        // each event.
        static inline eng::Event<AreaName> OnAreaEnter{"Areas.OnAreaEnter"};
    };

    struct Hints {
        // ShowHint carries no transform, so the target has to be known from an earlier
        // AssignHintTarget.
        static inline eng::Event<eng::Transform*> AssignHintTarget{"Hints.AssignHintTarget"};
        static inline eng::Event<> ShowHint{"Hints.ShowHint"};
        static inline eng::Event<> ShowHintIfAlreadyActive{"Hints.ShowHintIfAlreadyActive"};
        static inline eng::Event<> HideHint{"Hints.HideHint"};
    };

    // Declared last: inside the hub this group's name hides the CutScene enumeration.
    struct CutScene {
        // The callback belongs to this one start request. OnCutSceneComplete carries nothing, so
        // its handlers are not told which scene has ended.
        static inline eng::Event<game::CutScene, Callback> StartCutScene{"CutScene.StartCutScene"};
        static inline eng::Event<> OnCutSceneComplete{"CutScene.OnCutSceneComplete"};
    };
};

}  // namespace game
