/*
 * Test fixtures that run the pinata and baseball games through the global events that the game
 * code itself listens to. The base fixture answers a request for a panel by instantiating its
 * template, and keeps a record of panels, sounds and close reports. The two fixtures built on it
 * assemble a small scene in their constructors and wire the game component's references by hand.
 * Their Grant raises the power-up's start and then picks up the panel opened last, so a test has
 * to call Grant before it uses `panel`. The events outlive a fixture, so handlers are attached
 * under `this` and detached by the same pointer in the destructors.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/powerups/BallThrower.h"
#include "game/powerups/BaseBallMiniGame.h"
#include "game/powerups/MissDetector.h"
#include "game/powerups/PinataMiniGame.h"
#include "game/powerups/UI_BaseBallGame.h"
#include "game/powerups/UI_PinataSmashing.h"
#include "tests/game/powerups/PowerupTestSupport.h"

namespace game::test {

/// The real panel templates served for the pinata and baseball games, with the sound effects, the
/// close reports and the panels they open caught.
class TimingGameTest : public PowerupTest {
public:
    TimingGameTest() {
        // Set first, so that the root is in place by the time the handler below instantiates a
        // template.
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        // The raiser gets the new object back as the event's result. The canvas type is ignored,
        // so a test cannot tell from here which canvas was asked for.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels p, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = eng::Resources::Instantiate(ToString(p));
            // A template that fails to instantiate is returned as null but not recorded, so
            // `panels.back()` can be dereferenced whenever the list is not empty.
            if (o) panels.push_back(o);
            return o;
        });
        EventManager::UI::OnUIClose.Attach(this, [this] { ++closeReports; });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
        // The clip itself is dropped and only the count kept, so different clips cannot be told
        // apart.
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip>, float) { ++clips; });
    }
    // The handlers capture `this`. Left attached, they would write into a destroyed fixture when a
    // later test raises the same events.
    ~TimingGameTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::UI::OnUIClose.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
    }

    // Counts from the fixture's construction onwards. A test interested in one moment has to
    // compare the count before and after it.
    int Played(SoundEffect s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }
    eng::SceneObject* Child(eng::SceneObject& parent, const char* name) {
        return world().CreateObject(name, &parent.transform());
    }
    // Invokes the click handlers directly, with no pointer event. A failed assertion returns from
    // this helper only, and the calling test carries on.
    static void Press(const eng::Ref<eng::Button>& b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    // A null reference counts as not shown. Only the object's own flag is read, so a child left
    // active under a hidden parent still counts as shown.
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
    static int StarsShown(const TimingGamePanel& panel) {
        int n = 0;
        for (const eng::Ref<eng::SceneObject>& s : panel.stars)
            n += Shown(s) ? 1 : 0;
        return n;
    }

    // In opening order. Nothing here removes a closed panel, so the last entry is the newest one,
    // not necessarily one that is still open.
    std::vector<eng::SceneObject*> panels;
    std::vector<SoundEffect> sounds;
    /// Clips played: a counted hit's sound, a throw's, a miss's.
    int clips = 0;
    int closeReports = 0;
};

/// The pinata as the backyard carries it: the swinging pinata with its body, the stick, the game camera
/// and a station; `pinataHealth` 6.
class PinataTest : public TimingGameTest {
public:
    // The root stays inactive while its children are built and the game's fields are assigned, and
    // is activated after the last assignment. Whatever the component does on becoming active then
    // finds its references set.
    PinataTest() {
        station = BuildStation(PowerupType::PinataMiniGame);
        eng::SceneObject* root = world().CreateObject("Pinata");
        root->SetActive(false);
        swing = Child(*root, "Swing");
        body = Child(*swing, "Body");
        eng::SceneObject* stick = Child(*root, "Stick");
        // The stick, like the camera below, starts hidden, so a test that finds it active knows
        // that something turned it on.
        stick->SetActive(false);
        eng::SceneObject* cam = Child(*root, "GameCamera");
        cam->SetActive(false);
        gameCamera = cam->AddComponent<eng::Camera>();
        game = root->AddComponent<PinataMiniGame>();
        game->pinata = swing;
        game->pinataObj = body;
        game->stickAnim = stick->AddComponent<eng::Animator>();
        game->gameCam = gameCamera;
        game->pinataHealth = 6;
        root->SetActive(true);
        PinataMiniGame::OnClickStop.Attach(this, [this] { ++stops; });
        PinataMiniGame::OnHitPinata.Attach(this, [this](std::string label) { cheers.push_back(label); });
        // Runs a frame, so the scene has been updated once before the test body starts.
        tw.Step();
    }
    // Drops this class's two handlers; the base destructor runs afterwards and drops the rest.
    ~PinataTest() override {
        PinataMiniGame::OnClickStop.DetachOwner(this);
        PinataMiniGame::OnHitPinata.DetachOwner(this);
    }

    // No time is stepped between the event and the lookup, so the panel has to open while the
    // event is being raised.
    void Grant() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::PinataMiniGame);
        panel = panels.empty() ? nullptr : panels.back()->GetComponent<UI_PinataSmashing>();
        ASSERT_NE(panel, nullptr);
    }
    /// Holds the pinata still at `angle` degrees about x.
    void HoldAt(float angle) {
        // The swing's tween has to go first, or its next update would overwrite the angle set
        // here.
        eng::Tween::Kill(swing->transform());
        swing->transform().SetLocalEulerAngles({angle, 0.f, 0.f});
    }
    /// A press of the hit button, and time for its hit test and cooldown.
    void Swing() {
        // Needs a successful Grant, as `panel` is used without a check.
        panel->Hit();
        tw.StepSeconds(0.55f);
    }

    InteractableItem* station = nullptr;
    eng::SceneObject* swing = nullptr;
    eng::SceneObject* body = nullptr;
    eng::Camera* gameCamera = nullptr;
    PinataMiniGame* game = nullptr;
    UI_PinataSmashing* panel = nullptr;
    std::vector<std::string> cheers;
    int stops = 0;
};

/// The batting spot as the backyard carries it: the bat with its box, the aim point, the miss volume,
/// the machine with its target, one ball and one bomb, the game camera and a station.
class BaseballTest : public TimingGameTest {
public:
    // Wired under an inactive root and activated at the end, as in the pinata fixture.
    BaseballTest() {
        station = BuildStation(PowerupType::BaseballGame);
        eng::SceneObject* root = world().CreateObject("Baseball");
        root->SetActive(false);
        aim = &Child(*root, "Aim")->transform();
        aim->SetPosition({6.f, 1.f, 4.f});
        eng::SceneObject* volume = Child(*root, "MissVolume");
        detector = volume->AddComponent<MissDetector>();
        volumeBox = volume->AddComponent<eng::BoxCollider>();
        volumeBox->isTrigger = true;
        // Starts disabled, so the volume detects nothing until something turns the box on.
        volumeBox->SetEnabled(false);
        detector->collider = volumeBox;
        eng::SceneObject* machineObject = Child(*root, "PitchingMachine");
        machineObject->transform().SetPosition({7.f, 0.f, 0.f});
        machine = machineObject->AddComponent<BallThrower>();
        eng::SceneObject* muzzle = Child(*machineObject, "Muzzle");
        // A world position, although the muzzle is a child of the machine: it ends up 0.4 short of
        // the machine on x and 1 above it. Taken as a local offset, the same x would put it at
        // 13.6.
        muzzle->transform().SetPosition({6.6f, 1.f, 0.f});
        machine->ballStartPosition = &muzzle->transform();
        machine->target = &Child(*root, "Target")->transform();
        machine->servingDelay = 3.f;
        // Both projectiles come back inactive, so neither is in play when the root is activated.
        ball = Projectile(*root, "Ball");
        bomb = Projectile(*root, "Bomb");
        machine->ball = &ball->transform();
        machine->bomb = &bomb->transform();
        eng::SceneObject* cam = Child(*root, "GameCamera");
        cam->SetActive(false);
        gameCamera = cam->AddComponent<eng::Camera>();
        eng::SceneObject* bat = Child(*root, "Bat");
        batBox = bat->AddComponent<eng::BoxCollider>();
        // A trigger reports overlaps without pushing the ball away.
        batBox->isTrigger = true;
        game = bat->AddComponent<BaseBallMiniGame>();
        game->gameCamera = gameCamera;
        game->Aim = aim;
        game->ballThrower = machine;
        game->detector = detector;
        game->batAnim = bat->AddComponent<eng::Animator>();
        root->SetActive(true);
        BaseBallMiniGame::OnClickStop.Attach(this, [this] { ++stops; });
        tw.Step();
    }
    ~BaseballTest() override { BaseBallMiniGame::OnClickStop.DetachOwner(this); }

    // One string serves as name and tag, and it is all that sets the ball and the bomb apart,
    // since shape and body are built the same way.
    eng::SceneObject* Projectile(eng::SceneObject& root, const char* tag) {
        eng::SceneObject* o = Child(root, tag);
        o->tag = tag;
        o->AddComponent<eng::SphereCollider>()->radius = 0.06f;
        o->AddComponent<eng::Rigidbody>();
        o->SetActive(false);
        return o;
    }
    void Grant() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::BaseballGame);
        panel = panels.empty() ? nullptr : panels.back()->GetComponent<UI_BaseBallGame>();
        ASSERT_NE(panel, nullptr);
        // Reached only when the panel was found, because the failed assertion above returns early.
        tw.Step();
    }
    // A missing label gives a readable text in the failure message instead of a null access.
    // `panel` itself must already be set.
    std::string ShotsText() const { return panel->shotsCount ? panel->shotsCount->text() : "(none)"; }

    InteractableItem* station = nullptr;
    eng::Transform* aim = nullptr;
    MissDetector* detector = nullptr;
    eng::BoxCollider* volumeBox = nullptr;
    BallThrower* machine = nullptr;
    eng::SceneObject* ball = nullptr;
    eng::SceneObject* bomb = nullptr;
    eng::Camera* gameCamera = nullptr;
    eng::BoxCollider* batBox = nullptr;
    BaseBallMiniGame* game = nullptr;
    UI_BaseBallGame* panel = nullptr;
    int stops = 0;
};

}  // namespace game::test
