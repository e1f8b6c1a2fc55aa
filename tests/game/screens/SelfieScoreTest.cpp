/*
 * Checks the table from likes to stars, bar fill and milestones, and the tracker that follows at
 * most four fingers to turn their movement into one vector. The tracker keeps its finger ids
 * between calls to Feed, so the order of the fed touches matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/SelfieScore.h"

namespace game::test {
namespace {

TEST(SelfieScoreTest, LikesGiveStarsFillAndMilestones) {
    struct Case {
        int likes, stars;
        float fill;
        int milestones;
    };
    // Milestones follow the bar's target: a third of the bar is just short of the first one.
    for (const Case& c :
         {Case{1200, 2, 1.f / 3.f, 0}, Case{2399, 2, 2399.f / 3600.f, 1}, Case{2400, 4, 2.f / 3.f, 1},
          Case{3599, 4, 3599.f / 3600.f, 2}, Case{3600, 6, 1.f, 2}}) {
        const SelfieScore s = SelfieScore::ForLikes(c.likes);
        EXPECT_EQ(s.stars, c.stars) << c.likes;
        EXPECT_FLOAT_EQ(s.fill, c.fill) << c.likes;
        EXPECT_EQ(s.milestones, c.milestones) << c.likes;
    }
}

eng::Touch Finger(int id, eng::TouchPhase phase, eng::Vector2 moved = {0.f, 0.f}) {
    eng::Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.deltaPosition = moved;
    return t;
}

TEST(SelfieTouchTrackerTest, FollowsFourFingersAndIgnoresAFifth) {
    using P = eng::TouchPhase;
    SelfieTouchTracker tracker;
    // Finger 4 begins when the four places are taken, so its later move of 100 is left out of the
    // result.
    tracker.Feed({Finger(0, P::Began), Finger(1, P::Began), Finger(2, P::Began), Finger(3, P::Began),
                  Finger(4, P::Began)});
    EXPECT_EQ(tracker.ids(), (std::vector<std::string>{"0", "1", "2", "3"}));
    const eng::Vector2 moved =
        tracker.Feed({Finger(3, P::Moved, {2.f, 1.f}), Finger(4, P::Moved, {100.f, 100.f})});
    EXPECT_EQ(moved, (eng::Vector2{2.f, 1.f})) << "the untracked fifth finger turns nothing";
}

TEST(SelfieTouchTrackerTest, ALiftedFingerDropsItsOwnId) {
    using P = eng::TouchPhase;
    SelfieTouchTracker tracker;
    tracker.Feed({Finger(5, P::Began), Finger(7, P::Began)});
    // The finger that began second lifts first, so removal has to go by id and not by position.
    tracker.Feed({Finger(7, P::Ended, {1.f, 0.f})});
    EXPECT_EQ(tracker.ids(), (std::vector<std::string>{"5"})) << "the first finger is still down";
    EXPECT_EQ(tracker.Feed({Finger(5, P::Moved, {3.f, 0.f})}), (eng::Vector2{3.f, 0.f}));
    // A cancelled touch frees its place just as an ended one does.
    tracker.Feed({Finger(5, P::Canceled)});
    EXPECT_TRUE(tracker.ids().empty());
}

}  // namespace
}  // namespace game::test
