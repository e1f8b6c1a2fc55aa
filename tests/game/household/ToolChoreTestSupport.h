/*
 * Supplies what the chore tests share: a builder for tasks, a player with an arm rig, and hub
 * handlers that turn events into lines of text. The constructor attaches the handlers, each raised
 * event passes through Note into `events`, and tests compare that list or wait on it with
 * SecondsUntil. The rig is optional: until a test calls MakeRig, the rig, arm and camera pointers
 * are null and entries carry no suffix. Tests clear `events` themselves before the part they want
 * to observe.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Format.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/household/HouseholdTypes.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerMovementData.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {

/// A task whose steps target `targets` in order.
inline std::shared_ptr<Task> TaskThrough(const std::vector<InteractionTarget>& targets) {
    // Order counts, since the last step is where the task ends. A target that is listed twice gets
    // two separate steps.
    auto task = std::make_shared<Task>();
    for (InteractionTarget t : targets) {
        auto step = std::make_shared<TaskData>();
        step->interactionTarget = t;
        task->taskData.push_back(step);
    }
    return task;
}

/// The player's arm rig as the chores use it, and a hub that writes what a chore raises into one
/// ordered list; each entry that comes while the rig is on says so.
class ToolChoreTest : public InteractionTest {
public:
    ToolChoreTest() {
        RegisterHouseholdTypes();
        // Makes a handler that notes a fixed name. The inner lambda copies `this` and the pointer,
        // so it outlives `note`, and the names are string literals that stay valid.
        auto note = [this](const char* name) { return [this, name] { Note(name); }; };
        EventManager::UI::HideInteractionUI.Attach(this, note("HideUI"));
        EventManager::UI::ShowInteractionUI.Attach(this, note("ShowUI"));
        EventManager::InputEvents::DisableInput.Attach(this, note("Lock"));
        EventManager::InputEvents::EnableInput.Attach(this, note("Unlock"));
        EventManager::Interactions::EmptyHand.Attach(this, note("EmptyHand"));
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { Note("Sound " + std::string(eng::EnumName(s))); });
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                // Tests spell out this text, for example "Use FilledWaterCan Plant1", so its form
                // and word order must not change without them.
                Note(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
        // `held` is read at each call, so a test can change what is in the hand at any time after
        // construction.
        EventManager::Items::GetCurrentHeldItem.Attach(this, [this]() { return held; });
    }
    ~ToolChoreTest() override {
        // The time scale is global, so it is put back for the next test.
        eng::Time::SetTimeScale(1.f);
        // These five events take handlers without arguments and so fit in one list; the others
        // have different signatures and are detached one by one.
        for (auto* e : {&EventManager::UI::HideInteractionUI, &EventManager::UI::ShowInteractionUI,
                        &EventManager::InputEvents::DisableInput, &EventManager::InputEvents::EnableInput,
                        &EventManager::Interactions::EmptyHand})
            e->DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
        EventManager::Items::GetCurrentHeldItem.DetachOwner(this);
    }

    void Note(std::string what) {
        // The null check covers tests without a rig. The suffix goes at the end so that a search
        // by prefix finds the entry either way.
        if (rig && rig->enabled()) what += " (rig)";
        events.push_back(std::move(what));
    }

    /// The body with its camera pivot, the rig on the body and the right arm under the pivot.
    void MakeRig() {
        // The parts are added in the beforeAwake callback, so that the movement data and the rig
        // references are filled in before the player's components wake.
        PlayerFixture p = PlayerFixture::Build(
            world(), {.body = true, .pivot = true, .hands = false, .beforeAwake = [this](PlayerFixture& f) {
                          auto* cc = f.root->AddComponent<eng::CharacterController>();
                          cc->center = {0.f, 0.9f, 0.f};
                          f.body->playerMovementData = std::make_shared<PlayerMovementData>();
                          rig = f.root->AddComponent<eng::RigBuilder>();
                          // The rig starts disabled and the arm's weight at 0, so an entry marked
                          // " (rig)" shows that a chore has turned the rig on.
                          rig->SetEnabled(false);
                          eng::SceneObject* arm = world().CreateObject("RightHand", f.pivot);
                          arm->transform().SetLocalPosition({0.22f, -0.25f, 0.45f});
                          ik = arm->AddComponent<eng::TwoBoneIKConstraint>();
                          ik->weight = 0.f;
                          ik->target = &world().CreateObject("ArmTarget", &arm->transform())->transform();
                          watering = &world().CreateObject("WateringTarget", f.pivot)->transform();
                          watering->SetLocalPosition({0.1f, -0.3f, 0.6f});
                          f.refs->playerRigBuilder = rig;
                          f.refs->twoBoneIKConstraint = ik;
                          f.refs->wateringIkTarget = watering;
                      }});
        pivot = p.pivot;
        camera = p.camera;
    }

    /// A stand-in for an empty scene point (look targets, drop points).
    eng::Transform* Point(const char* name, eng::Vector3 at, eng::Transform* parent = nullptr) {
        eng::Transform* t = &world().CreateObject(name, parent)->transform();
        // The position is set in world space after parenting, so `at` means the same place with or
        // without a parent.
        t->SetPosition(at);
        return t;
    }

    /// A chore object's particles, stopped until the chore plays them.
    eng::ParticleSystem* Particles(const char* name, eng::Transform& parent) {
        auto* p = world().CreateObject(name, &parent)->AddComponent<eng::ParticleSystem>();
        p->playOnAwake = false;
        return p;
    }

    /// Steps until the list holds `what`; the seconds it took, or -1.
    float SecondsUntil(const std::string& what, float limit = 30.f) {
        // Unscaled time keeps the limit working even while the time scale is 0.
        const float start = eng::Time::unscaledTime();
        while (eng::Time::unscaledTime() - start < limit) {
            // The list is searched before the first step, so an entry that is already there gives
            // 0. The match is by prefix, which also accepts entries with the rig suffix.
            for (const auto& e : events)
                if (e.rfind(what, 0) == 0) return eng::Time::unscaledTime() - start;
            tw.Step();
        }
        return -1.f;
    }

    std::vector<std::string> events;
    // What the hub reports as being in the hand; null stands for an empty hand.
    BasePickableObject* held = nullptr;
    eng::RigBuilder* rig = nullptr;
    eng::TwoBoneIKConstraint* ik = nullptr;
    eng::Transform* pivot = nullptr;
    eng::Transform* watering = nullptr;
    eng::Camera* camera = nullptr;
};

}  // namespace game::test
