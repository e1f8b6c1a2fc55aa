#include "app/setup/Walkthrough.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/setup/PlayerScenarioCommands.h"
#include "app/setup/WalkthroughActivities.h"
#include "app/setup/WalkthroughPlay.h"
#include "app/setup/WalkthroughPopups.h"
#include "app/setup/WalkthroughViewpoint.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerSimulator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/household/Ingredient.h"
#include "game/household/PlayerZone.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/InteractableManager.h"
#include "game/interaction/ItemManager.h"
#include "game/interaction/PaperPlane.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerLook.h"
#include "game/progression/DayData.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"

namespace app {

namespace {

using game::ItemType;
using game::TaskType;

constexpr float kTurnSeconds = 0.15f;
/// After a press: long enough for a pick-up to land in the hand and a use to report itself.
constexpr float kAfterPressSeconds = 1.f;
constexpr float kAfterPopupSeconds = 0.5f;
constexpr float kBetweenActivityInputs = 0.1f;

/// A step item that an interactable makes from the held one (the milk machine fills the empty mug):
/// the player holding `from` uses it on `at`.
struct MadeItem {
    ItemType item;
    ItemType from;
    game::InteractionTarget at;
};

constexpr MadeItem kMadeItems[] = {
    {ItemType::FilledMug, ItemType::EmptyMug, game::InteractionTarget::CoffeeMachine},
    // Packed on the kitchen's board from an empty hand; the box a day before left with the son.
    {ItemType::Lunchbox, ItemType::None, game::InteractionTarget::Lunchbox},
};

const MadeItem* MadeItemFor(ItemType item) {
    for (const MadeItem& m : kMadeItems)
        if (m.item == item) return &m;
    return nullptr;
}

/// A step item that no prop carries: the game reports it itself when the player stands in a spot, or
/// when a HUD button's panel has been played.
struct ReportedItem {
    ItemType item;
    /// Pressed to start it; null: the player stands in the step's target instead.
    const char* hudButton;
    /// Once the spot has let the player in, what is used empty-handed to report it; None: the spot
    /// reports it itself.
    game::InteractionTarget thenUse = game::InteractionTarget::None;
};

constexpr ReportedItem kReportedItems[] = {
    {ItemType::PositionForSelfie, nullptr},
    {ItemType::PositionForSwing, nullptr, game::InteractionTarget::Swing},
    {ItemType::TakeSelfie, "ScreenSpaceCanvas/SafeArea/HUD/BottomOverlay/SelfieBtn"},
};

/// Targets that are HUD buttons rather than objects in the level. A task's button may come up only
/// when its tutorial points at it; until then there is nothing to press.
struct HudTarget {
    game::InteractionTarget target;
    const char* button;
};

constexpr HudTarget kHudTargets[] = {
    {game::InteractionTarget::BuildMode, "ScreenSpaceCanvas/SafeArea/HUD/TopLeft/BuildModeBtnGeneric"},
};

/// Targets whose step is done by walking into the trigger they have switched on (the drone's pick-up
/// spot, the picnic blanket), with whatever is in the hand.
constexpr game::InteractionTarget kWalkInTargets[] = {
    game::InteractionTarget::FoodDelivery,
    game::InteractionTarget::PicnicSpot,
};

const ReportedItem* ReportedItemFor(ItemType item) {
    for (const ReportedItem& r : kReportedItems)
        if (r.item == item) return &r;
    return nullptr;
}

const char* HudButtonFor(game::InteractionTarget target) {
    for (const HudTarget& h : kHudTargets)
        if (h.target == target) return h.button;
    return nullptr;
}

// A "go to" or "talk to" step that a later step lists as done before it is finished by that step, not by
// itself.
bool ImpliedByLaterStep(const game::Task& task, const game::TaskData& step) {
    for (const auto& s : task.taskData)
        if (s)
            for (const auto& p : s->previousSteps)
                if (p.get() == &step) return true;
    return false;
}

const game::TaskData* NextStep(const game::Task& task) {
    for (const auto& s : task.taskData)
        if (s && !s->isFinished &&
            !((s->taskType == TaskType::MoveTo || s->taskType == TaskType::Talk) &&
              ImpliedByLaterStep(task, *s)))
            return s.get();
    return nullptr;
}

ItemType HeldItem(game::PlayerInteractionHandler* hands) {
    game::IPickable* held = hands ? hands->GetCurrentHeldObj() : nullptr;
    return held ? held->ItemType() : ItemType::None;
}

// Of the props of a kind that something makes another item from, the one it takes (the milk machine
// fills a mug of its own sort, not any cup that counts as an empty mug).
eng::Transform* ItemTheMakerTakes(eng::World& world, ItemType item) {
    for (const MadeItem& m : kMadeItems) {
        if (m.from != item) continue;
        for (auto* maker : world.FindObjectsOfType<game::BaseInteractable>()) {
            if (maker->interactableType != m.at ||
                std::ranges::find(maker->requiredItems, item) == maker->requiredItems.end())
                continue;
            for (auto* p : world.FindObjectsOfType<game::BasePickableObject>())
                if (auto* held = p->gameObject().GetComponent<game::IPickable>();
                    p->ItemType() == item && held && maker->CanInteract(held))
                    return &p->transform();
        }
    }
    return nullptr;
}

// The paper plane shares the flyers' kind but is a toy of its own: a flyer step wants a sheet, and
// takes the plane only when no sheet is left.
bool IsPaperPlane(const eng::Transform& t) {
    return t.gameObject().GetComponent<game::PaperPlane>() != nullptr;
}

// The registries first, as the waypoints use them; then any live one in the level, since the item
// registry keeps only the kinds it was authored with.
eng::Transform* FindItem(eng::World& world, ItemType item) {
    if (eng::Transform* t = ItemTheMakerTakes(world, item)) return t;
    eng::Transform* plane = nullptr;
    if (auto* items = world.FindObjectOfType<game::ItemManager>())
        if (eng::Transform* t = items->GetItemTransform(item)) {
            if (!IsPaperPlane(*t)) return t;
            plane = t;
        }
    for (auto* p : world.FindObjectsOfType<game::BasePickableObject>()) {
        if (p->ItemType() != item) continue;
        if (!IsPaperPlane(p->transform())) return &p->transform();
        if (!plane) plane = &p->transform();
    }
    return plane;
}

// Several objects may share a target kind (the mug's table and the table the sponge wipes): the one
// that takes what is in the hand wins, the registry's own entry first.
eng::Transform* FindTarget(eng::World& world, game::InteractionTarget target, game::IPickable* held) {
    game::BaseInteractable* registered = nullptr;
    if (auto* targets = world.FindObjectOfType<game::InteractableManager>())
        registered = targets->GetInteractable(target);
    if (registered && registered->CanInteract(held)) return &registered->transform();
    game::BaseInteractable* any = registered;
    for (auto* i : world.FindObjectsOfType<game::BaseInteractable>()) {
        if (i->interactableType != target || !i->enabled()) continue;
        if (i->CanInteract(held)) return &i->transform();
        if (!any) any = i;
    }
    return any ? &any->transform() : nullptr;
}

// The switched-on trigger of a walk-in target; null when the step is not one or nothing is on yet.
const eng::Collider* ArmedTrigger(eng::World& world, game::InteractionTarget target) {
    if (std::ranges::find(kWalkInTargets, target) == std::end(kWalkInTargets)) return nullptr;
    eng::Transform* t = FindTarget(world, target, nullptr);
    if (!t) return nullptr;
    for (const eng::Collider* c : t->gameObject().GetComponentsInChildren<eng::Collider>())
        if (c->isTrigger && c->enabled()) return c;
    return nullptr;
}

// The lunchbox's close view waits for the armed ingredient to be tapped; the others ignore taps.
bool TapArmedIngredient(eng::World& world, eng::PointerSimulator& input) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    for (game::Ingredient* i : world.FindObjectsOfType<game::Ingredient>()) {
        const eng::Collider* c = i->_collider.Get();
        eng::Vector2 at;
        if (i->armed() && c && c->enabled() && OnScreen(*cam, c->bounds().center, at)) {
            input.Tap(at);
            return true;
        }
    }
    return false;
}

// A task's zone switches itself off once the player has walked in.
bool WalkedInto(eng::Transform& spot) {
    const auto* zone = spot.gameObject().GetComponent<game::PlayerZone>();
    return zone && !zone->armed();
}

}  // namespace

