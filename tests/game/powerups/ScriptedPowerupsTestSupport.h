/*
 * Builds a small world in which the scripted power-ups can run their whole course, and records
 * what they send out. The constructor attaches the recording handlers, builds the player, the
 * registry and the power-ups in turn, steps once and only then keeps the camera's pose as the one
 * to be restored. Each power-up is put together inactive and switched on when its fields are set.
 * Durations and paths are short round figures that the tests' timing constants rely on, so a
 * change here has to be carried over there.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/minigames/InteractableItem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerMovementData.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/CleanerRobo.h"
#include "game/powerups/CottonCandyCart.h"
#include "game/powerups/MassageChair.h"
#include "game/powerups/PowerupsTypes.h"
#include "game/powerups/Sprint.h"
#include "game/powerups/Television.h"
#include "game/powerups/YogaMat.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {

/// The player with its body, turned and looking a little down so a pose put back is a real pose, its
/// hidden full-body model, its arm rig and walking tuning; the station registry; and one of each
/// scripted power-up built with its markers. Clips played, canvases and area requests are caught.
class ScriptedPowerupsTest : public FrameworkTest {
public:
    // One clip as it was asked for. The volume tells kinds of sound apart and the time is
    // unscaled, in keeping with reactions that run in real time.
    struct Played {
        std::string clip;
        float volume;
        float at;
    };

    ScriptedPowerupsTest() {
        eng::RegisterPhysicsTypes();
        RegisterPlayerTypes();
        RegisterPowerupsTypes();
        // Whether the waypoints are hidden is shared by the whole program, so it is reset here and
        // again in the destructor, lest one test's hiding leak into the next.
        eng::WaypointIndicator::ShowAll();
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip> c, float v) {
                // The name is read from the clip, so an empty pointer is passed over.
                if (c) played.push_back({c->name, v, eng::Time::unscaledTime()});
            });
        EventManager::UI::ShowCanvas.Attach(this, [this](CanvasType) { ++canvasShown; });
        AreaItemHooks::Initialize.Attach(this, [this](AreaName a) { areas.push_back(a); });
        // Comes before the power-ups because BuildSprint hands on the rig that is made here.
        BuildPlayer();
        // Must exist before a test calls Station, which adds to its list.
        stations = Child(nullptr, "Stations")->AddComponent<InteractableItemsManager>();
        BuildTelevision();
        BuildYoga();
        BuildChair();
        BuildCart();
        BuildRobo();
        BuildSprint();
        tw.Step();
        // Read once everything is built and has been stepped; ExpectCameraAtStart measures against
        // this pose.
        cameraStart = {playerCamera->transform().position(), playerCamera->transform().rotation()};
    }
    ~ScriptedPowerupsTest() override {
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
        EventManager::UI::ShowCanvas.DetachOwner(this);
        AreaItemHooks::Initialize.DetachOwner(this);
        // The constructor attaches nothing to this hook, but a test may do so under the same
        // owner, and its handler has to go as well.
        AreaItemHooks::GetCurrentArea.DetachOwner(this);
        eng::WaypointIndicator::ShowAll();
    }

    eng::World& world() { return tw.world(); }
    // A null parent puts the object at the root of the world.
    eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name) {
        return world().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    // The pose is set after parenting and not through the local setters, so the numbers in the
    // builders read as world coordinates.
    eng::Transform* Marker(eng::SceneObject* parent, const char* name, eng::Vector3 at,
                           eng::Vector3 euler = {}) {
        eng::Transform& t = Child(parent, name)->transform();
        t.SetPosition(at);
        t.SetEulerAngles(euler);
        return &t;
    }
    // Only the name matters: it is what Played keeps and what the tests compare.
    static std::shared_ptr<eng::AudioClip> Clip(const char* name) {
        return eng::AudioClip::Create(name, 10, 1, 44100);
    }

    // The model and the rig are added in the beforeAwake callback, so the reference manager has
    // them before it wakes.
    void BuildPlayer() {
        PlayerFixture p = PlayerFixture::Build(
            world(),
            {.at = {2.f, 0.f, 3.f}, .body = true, .pivot = true, .beforeAwake = [this](PlayerFixture& f) {
                 eng::SceneObject* model = Child(f.root, "Player3D");
                 model->AddComponent<eng::Animator>();
                 // Hidden to begin with, so a test that finds it active knows that a power-up
                 // showed it.
                 model->SetActive(false);
                 f.refs->player3D = &model->transform();
                 rig = f.root->AddComponent<eng::RigBuilder>();
                 // Off until Sprint needs the arm, and expected off again once the can is down.
                 rig->SetEnabled(false);
                 f.refs->playerRigBuilder = rig;
             }});
        refs = p.refs;
        body = p.body;
        body->playerMovementData = std::make_shared<PlayerMovementData>();
        playerCamera = p.camera;
        // The turn sits on the body and the tilt on the camera, so the camera's world pose depends
        // on both being given back.
        p.root->transform().SetEulerAngles({0.f, 30.f, 0.f});
        playerCamera->transform().SetLocalEulerAngles({10.f, 0.f, 0.f});
    }

    // Not called while the fixture is built: a test makes the stations it needs. Each call adds a
    // new entry, even for a key that already has one.
    InteractableItem* Station(PowerupType key) {
        eng::SceneObject* root = Child(nullptr, ToString(key) + "Station");
        auto* item = root->AddComponent<InteractableItem>();
        item->powerupType = key;
        item->_renderer = &Child(root, "Renderer")->transform();
        stations->_items.push_back(item);
        return item;
    }

    void BuildTelevision() {
        eng::SceneObject* o = Child(nullptr, "Television");
        // Inactive while the fields are filled in, so the component first comes to life with its
        // markers and clips in place. The other builders keep the same order.
        o->SetActive(false);
        tv = o->AddComponent<Television>();
        // kTelevisionCameraBack counts on these 3 s, as kYogaCameraBack does on the mat's.
        tv->_duration = 3.f;
        tv->_characterPosition = Marker(o, "Seat", {0.f, 0.f, -1.f}, {0.f, 180.f, 0.f});
        tv->_cameraPosition = Marker(o, "CameraPosition", {1.f, 1.7f, 0.f}, {5.f, 180.f, 0.f});
        tv->_moviePosition = Marker(o, "MoviePosition", {0.f, 1.1f, -4.f}, {0.f, 180.f, 0.f});
        eng::SceneObject* picture = Child(o, "Picture");
        picture->SetActive(false);
        tv->_tvPicture = picture;
        tv->_beginAudio = Clip("begin");
        tv->_endAudio = Clip("end");
        // Fewer clips than the three reactions expected, so that going back to the first one
        // shows.
        tv->_randomResponses = {Clip("laugh"), Clip("wow")};
        o->SetActive(true);
    }
    void BuildYoga() {
        eng::SceneObject* o = Child(nullptr, "YogaMat");
        o->SetActive(false);
        yoga = o->AddComponent<YogaMat>();
        yoga->_duration = 3.f;
        yoga->_characterPosition = Marker(o, "Mat", {5.f, 0.f, 5.f});
        yoga->_cameraPosition = Marker(o, "CameraPosition", {4.f, 1.7f, 3.f}, {20.f, 0.f, 0.f});
        // Differs from the living room areas the tests expect at the end, so the two requests
        // cannot be confused.
        yoga->yogaArea = AreaName::BedRoom1_Area1;
        o->SetActive(true);
    }
    void BuildChair() {
        eng::SceneObject* o = Child(nullptr, "MassageChair");
        o->SetActive(false);
        chair = o->AddComponent<MassageChair>();
        chair->_characterPosition = Marker(o, "Seat", {-3.f, 0.f, 0.f}, {0.f, -90.f, 0.f});
        // Two metres in front of the seat and turned back toward it.
        chair->_cameraStartPosition = Marker(o, "CameraStartPosition", {-5.f, 1.5f, 0.f}, {10.f, 90.f, 0.f});
        o->SetActive(true);
    }
    void BuildCart() {
        eng::SceneObject* o = Child(nullptr, "CottonCandyCart");
        o->SetActive(false);
        cart = o->AddComponent<CottonCandyCart>();
        eng::SceneObject* candy = Child(o, "CottonCandy");
        candy->SetActive(false);
        cart->_cottonCandy = &candy->transform();
        // The same point as P1, so the candy appears where its first pass begins.
        cart->_cottonCandyStartPosition = Marker(o, "CandyStart", {8.f, 1.f, 0.f});
        cart->_cottonCandyEndPosition = Marker(o, "CandyEnd", {7.f, 1.3f, -1.f}, {0.f, 45.f, 0.f});
        cart->_cameraStartPosition = Marker(o, "CameraStartPosition", {6.5f, 1.6f, -1.5f}, {15.f, 45.f, 0.f});
        // A pass of 0.25 m at 0.25 m/s: one second a pass.
        cart->_path = {Marker(o, "P1", {8.f, 1.f, 0.f}), Marker(o, "P2", {8.25f, 1.f, 0.f})};
        cart->_deliciousClip = Clip("delicious");
        o->SetActive(true);
    }
    void BuildRobo() {
        eng::SceneObject* o = Child(nullptr, "CleanerRobo");
        o->SetActive(false);
        robo = o->AddComponent<CleanerRobo>();
        eng::SceneObject* r = Child(o, "Robo");
        // 0.2 m above the path's start, which makes the drop during the pop-up visible. The test
        // of a second grant expects this exact position again.
        r->transform().SetPosition({0.f, 0.2f, 10.f});
        r->SetActive(false);
        robo->_robo = &r->transform();
        // Two metres at 2 m/s from where the pop-up leaves it: a one-second round.
        robo->_path = {Marker(o, "P1", {0.f, 0.f, 10.f}), Marker(o, "P2", {2.f, 0.f, 10.f})};
        o->SetActive(true);
    }
    void BuildSprint() {
        eng::SceneObject* o = Child(nullptr, "Sprint");
        o->SetActive(false);
        sprint = o->AddComponent<Sprint>();
        sprint->_duration = 10.f;
        eng::SceneObject* can = Child(o, "DrinkCan");
        can->SetActive(false);
        sprint->_drinkInHand = can;
        // Kept in a field as well, since the tests follow the drink by this weight, from 0 up to 1
        // and back.
        drinkRig = Child(o, "DrinkRig")->AddComponent<eng::TwoBoneIKConstraint>();
        drinkRig->weight = 0.f;
        sprint->_drinkRig = drinkRig;
        sprint->_playerRigBuilder = rig;
        sprint->_electric = Clip("electric");
        sprint->_narration = Clip("narration");
        o->SetActive(true);
    }

    /// The player camera stands where it stood before anything ran.
    void ExpectCameraAtStart(const std::string& label) const {
        const eng::Transform& cam = playerCamera->transform();
        EXPECT_NEAR(glm::distance(cam.position(), cameraStart.position), 0.f, 1e-4f) << label;
        EXPECT_NEAR(eng::Angle(cam.rotation(), cameraStart.rotation), 0.f, 0.01f) << label;
    }
    // Answers instead of expecting, so a test can also check that the camera is not there yet. Its
    // margins are wider than those for the pose given back.
    bool CameraAt(const eng::Transform& marker) const {
        const eng::Transform& cam = playerCamera->transform();
        return glm::distance(cam.position(), marker.position()) < 1e-3f &&
               eng::Angle(cam.rotation(), marker.rotation()) < 0.05f;
    }
    /// The player walks and looks: no activity holds it.
    bool InputOn() const { return body->inputAllowed; }
    // Names in the order they were played. The volume is compared exactly, so pass the same
    // constant the power-up plays with.
    std::vector<std::string> ClipsAt(float volume) const {
        std::vector<std::string> names;
        for (const Played& p : played)
            if (p.volume == volume) names.push_back(p.clip);
        return names;
    }

    struct Pose {
        eng::Vector3 position{0.f};
        eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };

    // Borrowed pointers: the objects belong to the world held by tw and are not freed here.
    PlayerReferenceManager* refs = nullptr;
    MovementController* body = nullptr;
    eng::Camera* playerCamera = nullptr;
    eng::RigBuilder* rig = nullptr;
    eng::TwoBoneIKConstraint* drinkRig = nullptr;
    InteractableItemsManager* stations = nullptr;
    Television* tv = nullptr;
    YogaMat* yoga = nullptr;
    MassageChair* chair = nullptr;
    CottonCandyCart* cart = nullptr;
    CleanerRobo* robo = nullptr;
    Sprint* sprint = nullptr;
    Pose cameraStart;
    // Grows through the whole test and is not cleared between runs; a test that wants one run's
    // clips notes the size first.
    std::vector<Played> played;
    std::vector<AreaName> areas;
    int canvasShown = 0;
};

}  // namespace game::test
