/*
 * Opens the livestream panel through its ring light and checks the audience, the pose switches,
 * the ending and the handling of empty lists. The tests read the shown state, such as texts,
 * sprites and animator states, and compare it with the panel's own lists, so they follow changes
 * to the shipped data in most places. Time moves only when it is stepped, which fixes when
 * comments arrive. Random choices are either bounded by the panel's constants or pinned with a
 * seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/household/InteractableRingLight.h"
#include "game/household/UI_Livestream.h"
#include "game/household/UserComment.h"
#include "tests/game/household/ScreenGamePanelTestSupport.h"

namespace game::test {
namespace {

/// The shipped ring light and livestream panel; the light opens the panel as in play.
class LivestreamTest : public ScreenGamePanelTest {
public:
    // The base setup has to run first, as the light is created in the world it prepares. The final
    // step gives the new object one frame before a test uses it.
    void SetUp() override {
        ScreenGamePanelTest::SetUp();
        eng::SceneObject* made = eng::Resources::Instantiate("Level/Household/RingLight");
        ASSERT_NE(made, nullptr);
        light = made->GetComponentInChildren<InteractableRingLight>();
        ASSERT_NE(light, nullptr);
        tw.Step();
    }

    // May return null: a fatal assert cannot be used in a function that returns a value, so
    // callers have to assert on the result themselves.
    UI_Livestream* Open() {
        light->Interact(nullptr);
        UI_Livestream* panel = light->_livestreamUI.Get();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Steps 0.1 s first, so that a switch just requested has reached the animator. An empty string
    // means there is no animator, and "?" means a state other than the three known poses.
    std::string ShownPose() {
        tw.StepSeconds(0.1f);
        eng::Animator* anim = light->_characterAnimator.Get();
        if (!anim) return "";
        for (const char* pose : {"Victory", "Heart", "Wave"})
            if (anim->GetCurrentAnimatorStateInfo(0).IsName(pose)) return pose;
        return "?";
    }
    // Returns the lines in child order, which the cycling test relies on as the order of arrival.
    // A missing container gives an empty list.
    static std::vector<UserComment*> Comments(UI_Livestream& panel) {
        std::vector<UserComment*> out;
        if (eng::Transform* box = panel._commentsContainer.Get())
            for (eng::Transform* child : box->children())
                if (auto* c = child->gameObject().GetComponent<UserComment>()) out.push_back(c);
        return out;
    }
    static std::string Viewers(UI_Livestream& panel) { return panel._viewerCountText->text(); }

    InteractableRingLight* light = nullptr;
};

// The audience waits 3 s of game time, then one comment and one step of viewers per period; avatars
// and texts cycle through their own lists.
TEST_F(LivestreamTest, TheAudienceStartsAtZeroAndCommentsEveryPeriodFromThreeSeconds) {
    UI_Livestream* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Viewers(*panel), "0");
    EXPECT_GE(panel->viewersPeriod(), UI_Livestream::kMinViewersPeriod);
    EXPECT_LE(panel->viewersPeriod(), UI_Livestream::kMaxViewersPeriod);
    // 2.9 s is just before the first comment at 3 s, and the 0.2 s step below goes just past it.
    tw.StepSeconds(2.9f);
    EXPECT_TRUE(Comments(*panel).empty());
    EXPECT_EQ(Viewers(*panel), "0");
    tw.StepSeconds(0.2f);
    ASSERT_EQ(Comments(*panel).size(), 1u);
    EXPECT_EQ(Comments(*panel)[0]->_comment->text(), panel->_comments[0]);

    const size_t avatars = panel->_dps.size(), texts = panel->_comments.size();
    ASSERT_NE(avatars, texts) << "the shipped lists differ in length, so the cycling shows";
    int last = 0;
    // One more than both lengths together, so both lists wrap around. With 3 avatars and 5 texts
    // that would be 9 lines, and the last one, i = 8, would use avatar 8 % 3 = 2 and text 8 % 5 =
    // 3.
    const size_t wanted = avatars + texts + 1;
    while (Comments(*panel).size() < wanted) {
        tw.StepSeconds(panel->viewersPeriod());
        const int now = std::stoi(Viewers(*panel));
        EXPECT_GE(now, last) << "the count never goes down";
        // Twice the maximum leaves room for two audience ticks falling into one step of a period.
        EXPECT_LE(now - last, UI_Livestream::kMaxNewViewers * 2);
        last = now;
    }
    std::vector<UserComment*> lines = Comments(*panel);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->_comment->text(), panel->_comments[i % texts]);
        EXPECT_EQ(lines[i]->_dp->spriteName(), panel->_dps[i % avatars]);
    }
    // The index counts on without wrapping; the remainder is taken when an entry is looked up.
    EXPECT_EQ(panel->commentIndex(), static_cast<int>(lines.size()));
}

// Three poses and a start at the last one: the free switches apply 2, 0, 1, then each switch needs
// its own video, and a refused one changes nothing.
TEST_F(LivestreamTest, ThreeSwitchesAreFreeThenEachNeedsItsOwnVideo) {
    // Searches for a seed whose first draw from 0 to 2 is 2, so the panel opens with the last
    // pose.
    uint64_t seed = 1;
    for (;; ++seed) {
        eng::Random::InitState(seed);
        if (eng::Random::Range(0, 3) == 2) break;
    }
    // The search has already used up the draw, so the seed is set again for the panel to get the
    // same 2. Nothing may draw a random number between this and the panel's own choice.
    eng::Random::InitState(seed);
    UI_Livestream* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_animationStates, (std::vector<std::string>{"Victory", "Heart", "Wave"}));
    EXPECT_EQ(ShownPose(), "Wave") << "the opening pose";
    eng::SceneObject* badge = panel->_switchPoseAdIcon.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());

    // The asked column is a running total, not a count per press. The refused video leaves the
    // next pose waiting: the 3rd press applied index 1, the 4th changes nothing, and the paid 5th
    // goes on to index 2, Wave.
    enum class Video { None, Refused, Paid };
    const struct {
        const char* press;
        Video video;
        const char* pose;
        int asked;
        bool badge;
    } presses[] = {
        {"1st: the opening pose once more", Video::None, "Wave", 0, false},
        {"2nd", Video::None, "Victory", 0, false},
        {"3rd: the last free one shows the badge", Video::None, "Heart", 0, true},
        {"4th: a video, refused", Video::Refused, "Heart", 1, true},
        {"5th: asks again, paid", Video::Paid, "Wave", 2, true},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.press);
        panel->_switchPoseButton->onClick.Invoke();
        // Answered after the press and before the pose is read, because the pose changes only once
        // the video is paid.
        if (p.video != Video::None) AnswerVideo(p.video == Video::Paid);
        EXPECT_EQ(ShownPose(), p.pose);
        EXPECT_EQ(VideosAsked(UI_Livestream::kPosePlacement), p.asked);
        EXPECT_EQ(badge->activeSelf(), p.badge);
    }
    EXPECT_EQ(panel->switchPoseCount(), 3) << "paid switches leave the count alone";
    // All five presses are counted as clicks, the refused one included.
    EXPECT_EQ(Designed("Gameplay:UI:Livestream:SwitchPose:Click"), 5);
}

TEST_F(LivestreamTest, EndingStopsTheCommentsAtOnceAndHandsTheViewBack) {
    UI_Livestream* panel = Open();
    ASSERT_NE(panel, nullptr);
    tw.StepSeconds(3.1f);
    ASSERT_EQ(Comments(*panel).size(), 1u);
    std::vector<std::string> uses;
    // Attached after the panel has opened, so the list holds what ending the stream reports.
    EventManager::Interactions::ItemUseEvent.Attach(
        this, [&uses](ItemType item, InteractionTarget) { uses.push_back(eng::EnumName(item)); });
    panel->_endStreamButton->onClick.Invoke();
    EXPECT_FALSE(panel->IsInvoking()) << "no comment comes after the press";
    EXPECT_EQ(Designed("Gameplay:UI:Livestream:End:Click"), 1);
    // The reference turns null once the panel is destroyed, so it can be asked later where the
    // plain pointer would dangle.
    eng::Ref<UI_Livestream> gone(panel);
    tw.StepSeconds(1.f);
    EXPECT_EQ(gone.Get(), nullptr);
    EXPECT_EQ(uses, (std::vector<std::string>{"RingLight"}));
    EXPECT_FALSE(light->streaming());
    // The handler writes to the local list, so it has to go before the test returns.
    EventManager::Interactions::ItemUseEvent.DetachOwner(this);
}

// An emptied list is reported with the panel's name and what needs it is skipped: no pose, no line,
// or a line without its avatar.
TEST_F(LivestreamTest, EmptyListsAreReportedAndSkipped) {
    enum class List { Poses, Avatars, Comments };
    const struct {
        const char* name;
        List list;
        const char* field;
        size_t lines;
    } cases[] = {
        {"no poses", List::Poses, "_animationStates", 1},
        {"no avatars", List::Avatars, "_dps", 1},
        {"no comments", List::Comments, "_comments", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs on the newly made panel and empties one list before the panel reports it. It is set
        // anew for each case, since the light opens a fresh panel every time.
        onOpen = [&c](eng::SceneObject& made) {
            auto* panel = made.GetComponent<UI_Livestream>();
            if (c.list == List::Poses) panel->_animationStates.clear();
            if (c.list == List::Avatars) panel->_dps.clear();
            if (c.list == List::Comments) panel->_comments.clear();
        };
        UI_Livestream* panel = Open();
        ASSERT_NE(panel, nullptr);
        // The field name differs per case, so a message logged in an earlier round cannot satisfy
        // this one.
        EXPECT_TRUE(tw.log().Saw(std::string("UI_Livestream: UI_Livestream.") + c.field + " is empty"));
        // Four presses use up the three free switches and ask for one video, so the free and the
        // paid path both meet the empty list.
        for (int i = 0; i < 4; ++i)
            panel->_switchPoseButton->onClick.Invoke();
        AnswerVideo(true);
        tw.StepSeconds(3.1f);
        EXPECT_EQ(Comments(*panel).size(), c.lines);
        if (c.list == List::Avatars) {
            for (UserComment* line : Comments(*panel))
                EXPECT_EQ(line->_dp->spriteName(), "");
        }
        // Ends the stream and waits for the panel to go, so that the next round can open a new one
        // from the same light.
        panel->_endStreamButton->onClick.Invoke();
        tw.StepSeconds(1.f);
    }
}

}  // namespace
}  // namespace game::test
