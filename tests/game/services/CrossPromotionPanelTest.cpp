/*
 * Drives a single full-screen house-ad panel directly, without going through the manager. Open
 * instantiates the landscape or portrait prefab and fills it through SetCrossPromotionAd;
 * DisplayAd then stops game time and starts the countdown. The stages follow real time: the
 * countdown ends at 5 s and brings the bottom panel, and the close button follows at about 8 s, by
 * when game time runs again. The back key has no effect before that point.
 */
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/CPAdTimer.h"
#include "game/services/CrossPromotionPanel.h"
#include "tests/game/services/CrossPromotionTestSupport.h"

namespace game::test {
namespace {

class CrossPromotionPanelTest : public CrossPromotionTest {
protected:
    static std::shared_ptr<eng::Texture2D> Texture(int w, int h) {
        return std::make_shared<eng::Texture2D>(w, h);
    }
    CrossPromotionAdGeneric MakeAd(int promoW, int promoH) {
        return CrossPromotionAdGeneric("Title", "com.test.panel", "About", "https://store.example/panel",
                                       Texture(8, 8), Texture(promoW, promoH), "game_ad1");
    }
    // Null when the prefab or its panel component is missing, so callers assert on the result. The
    // check inside is an EXPECT because a GoogleTest ASSERT needs a function that returns void.
    CrossPromotionPanel* Open(const std::string& orientation, CrossPromotionAdGeneric& ad) {
        eng::SceneObject* o = eng::Resources::Instantiate("CP_AD_Large_" + orientation);
        auto* panel = o ? o->GetComponent<CrossPromotionPanel>() : nullptr;
        if (panel) {
            EXPECT_TRUE(panel->SetCrossPromotionAd(&ad));
        }
        return panel;
    }
    // Asks about the whole hierarchy, so a button inside a hidden parent counts as hidden, and so
    // does an unset reference.
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
};

TEST_F(CrossPromotionPanelTest, CountsDownOnRealTimeWhileGameTimeStands) {
    auto ad = MakeAd(32, 18);
    CrossPromotionPanel* panel = Open("landscape", ad);
    ASSERT_TRUE(panel);
    int closed = 0;
    panel->DisplayAd([&] { ++closed; }, {});
    tw.Step();
    CPAdTimer* timer = panel->adTimer.Get();
    ASSERT_TRUE(timer);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    // The label drops the fraction: after one frame slightly less than 5 s remain, and it reads 4.
    EXPECT_EQ(timer->timerLbl.Get()->text(), "4");
    EXPECT_GT(timer->timerBar.Get()->fillAmount(), 0.98f);
    EXPECT_FALSE(Shown(panel->bottomPanel));
    EXPECT_FALSE(Shown(panel->crossBtn));

    const float gameTime = eng::Time::time();
    ASSERT_TRUE(tw.input().Key("Escape"));
    // About 0.2 s is left after this step, so the label reads 0 and the bar stands near 0.2 / 5 =
    // 0.04 although the countdown has not ended.
    tw.StepSeconds(4.8f);
    EXPECT_EQ(closed, 0) << "the back key waits for the close button";
    EXPECT_EQ(eng::Time::time(), gameTime);
    EXPECT_EQ(timer->timerLbl.Get()->text(), "0");
    EXPECT_LT(timer->timerBar.Get()->fillAmount(), 0.05f);

    // Running totals from here: 5.1 s shows the bottom panel, 7.7 s still has no close button, 8.1
    // s has it.
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(Shown(panel->bottomPanel));
    EXPECT_FALSE(Shown(panel->crossBtn));
    EXPECT_FALSE(panel->canCloseAd);
    tw.StepSeconds(2.6f);
    EXPECT_FALSE(Shown(panel->crossBtn));
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(Shown(panel->crossBtn));
    EXPECT_TRUE(panel->canCloseAd);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);