eng::Transform* ReportingTarget(eng::World& world, game::InteractionTarget target, int turn) {
    std::vector<game::BaseInteractable*> kinds;
    if (auto* targets = world.FindObjectOfType<game::InteractableManager>())
        if (game::BaseInteractable* registered = targets->GetInteractable(target))
            if (registered->enabled() && registered->CanInteract(nullptr)) kinds.push_back(registered);
    for (auto* i : world.FindObjectsOfType<game::BaseInteractable>())
        if (i->interactableType == target && i->enabled() && i->CanInteract(nullptr) &&
            std::ranges::find(kinds, i) == kinds.end())
            kinds.push_back(i);
    if (kinds.empty()) return FindTarget(world, target, nullptr);
    return &kinds[static_cast<size_t>(turn) % kinds.size()]->transform();
}

bool IsStartZone(const eng::Transform& target, uint32_t rayMask) {
    const eng::Collider* volume = target.gameObject().GetComponent<eng::Collider>();
    return volume && volume->isTrigger && (rayMask & (1u << target.gameObject().layer())) == 0;
}

Walkthrough::Walkthrough(float stepSeconds) : _stepSeconds(stepSeconds) {
    game::EventManager::Tasks::OnTaskStepCompleted.Attach(this, &Walkthrough::OnStepCompleted);
    game::EventManager::Day::DayCompleted.Attach(this, [this] { _dayCompleted = true; });
    game::EventManager::Day::OnDayStart.Attach(this, [this](std::shared_ptr<game::DayData> day) {
        if (day) _dayName = day->name();
    });
}

