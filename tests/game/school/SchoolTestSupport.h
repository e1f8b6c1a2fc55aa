/*
 * Shared ground for the school tests: a world with a player, a ready-made board-erasing duty,
 * helpers to activate tasks and answer panel requests, and a recorder for global events. A test
 * derives from the fixture, whose constructor registers types, loads layers and builds the player;
 * the duty and the panel answer are added only on request. Much of the game's state is static,
 * such as events, time scale, layers and the erase flag, so the destructor puts it back for the
 * next test. Handlers are attached under an owner pointer and must be detached under the same one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/progression/Task.h"
#include "game/school/EraseController.h"
#include "game/school/InteractableEraser.h"
#include "game/school/SchoolTypes.h"
#include "game/school/TextureDetection.h"
#include "game/school/UI_EraseBoard.h"
#include "tests/game/PlayerFixture.h"
#include "tests/support/TestWorld.h"

namespace game::test {

inline float Gap(eng::Vector3 a, eng::Vector3 b) {
    return glm::length(a - b);
}

/// The hand-back entries in the order they were raised, as short names.
struct HubOrder {
    // Grows for the recorder's whole life and is not cleared between steps. Compare positions in
    // it to check an order, since Saw() tells only whether an entry exists.
    std::vector<std::string> seen;
    // Every handler captures this object, so it must stay at one address while attached, and an
    // event added here needs its matching detach in the destructor.
    HubOrder() {
        using E = EventManager;
        E::Tasks::EnableReminder.Attach(this, [this] { seen.push_back("EnableReminder"); });
        E::Tasks::DisableReminder.Attach(this, [this] { seen.push_back("DisableReminder"); });
        // The target's name is appended and the item type dropped, giving entries such as "ItemUse
        // RoomInspection_End".
        E::Interactions::ItemUseEvent.Attach(this, [this](ItemType, InteractionTarget t) {
            seen.push_back(std::string("ItemUse ") + ToString(t));
        });
        E::UI::ShowHUD.Attach(this, [this] { seen.push_back("ShowHUD"); });
        E::UI::HideHUD.Attach(this, [this] { seen.push_back("HideHUD"); });
        E::InputEvents::EnableInput.Attach(this, [this] { seen.push_back("EnableInput"); });
        E::InputEvents::DisableInput.Attach(this, [this] { seen.push_back("DisableInput"); });
    }
    ~HubOrder() {
        using E = EventManager;
        E::Tasks::EnableReminder.DetachOwner(this);
        E::Tasks::DisableReminder.DetachOwner(this);
        E::Interactions::ItemUseEvent.DetachOwner(this);
        E::UI::ShowHUD.DetachOwner(this);
        E::UI::HideHUD.DetachOwner(this);
        E::InputEvents::EnableInput.DetachOwner(this);
        E::InputEvents::DisableInput.DetachOwner(this);
    }
    // Matches the whole entry, so "ItemUse" alone finds nothing; the target has to be included.
    bool Saw(const std::string& name) const {
        return std::find(seen.begin(), seen.end(), name) != seen.end();
    }
};

/// A player with camera and hands reached through the game manager, and the board-erasing duty built as
/// the classroom carries it: volume, marker, camera spot, chalk board with three pictures, erase set-up.
class SchoolTest : public ::testing::Test {
public:
    SchoolTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterPlayerTypes();
        RegisterSchoolTypes();
        // Must come before anything that looks up a layer by name, as BuildEraser and derived
        // fixtures do.
        eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
        eng::Device::Reset();
        eng::WaypointIndicator::ShowAll();
        // A static flag that outlives the fixture, so it is cleared here and again in the
        // destructor, whatever an earlier test left behind.
        EraseController::canErase = false;
        BuildPlayer();
    }
    // The world is a member and is destroyed only after this body, so objects are still alive
    // while the static state is reset.
    ~SchoolTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        GameSpeed::Reset();
        eng::Time::SetTimeScale(1.f);
        EraseController::canErase = false;
        eng::Layers::Reset();
    }

    eng::World& world() { return tw.world(); }

    void BuildPlayer() {
        // The capsule is added through the beforeAwake hook, so the player's components already
        // find a collider on the root when they wake.
        PlayerFixture p = PlayerFixture::Build(
            world(), {.beforeAwake = [](PlayerFixture& f) { f.root->AddComponent<eng::CapsuleCollider>(); }});
        refs = p.refs;
        camera = p.camera;
        hands = p.hands;
        handler = p.handler;
    }

    eng::SceneObject* Child(eng::SceneObject* parent, const char* name, bool active = true) {
        eng::SceneObject* o = world().CreateObject(name, &parent->transform());
        o->SetActive(active);
        return o;
    }

    /// The duty 3 m ahead of the player, its board 5 m ahead, facing the player.
    InteractableEraser* BuildEraser(std::vector<std::string> pictures = {"Board/Chalk1", "Board/Chalk2",
                                                                         "Board/Chalk3"}) {
        // Everything is assembled under an inactive root that is switched on at the end, so the
        // eraser and its helpers start with their references set. Call it once per test: the
        // members hold only the latest duty.
        eng::SceneObject* root = world().CreateObject("BoardEraser", nullptr);
        root->SetActive(false);
        root->transform().SetPosition({0.f, 0.f, 3.f});
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        zone = Child(root, "Zone", false);
        eng::SceneObject* spot = Child(root, "CameraSpot");
        // At the board's height and 2 m in front of it (z 3 against 5), so the view from here
        // meets the board squarely.
        spot->transform().SetPosition({0.f, 1.6f, 3.f});
        board = Child(root, "ChalkBoard", false);
        board->SetLayer(eng::Layers::NameToLayer("Interactable"));
        board->transform().SetPosition({0.f, 1.6f, 5.f});
        // Filter and collider use the same primitive, so what a ray hits is the surface that is
        // drawn.
        board->AddComponent<eng::MeshFilter>()->SetPrimitive("Quad");
        board->AddComponent<eng::MeshRenderer>();
        board->AddComponent<eng::MeshCollider>()->SetPrimitive("Quad");
        surface = board->AddComponent<EraseController>();
        surface->board = &board->transform();
        // One mapping per picture, in the order given; the vector is the same for all of them, so
        // pictures differ only by path.
        for (const std::string& p : pictures)
            surface->textureMappings.push_back({{2.f, 1.f, 1.f}, p});
        // The member and the surface share one material object, so a test can still reach the very
        // one that was assigned.
        authoredWipe = std::make_shared<eng::Material>("Hidden/ChalkWipe");
        surface->eraseMaterial = authoredWipe;
        setup = Child(root, "EraseSetup", false);
        setup->transform().SetPosition({0.f, 0.f, 5.f});
        detection = setup->AddComponent<TextureDetection>();
        duster = Child(setup, "Duster", false);
        detection->_duster = &duster->transform();
        detection->_dusterForward = &Child(duster, "Forward")->transform();
        // Local to the duster, so the point stays 0.3 m along the duster's own z axis however it
        // is moved or turned.
        detection->_dusterForward->SetLocalPosition({0.f, 0.f, 0.3f});
        detection->zPosition = -0.1f;
        // A bit mask, not a layer index. It has to name the board's layer set above, or the
        // detection would look past the board.
        detection->targetLayer = 1 << eng::Layers::NameToLayer("Interactable");
        sparkle = Child(root, "Sparkle", false);

        eraser = root->AddComponent<InteractableEraser>();
        eraser->interactableType = InteractionTarget::BlackBoard_Start;
        eraser->hasIdleAction = true;
        eraser->trigger = volume;
        eraser->zone = zone;
        eraser->board = board;
        eraser->miniGame = setup;
        eraser->duster = duster;
        eraser->sparkleEffect = sparkle;
        eraser->_cameraPosition = &spot->transform();
        root->SetActive(true);
        return eraser;
    }

    // Builds the smallest task with a target: one step, holding the given type and target. Being
    // static, it needs nothing from the fixture's state.
    static std::shared_ptr<Task> MakeTask(TaskMiniGameType type, InteractionTarget firstTarget) {
        auto task = std::make_shared<Task>();
        task->taskMiniGameType = type;
        auto step = std::make_shared<TaskData>();
        step->interactionTarget = firstTarget;
        task->taskData.push_back(step);
        return task;
    }

    // Build the duty first, because the event reaches the handlers attached at the moment it is
    // raised.
    void Activate(TaskMiniGameType type, InteractionTarget firstTarget = InteractionTarget::None) {
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(type, firstTarget));
    }

    /// Answers the panel request with a panel carrying the erase panel's behaviour.
    void ServePanels() {
        // Whatever panel is asked for, the answer is an erase panel. Each request creates a new
        // object and overwrites lastPanel, so take the pointer before a second one is opened. The
        // destructor detaches this handler.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_EraseBoard", nullptr);
            o->AddComponent<UIPanel>();
            lastPanel = o->AddComponent<UI_EraseBoard>();
            return o;
        });
    }

    // Declared before the other members, so it is destroyed after them. The raw pointers below
    // refer to objects this world owns: they must not be deleted, and they dangle once their
    // object is destroyed.
    eng::test::TestWorld tw;
    PlayerReferenceManager* refs = nullptr;
    PlayerInteractionHandler* handler = nullptr;
    eng::Camera* camera = nullptr;
    eng::SceneObject* hands = nullptr;
    // This and the duty's other pointers are null until BuildEraser has run.
    InteractableEraser* eraser = nullptr;
    eng::SceneObject *zone = nullptr, *board = nullptr, *setup = nullptr, *duster = nullptr,
                     *sparkle = nullptr;
    EraseController* surface = nullptr;
    TextureDetection* detection = nullptr;
    std::shared_ptr<eng::Material> authoredWipe;
    UI_EraseBoard* lastPanel = nullptr;
};

}  // namespace game::test