    ASSERT_TRUE(tw.input().Key("Escape"));
    tw.StepSeconds(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tw.world().FindObjectOfType<CrossPromotionPanel>(), nullptr);
}

TEST_F(CrossPromotionPanelTest, TimerReadsFiveOnItsFirstFrame) {
    auto ad = MakeAd(32, 18);
    CrossPromotionPanel* panel = Open("portrait", ad);
    ASSERT_TRUE(panel);
    panel->DisplayAd({}, {});
    // No frame has been stepped, so these are the values DisplayAd itself puts in place: the full
    // 5 s and a full bar.
    EXPECT_EQ(panel->adTimer.Get()->timerLbl.Get()->text(), "5");
    EXPECT_EQ(panel->adTimer.Get()->timerBar.Get()->fillAmount(), 1.f);
}

TEST_F(CrossPromotionPanelTest, OnlyALandscapePanelKeepsAPortraitPicturesProportions) {
    struct Case {
        const char* orientation;
        int w, h;
        bool keepsAspect;
    };
    // Of the four pairings, a portrait picture in a landscape panel is the one that keeps its
    // shape; the others have preserveAspect off.
    const Case cases[] = {{"landscape", 18, 32, true},
                          {"landscape", 32, 18, false},
                          {"portrait", 18, 32, false},
                          {"portrait", 32, 18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto ad = MakeAd(c.w, c.h);
        CrossPromotionPanel* panel = Open(c.orientation, ad);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->promoImg.Get()->preserveAspect, c.keepsAspect);
        // Removed at once, so the next case starts without this panel in the scene.
        tw.world().DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(CrossPromotionPanelTest, AnAdWithoutItsPictureDoesNotFillThePanel) {
    CrossPromotionAdGeneric ad("Title", "com.test.panel", "About", "https://store.example/panel",
                               Texture(8, 8), nullptr, "game_ad1");
    eng::SceneObject* o = eng::Resources::Instantiate("CP_AD_Large_landscape");
    ASSERT_TRUE(o);
    // Both a missing picture and a null ad come back as a false return, not as an exception that
    // reaches the caller.
    EXPECT_FALSE(o->GetComponent<CrossPromotionPanel>()->SetCrossPromotionAd(&ad));
    EXPECT_FALSE(o->GetComponent<CrossPromotionPanel>()->SetCrossPromotionAd(nullptr));
    EXPECT_TRUE(tw.log().Saw("SetCrossPromotionAd Exception : "));
}

TEST_F(CrossPromotionPanelTest, APanelRemovedMidCountdownGivesGameTimeBack) {
    auto ad = MakeAd(32, 18);
    CrossPromotionPanel* panel = Open("landscape", ad);
    ASSERT_TRUE(panel);
    panel->DisplayAd({}, {});
    tw.StepSeconds(1.f);
    ASSERT_EQ(eng::Time::timeScale(), 0.f);
    // The panel goes without its close path, so its removal has to restore the time scale;
    // otherwise the game would stay frozen.
    tw.world().DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(CrossPromotionPanelTest, ItsButtonsTakeTouches) {
    // Touches reach UI elements through an event system; the other tests here use keys or direct
    // calls.
    tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    auto ad = MakeAd(32, 18);
    eng::SceneObject* o = eng::Resources::Instantiate("CP_AD_Large_landscape");
    ASSERT_TRUE(o);
    // The panel is filled while inactive and switched on afterwards, so SetCrossPromotionAd has to
    // work on an inactive object.
    o->SetActive(false);
    auto* panel = o->GetComponent<CrossPromotionPanel>();
    ASSERT_TRUE(panel->SetCrossPromotionAd(&ad));
    o->SetActive(true);
    int closed = 0;
    panel->DisplayAd([&] { ++closed; }, {});
    tw.StepSeconds(8.2f);
    std::string error;
    ASSERT_TRUE(tw.input().Press("CP_AD_Large_landscape/Window/CrossBtn", &error)) << error;
    tw.StepUntilInputDone();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace game::test