Walkthrough::~Walkthrough() {
    game::EventManager::Tasks::OnTaskStepCompleted.DetachOwner(this);
    game::EventManager::Day::DayCompleted.DetachOwner(this);
    game::EventManager::Day::OnDayStart.DetachOwner(this);
}

void Walkthrough::OnStepCompleted(std::shared_ptr<game::Task> task, std::shared_ptr<game::TaskData> step) {
    if (!task || !step) return;
    eng::Log::Info("walkthrough: {} {} {}", _dayName, task->name(), step->name());
}

void Walkthrough::Fail(const std::string& why) {
    _failure = why;
    eng::Log::Error("walkthrough: {}", why);
}

void Walkthrough::Track(const game::Task* task, const game::TaskData* step) {
    if (task == _task && step == _step) return;
    _task = task;
    _step = step;
    _where = task ? task->name() : "no task";
    if (step) _where += " " + step->name();
    _onStep = 0.f;
    _attempt = 0;
    _reportTurn = 0;
}

Walkthrough::Status Walkthrough::Frame(eng::World& world, eng::PointerSimulator& input, float frameSeconds) {
    if (!_failure.empty()) return Status::Failed;
    _onStep += frameSeconds;
    if (_onStep > _stepSeconds) {
        std::ostringstream why;
        why << "stuck on " << (_dayName.empty() ? std::string("the day") : _dayName) << " " << _where
            << " after " << _stepSeconds << " s, looking for " << _lookingFor;
        Fail(why.str());
        return Status::Failed;
    }
    if (input.busy()) return Status::Running;
    if ((_settle -= frameSeconds) > 0.f) return Status::Running;
    if (!_pendingKey.empty()) {
        input.Key(_pendingKey);
        _pendingKey.clear();
        _settle = kAfterPressSeconds;
        return Status::Running;
    }
    if (_dayName.empty() && !_dayCompleted && world.FindObjectOfType<game::TaskManager>() &&
        !world.FindObjectOfType<game::TaskManager>()->activeTasks.empty())
        if (auto day = game::EventManager::Day::GetCurrentDay.Raise().value_or(nullptr))
            _dayName = day->name();

    // Next shows its interstitial before the next day starts; pressing it again would do no good.
    if (_nextPressed) return Status::Done;
    const std::string answered = AnswerPopup(world, input);
    if (!answered.empty()) {
        if (_dayCompleted && answered.find("UI_LevelComplete") != std::string::npos) _nextPressed = true;
        _settle = kAfterPopupSeconds;
        return Status::Running;
    }
    if (_dayCompleted) {
        Track(nullptr, nullptr);
        _lookingFor = "the end-of-day panel";
        return Status::Running;
    }

    auto* tasks = world.FindObjectOfType<game::TaskManager>();
    std::shared_ptr<game::Task> task =
        tasks && !tasks->activeTasks.empty() ? tasks->activeTasks.front() : nullptr;
    const game::TaskData* step = task && !task->IsCompletionPending() ? NextStep(*task) : nullptr;
    // Tracked before the activity plays, so a stuck activity names the step it plays for.
    Track(task.get(), step);
    if (const std::string played = PlayActivity(world, input, _activity); !played.empty()) {
        _lookingFor = "the end of " + played;
        _settle = std::max(kBetweenActivityInputs, _activity.wait);
        return Status::Running;
    }
    if (!step) {
        _lookingFor = task ? "the task's completion" : "the next task";
        return Status::Running;
    }
    // An open panel is an activity (or a popup nobody answers): the player plays it, not the level.
    if (game::UIManager::IsUIOpen()) {
        _lookingFor = "an adapter for the open panel " + OpenPanels(world);
        return Status::Running;
    }
    Act(world, input, *step);
    return Status::Running;
}

