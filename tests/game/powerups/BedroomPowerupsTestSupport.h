/*
 * Builds a bedroom scene in code for powerup tests: a wired player, two stations, a punching bag
 * and a dartboard, with pointers to the parts kept in the fixture. Tests raise a powerup start
 * event; when something asks for a panel, the OpenPanel hook assembles one and stores it in
 * punchPanel or dartPanel. The analytics, resource and cash hooks append to vectors, so a test
 * reads results instead of reaching real services. The hooks and several flags are static, so the
 * constructor sets them up and the destructor undoes them, leaving nothing behind for the next
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Spline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/CameraLook.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/Dart.h"
#include "game/powerups/DartAccuracy.h"
#include "game/powerups/InteractableDartboard.h"
#include "game/powerups/PowerupsTypes.h"
#include "game/powerups/PunchingBag.h"
#include "game/powerups/Score.h"
#include "game/powerups/TrophyTick.h"
#include "game/powerups/UI_Dartboard.h"
#include "game/powerups/UI_PunchBag.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {

/// The player as the gameplay scene builds it (body with its camera pivot and look, hands, right-hand
/// animator), one station each for the punching bag and the dartboard, both activities, and their panels
/// built in code when opened. Analytics, coins and the hub's input switches are caught.
class BedroomPowerupsTest : public FrameworkTest {
public:
    // Types are registered and hooks attached before any object is built, so that construction
    // already runs against known types and caught events. The build calls rely on the same order:
    // BuildStations fills the stations pointer that Station appends to, and the player comes
    // first.
    BedroomPowerupsTest() {
        eng::RegisterPhysicsTypes();
        RegisterPlayerTypes();
        RegisterPowerupsTypes();
        eng::WaypointIndicator::ShowAll();
        // This flag is static and outlives a fixture. Clearing it here and again in the destructor
        // means a test that ends mid-game cannot leave throwing enabled for the next one.
        InteractableDartboard::canThrowDart = false;
        ZelkCoreSDK::isInitialized = true;
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, [this](std::string e) { design.push_back(e); });
        ZelkAnalyticsManager::OnLogResourceEvent.Attach(
            this, [this](ResourceEventParameters r) { resources.push_back(r); });
        EventManager::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { paid.push_back(amount); });
        // The hook's return value is the answer to the open request: the caller gets back the
        // object that BuildPanel has just assembled. No panel exists until something asks for one.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels id, CanvasType) { return BuildPanel(id); });
        BuildPlayer();
        BuildStations();
        BuildBag();
        BuildBoard();
        // One step runs before the test body, so each test starts from a world that has already
        // advanced a frame.
        tw.Step();
    }
    // The attached lambdas capture this, and the events are static. Without the detach calls, a
    // raise in a later test would call into a destroyed fixture.
    ~BedroomPowerupsTest() override {
        ZelkCoreSDK::isInitialized = false;
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
        ZelkAnalyticsManager::OnLogResourceEvent.DetachOwner(this);
        EventManager::Economy::AddCash.DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
        eng::WaypointIndicator::ShowAll();
        InteractableDartboard::canThrowDart = false;
    }

    eng::World& world() { return tw.world(); }
    // A null parent makes a root object. Otherwise the new object hangs under the parent, so
    // positions set with SetLocalPosition are relative to it.
    eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name) {
        return world().CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    void BuildPlayer() {
        // The look, hand and animator are added inside the beforeAwake callback because the
        // player's components need their references in place before they awake. The callback also
        // fills look, hand and rightHand; the remaining pointers are copied from the returned
        // fixture afterwards.
        PlayerFixture p = PlayerFixture::Build(
            world(), {.body = true, .pivot = true, .eyeHeight = 0.f, .beforeAwake = [this](PlayerFixture& f) {
                          look = f.root->AddComponent<CameraLook>();
                          hand = Child(f.hands, "RightHand");
                          rightHand = hand->AddComponent<eng::Animator>();
                          auto* anim = f.root->AddComponent<PlayerAnimator>();
                          anim->animatorRightHand = rightHand;
                          f.handler->hand = &hand->transform();
                          f.refs->anim = anim;
                      }});
        refs = p.refs;
        body = p.body;
        playerCamera = p.camera;
        handler = p.handler;
    }

    // Needs stations to be set already, since the new item is appended to its list. The renderer
    // is a separate child, so it can be hidden without switching off the station itself.
    InteractableItem* Station(PowerupType type) {
        eng::SceneObject* root = Child(nullptr, ToString(type) + "Station");
        auto* s = root->AddComponent<InteractableItem>();
        s->powerupType = type;
        s->_renderer = &Child(root, "Renderer")->transform();
        stations->_items.push_back(s);
        return s;
    }
    void BuildStations() {
        stations = Child(nullptr, "Stations")->AddComponent<InteractableItemsManager>();
        bagStation = Station(PowerupType::PunchingBag);
        boardStation = Station(PowerupType::Dartboard);
    }

    void BuildBag() {
        eng::SceneObject* root = Child(nullptr, "PunchingBag");
        // The root stays inactive while components are added and fields assigned, and is activated
        // last, so activation finds bag and interactionPos set. BuildBoard and BuildPanel follow
        // the same pattern.
        root->SetActive(false);
        root->transform().SetPosition({-2.f, 0.f, 0.f});
        eng::SceneObject* b = Child(root, "Bag");
        b->transform().SetLocalPosition({0.f, 1.25f, 0.f});
        b->AddComponent<eng::SphereCollider>();
        bagBody = b->AddComponent<eng::Rigidbody>();
        // With gravity on, the body would drop away from its 1.25 height as soon as physics
        // stepped.
        bagBody->useGravity = false;
        eng::SceneObject* at = Child(root, "InteractionPos");
        // The offset is local: with the root at x -2, the interaction point lies at world x -1.2.
        at->transform().SetLocalPosition({0.8f, 0.f, 0.f});
        bag = root->AddComponent<PunchingBag>();
        bag->bag = bagBody;
        bag->interactionPos = &at->transform();
        root->SetActive(true);
    }

    void BuildBoard() {
        eng::SceneObject* root = Child(nullptr, "Dartboard");
        root->SetActive(false);
        root->transform().SetPosition({0.f, 3.f, 4.f});
        // Makes a named child at a local offset from the board and returns its transform. The
        // object belongs to the world, so the pointer outlives this function.
        auto marker = [&](const char* name, eng::Vector3 at) {
            eng::SceneObject* m = Child(root, name);
            m->transform().SetLocalPosition(at);
            return &m->transform();
        };
        spline = root->AddComponent<eng::SplineContainer>();
        line = root->AddComponent<eng::LineRenderer>();
        board = root->AddComponent<InteractableDartboard>();
        board->_cameraPosition = marker("CameraPosition", {0.f, 0.f, -1.5f});
        // This one transform serves both as the dart's target and as the last arc position below.
        // Moving it therefore moves the end of the arc too, which the tests use to set or read the
        // aim. It starts at the same place as the bottom marker.
        target = marker("DartTarget", {0.f, -0.3f, -0.03f});
        board->_dartTarget = target;
        board->_dartTopPosition = marker("DartTop", {0.f, 0.3f, -0.03f});
        board->_dartBottomPosition = marker("DartBottom", {0.f, -0.3f, -0.03f});
        board->_splineContainer = spline;
        board->_lineRenderer = line;
        // The order runs from the thrower to the board, and the third entry must stay the target
        // for the arc to end at the aim point.
        board->_positions = {marker("ArcStart", {0.2f, -0.3f, -1.f}),
                             marker("ArcMiddle", {0.1f, 0.15f, -0.55f}), target};
        board->_dartPrefab.name = "Props/Dart";
        root->SetActive(true);
    }

    eng::Text* Label(eng::SceneObject* parent, const char* name) {
        return Child(parent, name)->AddComponent<eng::Text>();
    }
    eng::Button* Press(eng::SceneObject* parent, const char* name) {
        return Child(parent, name)->AddComponent<eng::Button>();
    }
    // The tick child starts inactive, so finding it active later proves that something lit it.
    TrophyTick* Tick(eng::SceneObject* parent, const char* name) {
        eng::SceneObject* o = Child(parent, name);
        auto* t = o->AddComponent<TrophyTick>();
        t->_trophyIcon = &Child(o, "Trophy")->transform();
        eng::SceneObject* tick = Child(o, "Tick");
        tick->SetActive(false);
        t->_tick = &tick->transform();
        return t;
    }

    // Each call makes a new panel and overwrites the stored pointers, so punchPanel, dartPanel and
    // the three trophy ticks refer to the latest one opened. An id outside the two handled here
    // still counts in panelsOpened and yields an object with a bare UIPanel.
    eng::SceneObject* BuildPanel(UIPanels id) {
        ++panelsOpened;
        eng::SceneObject* o = Child(nullptr, ToString(id));
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        if (id == UIPanels::UI_PunchBag) {
            auto* ui = o->AddComponent<UI_PunchBag>();
            ui->_stopGameplayButton = Press(o, "StopBtn");
            ui->punchBtn = Press(o, "PunchBtn");
            punchPanel = ui;
        } else if (id == UIPanels::UI_Dartboard) {
            auto* ui = o->AddComponent<UI_Dartboard>();
            // Gameplay and Result are separate subtrees so that one can be shown while the other
            // is hidden. Each has its own StopBtn, and the two are wired to different fields
            // because stopping means different things in each view.
            eng::SceneObject* play = Child(o, "Gameplay");
            eng::SceneObject* result = Child(o, "Result");
            ui->_gameplay = play;
            ui->_result = result;
            eng::SceneObject* scoreBar = Child(play, "Score");
            auto* score = scoreBar->AddComponent<Score>();
            score->_amountText = Label(scoreBar, "Amount");
            bronze = Tick(scoreBar, "Bronze");
            score->_brozeTick = bronze;
            silver = Tick(scoreBar, "Silver");
            score->_silverTick = silver;
            gold = Tick(scoreBar, "Gold");
            score->_goldTick = gold;
            ui->_score = score;
            ui->_accuracy = Child(play, "Accuracy")->AddComponent<DartAccuracy>();
            ui->_dartCount = Label(play, "DartCount");
            ui->_stopGameplayButton = Press(play, "StopBtn");
            ui->_throwButton = Press(play, "ThrowBtn");
            ui->_playOnButton = Press(result, "PlayOnBtn");
            ui->_stopResultButton = Press(result, "StopBtn");
            ui->_resumeButton = Press(result, "ResumeBtn");
            ui->_scoreText = Label(result, "Score");
            ui->_cashText = Label(result, "Cash");
            ui->_perfectDartsText = Label(result, "Perfects");
            ui->_bestScoreText = Label(result, "Best");
            dartPanel = ui;
        }
        o->SetActive(true);
        return o;
    }

    // Counts exact matches of the whole event path, so a test can demand that an event went out
    // once and not merely that it occurred.
    int Sent(const std::string& path) const {
        return static_cast<int>(std::count(design.begin(), design.end(), path));
    }
    // Invokes the click event directly, without pointer input. The reference must be set, so the
    // panel has to be open first.
    static void Click(const eng::Ref<eng::Button>& b) { b->onClick.Invoke(); }

    PlayerReferenceManager* refs = nullptr;
    MovementController* body = nullptr;
    CameraLook* look = nullptr;
    eng::Camera* playerCamera = nullptr;
    eng::SceneObject* hand = nullptr;
    eng::Animator* rightHand = nullptr;
    PlayerInteractionHandler* handler = nullptr;
    InteractableItemsManager* stations = nullptr;
    InteractableItem* bagStation = nullptr;
    InteractableItem* boardStation = nullptr;
    eng::Rigidbody* bagBody = nullptr;
    PunchingBag* bag = nullptr;
    eng::SplineContainer* spline = nullptr;
    eng::LineRenderer* line = nullptr;
    eng::Transform* target = nullptr;
    InteractableDartboard* board = nullptr;
    // These stay null until the matching panel is opened. A test that plays several games resets
    // the pointer to null first, so that a non-null value proves a new panel was built.
    UI_PunchBag* punchPanel = nullptr;
    UI_Dartboard* dartPanel = nullptr;
    TrophyTick *bronze = nullptr, *silver = nullptr, *gold = nullptr;
    int panelsOpened = 0;
    std::vector<std::string> design;
    std::vector<ResourceEventParameters> resources;
    // Holds one entry per AddCash event in order, including an amount of 0, so an empty vector
    // means no payment event at all.
    std::vector<int> paid;
};

}  // namespace game::test
