/*
 * Turns a tray carried to the dining spot into a meal. Arm fills requiredItems from a task's first
 * step, and the waypoint switches the walk-in trigger; walking in with a listed item or using the
 * spot leads to FoodTrayInteraction. That hides the tray and starts the EatBurger scene, whose end
 * callback counts the use, empties the hand and takes one entry off the list.
 */
#include "game/household/InteractableDining.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/CutScene.h"
#include "game/progression/TaskData.h"

namespace game {

bool InteractableDining::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, interactableType);
}

void InteractableDining::Arm(const Task& task) {
    // Listed again when already there: one meal per task that asks for one.
    if (const TaskData* first = TaskHooks::FirstStep(task)) requiredItems.push_back(first->interactionItem);
}

// The trigger follows the waypoint, so walking in has no effect while the waypoint is hidden.
void InteractableDining::Show(bool on) {
    if (eng::SceneObject* p = particles.Get()) p->SetActive(on);
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
}

void InteractableDining::EnableWaypoint() {
    BaseInteractable::EnableWaypoint();
    Show(true);
}

void InteractableDining::DisableWaypoint() {
    BaseInteractable::DisableWaypoint();
    Show(false);
}

void InteractableDining::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    // An event without an answer becomes null here and is treated as an empty hand.
    BasePickableObject* held = EventManager::Items::GetCurrentHeldItem.Raise().value_or(nullptr);
    IPickable* item = held ? held->gameObject().GetComponent<IPickable>() : nullptr;
    if (!item ||
        std::find(requiredItems.begin(), requiredItems.end(), item->ItemType()) == requiredItems.end())
        return;
    InteractionAction(item);
}

void InteractableDining::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    // A copy: the meal's end takes the tray off the list.
    const std::vector<ItemType> wanted = requiredItems;
    // With no cutscene player, EndInteraction runs inside this loop and erases from requiredItems;
    // looping over that list itself would continue on an invalidated iterator.
    for (ItemType accepted : wanted)
        if (accepted == ItemType::BurgerTray) FoodTrayInteraction(*pickable);
}

void InteractableDining::FoodTrayInteraction(IPickable& tray) {
    PropReturn::HideAndReturn(tray, kTrayReturnSeconds);
    if (eng::SceneObject* p = particles.Get()) p->SetActive(false);
    eng::Ref<InteractableDining> self(this);
    eng::Ref<eng::SceneObject> trayObject(&tray.Transform().gameObject());
    // The scene may outlast the spot or the tray, so both are held as Refs and the IPickable is
    // looked up again at the end; if either is gone, nothing is counted.
    auto end = [self, trayObject] {
        InteractableDining* spot = self.Get();
        eng::SceneObject* o = trayObject.Get();
        IPickable* t = o ? o->GetComponent<IPickable>() : nullptr;
        if (spot && t) spot->EndInteraction(*t);
    };
    if (!EventManager::CutScene::StartCutScene.HasHandlers()) {
        // Without a cutscene player the meal still has to count, or its task never ends.
        eng::Log::Warning("{}: no cutscene player for EatBurger; the meal ends at once", transform().Path());
        end();
        return;
    }
    EventManager::CutScene::StartCutScene.Raise(game::CutScene::EatBurger, end);
}

void InteractableDining::EndInteraction(IPickable& tray) {
    BaseInteractable::InteractionAction(&tray);
    EventManager::Interactions::EmptyHand.Raise();
    // Erases a single entry: a list holding BurgerTray twice still holds it once after this call.
    auto it = std::find(requiredItems.begin(), requiredItems.end(), tray.ItemType());
    if (it != requiredItems.end()) requiredItems.erase(it);
}

void InteractableDining::Reflect(eng::FieldTable<InteractableDining>& f) {
    f.Add("trigger", &InteractableDining::trigger).Add("particles", &InteractableDining::particles);
}

}  // namespace game