bool Walkthrough::Act(eng::World& world, eng::PointerSimulator& input, const game::TaskData& step) {
    auto* hands = world.FindObjectOfType<game::PlayerInteractionHandler>();
    const ItemType held = HeldItem(hands);
    const ItemType need = step.taskType == TaskType::MoveTo || step.taskType == TaskType::Talk
                              ? ItemType::None
                              : step.interactionItem;
    // What is in the hand is what the step's item is made from: it is made, not put down for another.
    // While the maker's activity has the player, the activity is played instead (below).
    const bool free = hands && hands->interactionAllowed;
    if (const MadeItem* made = MadeItemFor(need); made && held == made->from && free) {
        _lookingFor =
            std::string("target ") + game::ToString(made->at) + " to make " + game::ToString(made->item);
        eng::Transform* at = FindTarget(world, made->at, hands ? hands->GetCurrentHeldObj() : nullptr);
        if (!at) return _lookingFor += " (none in the level)", false;
        Approach(world, *at, "E");
        return true;
    }
    const bool itemStep = step.taskType == TaskType::PickUp || step.taskType == TaskType::Self;
    if (need != ItemType::None && held == need && itemStep) {
        // Picked up: the step completes from the hand (a drink is drunk, an item reported).
        _lookingFor = std::string("the step to finish with ") + game::ToString(need) + " in the hand";
        return false;
    }
    if (const eng::Collider* zone = ArmedTrigger(world, step.interactionTarget)) {
        _lookingFor = std::string("the walk-in spot of ") + game::ToString(step.interactionTarget);
        StandAt(world, zone->bounds().center);
        return true;
    }
    if (held != ItemType::None && held != need) {
        _lookingFor = std::string("a way to put down ") + game::ToString(held);
        _pendingKey = "Q";
        return true;
    }
    if (const ReportedItem* reported = ReportedItemFor(need)) {
        if (reported->hudButton) {
            return PressHudButton(world, input, reported->hudButton);
        }
        _lookingFor = std::string("the spot ") + game::ToString(step.interactionTarget);
        eng::Transform* spot = FindTarget(world, step.interactionTarget, nullptr);
        if (!spot) return _lookingFor += " (none in the level)", false;
        if (reported->thenUse != game::InteractionTarget::None && WalkedInto(*spot))
            return UseAfterSpot(world, reported->thenUse);
        StandIn(world, *spot);
        return true;
    }
    if (const char* button = HudButtonFor(step.interactionTarget)) {
        return PressHudButton(world, input, button);
    }
    // An activity has the player: it hands them back when it is done.
    if (hands && !hands->interactionAllowed) {
        _lookingFor = "the player's input back";
        if (!TapArmedIngredient(world, input)) return false;
        _settle = kAfterPressSeconds;
        return true;
    }
    if (need != ItemType::None && held != need) {
        _lookingFor = std::string("item ") + game::ToString(need);
        if (eng::Transform* item = FindItem(world, need)) {
            Approach(world, *item, "E");
            return true;
        }
        // No prop carries it: the target reports it itself when used empty-handed (the phone its
        // shop, the wheel its spin).
        eng::Transform* target = step.interactionTarget == game::InteractionTarget::None
                                     ? nullptr
                                     : ReportingTarget(world, step.interactionTarget, _reportTurn++);
        if (!target) return _lookingFor += " (none in the level)", false;
        _lookingFor += std::string(", reported by target ") + game::ToString(step.interactionTarget);
        Approach(world, *target, "E");
        return true;
    }
    _lookingFor = std::string("target ") + game::ToString(step.interactionTarget);
    if (step.interactionTarget == game::InteractionTarget::None) return false;
    eng::Transform* target =
        FindTarget(world, step.interactionTarget, hands ? hands->GetCurrentHeldObj() : nullptr);
    if (!target) return _lookingFor += " (none in the level)", false;
    if (step.taskType == TaskType::MoveTo ||
        (hands && IsStartZone(*target, static_cast<uint32_t>(hands->interactableLayer)))) {
        // A place to go is a zone the player walks into: standing beside it may put the body where an
        // activity's camera looks through it.
        StandIn(world, *target);
        return true;
    }
    Approach(world, *target, "E");
    return true;
}

