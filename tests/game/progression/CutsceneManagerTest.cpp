/*
 * Drives a cutscene manager frame by frame and checks what it does to cameras, characters, music,
 * analytics and callbacks. The fixture builds a small world, records each fade request with the
 * time it came, and keeps its own clock, which moves only while Run steps the world. A test builds
 * the scene objects, fills the manager's sceneData with shots, starts a scene by event or direct
 * call, runs for a chosen time and then looks at the results. Expected times rest on half a second
 * of set-up before the opening shot and a minimum shot length of 1.5 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/EventManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/CutsceneManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {
namespace {

using E = EventManager;

// Makes a shot that a test can recognise: the camera position of 1, 2, 3 differs from the cameras'
// starting place, so finding it on the cutscene camera proves that the shot was applied.
std::shared_ptr<CutsceneSnap> Shot(float duration, TransitionType transition = TransitionType::FadeInOut) {
    auto shot = std::make_shared<CutsceneSnap>();
    shot->duration = duration;
    shot->transition = transition;
    shot->clipPath.clear();
    shot->camPosition = {1.f, 2.f, 3.f};
    return shot;
}

/// A manager with both cameras, the player model and Dad, Son and a baby in her crib, past its first frame.
class CutsceneManagerTest : public DayTest {
public:
    CutsceneManagerTest() {
        // Events and the active flag are static and outlive a test, so both are cleared before
        // this fixture attaches its own fade listener. Resetting the events after the Attach could
        // drop that listener.
        eng::EventBase::ResetAll();
        CutsceneManager::isCutSceneActive = false;
        E::UI::DoFadeAnim.Attach(&fades, [this](float s) { fades.push_back({s, clock}); });
    }
    ~CutsceneManagerTest() override { CutsceneManager::isCutSceneActive = false; }

    // Places the object relative to its parent when one is given, so the position is a world
    // position only for nodes without a parent.
    eng::Transform* Node(const char* name, eng::Vector3 at, bool animator = true,
                         eng::Transform* parent = nullptr) {
        eng::SceneObject* obj = tw.world().CreateObject(name, parent);
        obj->transform().SetLocalPosition(at);
        if (animator) obj->AddComponent<eng::Animator>();
        return &obj->transform();
    }
    // The references are set before the single step, so the manager has them on its first frame.
    // That step bypasses Run and leaves the clock at zero, which lets a scene started right after
    // Build be timed from 0.
    CutsceneManager& Build(bool playerAnimator = true) {
        mainCam = tw.world().CreateObject("MainCamera")->AddComponent<eng::Camera>();
        cutCam = tw.world().CreateObject("CutsceneCamera")->AddComponent<eng::Camera>();
        cutCam->SetEnabled(false);
        player = Node("Player3D", {}, playerAnimator);
        // Starts hidden so that a test can see the scene show the model and hide it again at the
        // end.
        player->gameObject().SetActive(false);
        dad = Node("Dad", {1.f, 0.f, 0.f});
        son = Node("Son", {2.f, 0.f, 0.f});
        crib = Node("Crib", {5.f, 0.f, 0.f}, false);
        // At 0, 1, 0 inside a crib at 5, 0, 0, the baby stands at 5, 1, 0 in the world until
        // something takes her out.
        baby = Node("Baby", {0.f, 1.f, 0.f}, true, crib);
        manager = tw.world().CreateObject("CutsceneManager")->AddComponent<CutsceneManager>();
        manager->mainCamera = mainCam;
        manager->cutsceneCamera = cutCam;
        manager->playerModel3d = player;
        manager->characters = {{"Dad", dad}, {"Son", son}, {"Baby", baby}};
        tw.Step();
        return *manager;
    }
    /// Frames until `seconds` more have passed on the test's clock.
    void Run(float seconds) {
        // The small margin absorbs float rounding from adding up frames, which could otherwise
        // cost one frame too many. The clock moves after the step, so a callback raised inside a
        // step reads the time at which that frame began; the time checks therefore allow 0.05 s.
        for (float end = clock + seconds; clock + 1e-4f < end;) {
            tw.Step();
            clock += tw.frameSeconds;
        }
    }

    // The requested fade length, and the clock reading when the request came.
    struct Fade {
        float seconds, at;
    };
    std::vector<Fade> fades;
    float clock = 0.f;
    eng::Camera* mainCam = nullptr;
    eng::Camera* cutCam = nullptr;
    eng::Transform *player = nullptr, *dad = nullptr, *son = nullptr, *crib = nullptr, *baby = nullptr;
    CutsceneManager* manager = nullptr;
};

TEST_F(CutsceneManagerTest, FiveSecondFadingShot_SwitchesAtHalfASecondFadesOutAtFourAndEndsAtFiveAndAHalf) {
    ZelkCoreSDK::isInitialized = true;
    std::vector<std::string> design;
    ZelkAnalyticsManager::OnLogDesignEvent.Attach(&design, [&](std::string e) { design.push_back(e); });
    // This answer supplies the Day2 part of both design events expected at the end.
    E::Day::GetDayNum.Attach(&design, [] { return 2; });
    CutsceneManager& m = Build();
    m.sceneData["Cooking"] = {Shot(5.f)};
    float calledAt = -1.f;
    int calls = 0;
    // The checks that follow run before any frame, so the fade, the active flag and the visible
    // player must all come from the Raise itself.
    E::CutScene::StartCutScene.Raise(CutScene::Cooking, [&] {
        ++calls;
        calledAt = clock;
    });
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].seconds, 1.f);
    EXPECT_TRUE(CutsceneManager::isCutSceneActive);
    EXPECT_TRUE(player->gameObject().activeSelf());

    // Stops at 0.45 s, just before the switch due at 0.5 s; the next run goes to 0.55 s, just
    // after it.
    Run(0.45f);
    EXPECT_TRUE(mainCam->enabled()) << "cameras switch only under the black of the fade";
    Run(0.1f);
    EXPECT_FALSE(mainCam->enabled());
    EXPECT_TRUE(cutCam->enabled());
    EXPECT_EQ(cutCam->transform().localPosition(), (eng::Vector3{1.f, 2.f, 3.f}));
    EXPECT_EQ(cutCam->fieldOfView, 45.f);

    // Runs to about 5.55 s, just past the end at 0.5 + 5 = 5.5 s. The closing fade is due 1.5 s
    // before that, at 4 s. Both fades are thus half done when the cameras switch: the 1 s fade
    // from 0 at 0.5 s, and the 3 s fade from 4 s at 5.5 s.
    Run(5.f);
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[1].seconds, 3.f);
    EXPECT_NEAR(fades[1].at, 4.f, 0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 5.5f, 0.05f);
    EXPECT_TRUE(mainCam->enabled());
    EXPECT_FALSE(cutCam->enabled());
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(CutsceneManager::isCutSceneActive);
    EXPECT_EQ(m.currentScene, CutScene::None);
    EXPECT_EQ(design,
              (std::vector<std::string>{"Gameplay:Day2:CutScene:Start", "Gameplay:Day2:CutScene:Complete"}));
}

TEST_F(CutsceneManagerTest, ShotLengthAndLastTransition_ShortShotsLastOneAndAHalfAndOnlyFadingEndsFade) {
    // Here duration is what the last shot asks for and lasts is what it should get: 0.2 s is
    // raised to 1.5 s, while 3 s is kept.
    struct Case {
        const char* name;
        float duration;
        TransitionType last;
        float lasts;
        bool closingFade;
    } cases[] = {
        {"short shot", 0.2f, TransitionType::FadeInOut, 1.5f, true},
        {"fade out only", 3.f, TransitionType::FadeOut, 3.f, true},
        {"hard cut after fade in", 3.f, TransitionType::FadeIn, 3.f, false},
        {"hard cut without fades", 3.f, TransitionType::None, 3.f, false},
    };
    CutsceneManager& m = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager serves all the cases, so the recorded fades and the clock start afresh for
        // each.
        fades.clear();
        clock = 0.f;
        m.sceneData["Cooking"] = {Shot(1.f, TransitionType::None), Shot(c.duration, c.last)};
        float endedAt = -1.f;
        m.StartCutScene(CutScene::Cooking, [&] { endedAt = clock; });
        // Leaves half a second to spare after the expected end. For the short shot the end is due
        // at 2 + 1.5 = 3.5 s and the run stops at 4 s.
        Run(2.5f + c.lasts);
        // Half a second of set-up, then the first shot's floor of 1.5 s.
        EXPECT_NEAR(endedAt, 2.f + c.lasts, 0.05f);
        // The opening shot has no transition in any case, so the last shot's transition alone
        // decides the count: two fades, for the cut between the shots and for the end, or none at
        // all.
        EXPECT_EQ(fades.size(), c.closingFade ? 2u : 0u) << "a fading end fades at every cut";
        for (const Fade& f : fades)
            EXPECT_EQ(f.seconds, 3.f) << "the first shot does not fade in";
    }
}

// With two shots of 2 s, the first plays from 0.5 to 2.5 s and the second until 4.5 s. The checks
// fall at 1 s, inside the first shot, and at 5.5 s, after the end.
TEST_F(CutsceneManagerTest, Restore_PutsBackOnlyTheFirstShotsCharactersAndReleasesTheFamily) {
    CutsceneManager& m = Build();
    auto first = Shot(2.f);
    first->characterStates["Dad"] = {{9.f, 0.f, 0.f}, {0.f, 90.f, 0.f}, ""};
    auto second = Shot(2.f);
    second->characterStates["Son"] = {{7.f, 0.f, 0.f}, {}, ""};
    // She has no parent by the time this pose applies, so it reads the same as a world position.
    second->characterStates["Baby"] = {{3.f, 3.f, 3.f}, {}, ""};
    m.sceneData["FamilyYoga"] = {first, second};
    std::vector<std::string> movement;
    BaseStateMachine::DisableMovement.Attach(
        &movement, [&](TaskCharacter c) { movement.push_back("off " + ToString(c)); });
    BaseStateMachine::EnableMovement.Attach(
        &movement, [&](TaskCharacter c) { movement.push_back("on " + ToString(c)); });
    m.StartCutScene(CutScene::FamilyYoga, nullptr);
    EXPECT_EQ(baby->parent(), nullptr) << "the baby is taken out of her crib for the scene";
    Run(1.f);
    EXPECT_EQ(dad->localPosition(), (eng::Vector3{9.f, 0.f, 0.f}));
    Run(4.5f);
    ASSERT_FALSE(CutsceneManager::isCutSceneActive);
    // Daughter is expected although the characters table has no entry for her, so the held family
    // does not come from that table. All three are stopped before any is released.
    EXPECT_EQ(movement, (std::vector<std::string>{"off Dad", "off Son", "off Daughter", "on Dad", "on Son",
                                                  "on Daughter"}));
    EXPECT_EQ(dad->localPosition(), (eng::Vector3{1.f, 0.f, 0.f}));
    EXPECT_EQ(son->localPosition(), (eng::Vector3{7.f, 0.f, 0.f})) << "a later shot's pose stays";
    EXPECT_EQ(baby->parent(), nullptr) << "a baby the first shot did not pose stays where the scene left her";
    EXPECT_EQ(baby->position(), (eng::Vector3{3.f, 3.f, 3.f}));
}

// Each scene takes 0.5 + 2 = 2.5 s, so three in a row need 7.5 s.
TEST_F(CutsceneManagerTest, RequestsWhilePlaying_EachPlaysInTurnAndEachCallbackRunsOnce) {
    CutsceneManager& m = Build();
    m.sceneData["Cooking"] = {Shot(2.f)};
    m.sceneData["MomTired"] = {Shot(2.f)};
    std::vector<std::string> calls;
    E::CutScene::StartCutScene.Raise(CutScene::Cooking, [&] { calls.push_back("first"); });
    Run(1.f);
    E::CutScene::StartCutScene.Raise(CutScene::MomTired, [&] { calls.push_back("second"); });
    // Asks for the scene that is playing at this moment; it must still wait its turn and play
    // again, not be merged with the running one.
    E::CutScene::StartCutScene.Raise(CutScene::Cooking, [&] { calls.push_back("third"); });
    EXPECT_EQ(m.currentScene, CutScene::Cooking);
    // At 2.6 s the first scene has just ended, and the next must already be current with the
    // active flag still set.
    Run(1.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(m.currentScene, CutScene::MomTired);
    EXPECT_TRUE(CutsceneManager::isCutSceneActive);
    Run(10.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(CutsceneManager::isCutSceneActive);
    EXPECT_TRUE(mainCam->enabled());
}

TEST_F(CutsceneManagerTest, CannotPlay_CallsBackAtOnceAndLogsWhy) {
    // A null logged means the case makes no demand on the log.
    struct Case {
        const char* name;
        bool playerAnimator;
        CutScene scene;
        const char* logged;
    } cases[] = {
        {"player model without animator", false, CutScene::Cooking, "CutScene:NotInitialized"},
        {"scene without shots", true, CutScene::MomRelax, nullptr},
        {"no scene", true, CutScene::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutsceneManager& m = Build(c.playerAnimator);
        m.sceneData["Cooking"] = {Shot(2.f)};
        m.sceneData["MomRelax"] = {};
        int calls = 0;
        // Called on this case's own manager, since the loop builds another set of objects in the
        // same world each time and an event might reach earlier managers too.
        m.StartCutScene(c.scene, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(CutsceneManager::isCutSceneActive);
        EXPECT_TRUE(mainCam->enabled());
        if (c.logged) {
            EXPECT_TRUE(tw.log().Saw(c.logged));
        }
        // Runs longer than the 2.5 s a playable scene would need, so a late second callback would
        // be counted.
        Run(3.f);
        EXPECT_EQ(calls, 1);
        // Keeps one case's messages from satisfying the check of a later one.
        tw.log().Clear();
    }
}

// Sets up by hand because the table must hold these entries before the manager's first frame,
// after which both messages are expected. No cutscene camera is assigned here, and the callback
// must still come.
TEST_F(CutsceneManagerTest, TableAlreadyHoldingTeacher_IsLoggedAndTheSceneStillPlays) {
    mainCam = tw.world().CreateObject("MainCamera")->AddComponent<eng::Camera>();
    player = Node("Player3D", {});
    eng::Transform* teacher = Node("Teacher", {});
    manager = tw.world().CreateObject("CutsceneManager")->AddComponent<CutsceneManager>();
    manager->mainCamera = mainCam;
    manager->playerModel3d = player;
    manager->characters = {{"Teacher", teacher}, {"Nobody", teacher}};
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("characters already holds Teacher"));
    EXPECT_TRUE(tw.log().Saw("characters.Nobody is not a character"));
    manager->sceneData["Cooking"] = {Shot(2.f)};
    int calls = 0;
    manager->StartCutScene(CutScene::Cooking, [&] { ++calls; });
    Run(3.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CutsceneManagerTest, Music_IsSilencedWithoutTouchingTheSavedVolumeEvenWhenTheSceneIsCutShort) {
    UserPrefs::SetMusicVolume(0.8f);
    auto* sounds = tw.world().CreateObject("Sounds")->AddComponent<SoundManager>();
    CutsceneManager& m = Build();
    m.sceneData["Cooking"] = {Shot(3.f)};
    // The scene ends at 3.5 s, so the checks at 1 s and 4 s see the music muted and then restored.
    m.StartCutScene(CutScene::Cooking, nullptr);
    Run(1.f);
    EXPECT_TRUE(sounds->musicMuted());
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f);
    Run(3.f);
    EXPECT_FALSE(sounds->musicMuted());

    m.StartCutScene(CutScene::Cooking, nullptr);
    Run(1.f);
    ASSERT_TRUE(sounds->musicMuted());
    // Destroys the manager in mid-scene, so the mute and the static active flag must be undone
    // without the scene reaching its end. The reference m must not be used after this.
    tw.world().DestroyImmediate(&m.gameObject());
    EXPECT_FALSE(sounds->musicMuted());
    EXPECT_FALSE(CutsceneManager::isCutSceneActive);
    RestartStore();
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f);
}

}  // namespace
}  // namespace game::test
