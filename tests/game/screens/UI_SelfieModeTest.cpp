/*
 * Runs selfie mode and its panel against a small hand-built player, covering the obstacle check,
 * the tutorial, captures, the ad-locked pose and the turning limits. SetupSelfie() comes first and
 * raises the opening events; the test then creates the panel itself and presses its buttons, and
 * closing the panel ends the mode. Results are read from three places: the log of raised events,
 * the recorded design events, and the stored count and tutorial flag. Several checks need frames
 * or a short wait between presses, because the panel reacts over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/framework/EventManager.h"
#include "game/framework/SelectableButton.h"
#include "game/framework/UserPrefs.h"
#include "game/player/PlayerTypes.h"
#include "game/player/SelfieMode.h"
#include "game/screens/UI_SelfieMode.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "tests/game/framework/FrameworkTestSupport.h"

namespace game::test {
namespace {

/// A player root with a model and two cameras, the shipped selfie panel, and design events recorded.
class SelfieTest : public FrameworkTest {
public:
    SelfieTest() {
        RegisterPlayerTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        ZelkCoreSDK::isInitialized = true;
        // The handler is owned by &design rather than by the fixture, so the destructor has to
        // detach with that same pointer.
        ZelkAnalyticsManager::OnLogDesignEvent.Attach(&design,
                                                      [this](std::string e) { design.push_back(e); });
        // Raised events are written to the log as "event: ..." lines, which the tests below search
        // for. The switch is global and is turned off again in the destructor.
        eng::EventBase::SetLogRaises(true);

        eng::SceneObject* root = tw.world().CreateObject("Player");
        eng::SceneObject* model = tw.world().CreateObject("Player3D", &root->transform());
        // The model hidden and the selfie camera off is the resting state, which closing selfie
        // mode has to restore.
        model->SetActive(false);
        mainCamera = tw.world().CreateObject("Main Camera", &root->transform())->AddComponent<eng::Camera>();
        eng::SceneObject* selfie = tw.world().CreateObject("SelfieCamera", &root->transform());
        selfieCamera = selfie->AddComponent<eng::Camera>();
        selfieCamera->SetEnabled(false);
        mode = tw.world().CreateObject("SelfieMode")->AddComponent<SelfieMode>();
        mode->player = eng::Ref<eng::Transform>(&root->transform());
        mode->player3d = eng::Ref<eng::Transform>(&model->transform());
        mode->mainCamera = mainCamera;
        mode->selfieCamera = selfieCamera;
        tw.Step();
    }
    ~SelfieTest() override {
        ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(&design);
        ZelkCoreSDK::isInitialized = false;
        eng::EventBase::SetLogRaises(false);
        eng::Preferences::Close();
    }

    // Creates the panel directly, so it should follow SetupSelfie(). The result is null if the
    // asset or its component cannot be had.
    UI_SelfieMode* OpenPanel() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_SelfieMode");
        return o ? o->GetComponent<UI_SelfieMode>() : nullptr;
    }
    // A failed assertion leaves only this helper, not the calling test, which then carries on
    // without the press.
    static void Press(eng::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    // Keeps the tutorial events in the order they came and cuts off their 32-character prefix, so
    // "Gameplay:UI:SelfieMode:Tutorial:Step1" becomes "Step1".
    std::vector<std::string> Tutorial() const {
        std::vector<std::string> steps;
        for (const std::string& e : design)
            if (e.rfind("Gameplay:UI:SelfieMode:Tutorial:", 0) == 0) steps.push_back(e.substr(32));
        return steps;
    }

    SelfieMode* mode = nullptr;
    eng::Camera* mainCamera = nullptr;
    eng::Camera* selfieCamera = nullptr;
    std::vector<std::string> design;
};

TEST_F(SelfieTest, AnObstacleWithinReachRefusesSelfieModeAndChangesNothing) {
    struct Case {
        float wallAt;
        bool refused;
    };
    // The sphere travels one unit and reaches half a unit further with its radius.
    for (const Case& c : {Case{1.3f, true}, Case{1.8f, false}}) {
        eng::SceneObject* wall = tw.world().CreateObject("Wall");
        // The box is 0.1 thick, so adding 0.05 to its centre puts the near face exactly at wallAt.
        // With a reach of 1.5, a face at 1.3 blocks the selfie and one at 1.8 does not.
        wall->transform().SetPosition({0.f, 0.5f, c.wallAt + 0.05f});
        wall->AddComponent<eng::BoxCollider>()->size = {3.f, 3.f, 0.1f};
        tw.Step();
        // Cleared so that events logged by the previous case cannot satisfy or spoil the searches
        // below.
        tw.log().Clear();
        mode->SetupSelfie();
        EXPECT_EQ(SelfieMode::isSelfieOpen, !c.refused) << c.wallAt;
        EXPECT_EQ(mainCamera->enabled(), c.refused) << c.wallAt;
        EXPECT_EQ(tw.log().Saw("event: UI.HideHUD"), !c.refused) << c.wallAt;
        EXPECT_EQ(tw.log().Saw("event: UI.OpenPanel UI_SelfieMode ScreenSpace"), !c.refused) << c.wallAt;
        // Opening the mode costs nothing. The second argument is the fallback, so 3 is also what a
        // player with no stored count has.
        EXPECT_EQ(UserPrefs::GetValue(UI_SelfieMode::kRemainingSelfies, 3), 3) << c.wallAt;
        // Only an opened mode needs closing, and it must be closed so that the state checks after
        // the loop see it at rest.
        if (!c.refused) mode->CloseSelfie();
        tw.world().DestroyImmediate(wall);
    }
    EXPECT_FALSE(SelfieMode::isSelfieOpen);
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(selfieCamera->enabled());
    EXPECT_FALSE(mode->player3d->gameObject().activeSelf());
}

TEST_F(SelfieTest, TheFirstSelfieWalksTheTutorialCountsDownAndReportsTheSelfieOnClose) {
    mode->SetupSelfie();
    ASSERT_TRUE(SelfieMode::isSelfieOpen);
    UI_SelfieMode* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Gives the panel time to press its first pose by itself, which the checks below rely on.
    tw.StepSeconds(0.6f);
    ASSERT_EQ(panel->controls.poseButtons.size(), 3u);
    SelectableButton* heart = panel->controls.poseButtons[1].Get();
    EXPECT_TRUE(panel->controls.poseButtons[0]->selected) << "the panel presses its first pose itself";
    EXPECT_TRUE(panel->controls.poseButtons[2]->isRad);

    // The poses are exclusive when a free one is pressed: choosing this one lets the first go.
    Press(heart->_btn.Get());
    EXPECT_TRUE(heart->selected);
    EXPECT_FALSE(panel->controls.poseButtons[0]->selected);

    Press(panel->controls.captureBtn.Get());
    // The capture is not finished within the press; the count, the picture and the switch to the
    // results are checked after a second.
    tw.StepSeconds(1.f);
    EXPECT_EQ(UserPrefs::GetValue(UI_SelfieMode::kRemainingSelfies, 3), 2);
    EXPECT_TRUE(tw.log().Saw("event: UI.OnSelfieCapture"));
    EXPECT_TRUE(panel->results.parent->activeSelf());
    EXPECT_FALSE(panel->controls.parent->activeSelf());
    ASSERT_NE(panel->picture(), nullptr);
    // The same texture object is expected, so the result shows the captured picture itself and not
    // a copy.
    EXPECT_EQ(panel->results.selfieImg->texture, panel->picture());
    const int likes = panel->score().likes;
    // Only the bounds of the score are checked, so any value from 1200 to 3600 passes.
    EXPECT_GE(likes, 1200);
    EXPECT_LE(likes, 3600);

    // Resuming from the results closes the whole mode, which is when the item use is reported and
    // the tutorial flag is saved.
    Press(panel->results.resumeBtn.Get());
    tw.Step();
    EXPECT_EQ(Tutorial(), (std::vector<std::string>{"Step1", "Step2", "Step3", "Complete"}));
    EXPECT_EQ(eng::Preferences::GetInt(SelfieMode::SelfieTutorial, 0), 1);
    EXPECT_TRUE(tw.log().Saw("event: Interactions.ItemUseEvent TakeSelfie SelfieZone"));
    EXPECT_FALSE(SelfieMode::isSelfieOpen);
    EXPECT_TRUE(mainCamera->enabled());

    // Done once: the next opening runs no tutorial.
    design.clear();
    mode->SetupSelfie();
    panel = OpenPanel();
    tw.StepSeconds(0.6f);
    // Leaves from the controls without a capture, so the count stays at 2 after the first selfie
    // took it down from 3.
    Press(panel->controls.closeBtn.Get());
    tw.Step();
    EXPECT_TRUE(Tutorial().empty());
    EXPECT_EQ(UserPrefs::GetValue(UI_SelfieMode::kRemainingSelfies, 3), 2) << "closing without a picture";
}

// Leaving after a single frame skips the steps, yet "Complete" is still sent and the flag saved,
// so the tutorial is not offered again.
TEST_F(SelfieTest, ClosingWithoutCapturingStillReportsTheSelfieAndEndsTheTutorial) {
    mode->SetupSelfie();
    UI_SelfieMode* panel = OpenPanel();
    tw.Step();
    Press(panel->controls.closeBtn.Get());
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("event: Interactions.ItemUseEvent TakeSelfie SelfieZone"));
    EXPECT_EQ(Tutorial(), (std::vector<std::string>{"Complete"}));
    EXPECT_EQ(eng::Preferences::GetInt(SelfieMode::SelfieTutorial, 0), 1);
}

TEST_F(SelfieTest, EachCaptureLetsThePreviousPictureGo) {
    // A weak pointer watches the picture without keeping it alive; a shared one would hold the
    // texture and make the check fail.
    std::weak_ptr<eng::Texture2D> first;
    for (int i = 0; i < 2; ++i) {
        mode->SetupSelfie();
        UI_SelfieMode* panel = OpenPanel();
        tw.Step();
        Press(panel->controls.captureBtn.Get());
        tw.StepSeconds(1.f);
        ASSERT_NE(panel->picture(), nullptr);
        if (i == 0) first = panel->picture();
        Press(panel->results.resumeBtn.Get());
        tw.Step();
    }
    EXPECT_TRUE(first.expired()) << "a closed panel's picture is freed";
    // Two captures were made, so 3 goes down to 1.
    EXPECT_EQ(UserPrefs::GetValue(UI_SelfieMode::kRemainingSelfies, 3), 1);
}

// The press only reports the click. No reward is delivered, so no claim follows, the lock and its
// icon stay, and the first pose remains selected beside the locked one until the reward is earned.
TEST_F(SelfieTest, AnAdLockedPoseWithoutItsRewardStaysLockedAndKeepsThePreviousPose) {
    mode->SetupSelfie();
    UI_SelfieMode* panel = OpenPanel();
    tw.Step();
    SelectableButton* first = panel->controls.poseButtons[0].Get();
    SelectableButton* locked = panel->controls.poseButtons[2].Get();
    ASSERT_TRUE(locked->isRad);
    Press(locked->_btn.Get());
    EXPECT_EQ(std::count(design.begin(), design.end(), "Gameplay:UI:SelfieMode:Rewarded:Click"), 1);
    EXPECT_EQ(std::count(design.begin(), design.end(), "Gameplay:UI:SelfieMode:Rewarded:Claim"), 0);
    EXPECT_TRUE(locked->isRad);
    EXPECT_TRUE(locked->_adIcon->activeSelf());
    EXPECT_TRUE(first->selected) << "the free pose is not let go before the ad pays";
    EXPECT_TRUE(locked->selected);
}

TEST_F(SelfieTest, VerticalTurnStopsAtItsLimitsAndHorizontalTurnDoesNot) {
    mode->SetupSelfie();
    UI_SelfieMode* panel = OpenPanel();
    tw.Step();
    for (float push : {1000.f, -1000.f}) {
        // TurnModel() is called directly with no frame stepped in between, so the drag set here is
        // the one used for all 20 turns.
        panel->delta = {push, push};
        for (int i = 0; i < 20; ++i)
            panel->TurnModel(1.f / 60.f);
        // The angle must rest exactly on its limit: the upper one for a positive push, the lower
        // one for a negative push.
        EXPECT_FLOAT_EQ(panel->m_VerticalRot, push > 0 ? UI_SelfieMode::kMaxPitch : UI_SelfieMode::kMinPitch);
    }
    // The loop above turned the model sideways too, so the angle is cleared before measuring a
    // single turn.
    panel->m_HorizontalRot = 0.f;
    panel->delta = {10000.f, 0.f};
    panel->TurnModel(1.f / 60.f);
    // One turn passes a full circle, which shows that the angle is neither limited nor wrapped
    // back to 0.
    EXPECT_GT(panel->m_HorizontalRot, 360.f);
}

}  // namespace
}  // namespace game::test