bool Walkthrough::UseAfterSpot(eng::World& world, game::InteractionTarget target) {
    _lookingFor = std::string("target ") + game::ToString(target) + " after the spot";
    eng::Transform* t = FindTarget(world, target, nullptr);
    if (!t) return _lookingFor += " (none in the level)", false;
    Approach(world, *t, "E");
    return true;
}

void Walkthrough::StandIn(eng::World& world, eng::Transform& zone) {
    StandAt(world, zone.position());
}

void Walkthrough::StandAt(eng::World& world, eng::Vector3 at) {
    eng::NavMeshHit floor;
    if (eng::NavMesh::SamplePosition(at, floor, 1.f, eng::NavMesh::AllAreas)) at = floor.position;
    game::TeleportPlayer(world, at);
    _settle = kAfterPressSeconds;
}

bool Walkthrough::PressHudButton(eng::World& world, eng::PointerSimulator& input, const char* path) {
    std::string why;
    _lookingFor = std::string("the HUD button ") + path;
    if (!input.Press(path, &why)) {
        // Name the part of the HUD that hides it, so a stuck run says why.
        const std::string full = path;
        for (size_t cut = full.find('/'); cut != std::string::npos; cut = full.find('/', cut + 1))
            if (eng::SceneObject* o = world.Find(full.substr(0, cut)); o && !o->activeSelf()) {
                why = full.substr(0, cut) + " is inactive";
                break;
            }
        return _lookingFor += " (" + why + ")", false;
    }
    _settle = kAfterPressSeconds;
    return true;
}

void Walkthrough::Approach(eng::World& world, eng::Transform& target, const char* key) {
    auto* body = world.FindObjectOfType<game::MovementController>();
    auto* hands = world.FindObjectOfType<game::PlayerInteractionHandler>();
    eng::Transform* view = game::PlayerLook::PitchTransform();
    if (!body || !hands || !view) return;
    const eng::Vector3 feet = body->transform().position();
    const Viewpoint v = FindViewpoint(target, feet, view->position().y - feet.y, hands->pickupRange,
                                      static_cast<uint32_t>(hands->interactableLayer), _attempt);
    _attempt = v.nextTry;
    game::TeleportPlayer(world, v.stand);
    game::PlayerLook::LookAtTarget(v.aim, kTurnSeconds, {}, kTurnSeconds);
    _pendingKey = key;
    _settle = kTurnSeconds + 0.2f;
}

}  // namespace app
