/*
 * Checks that work posted for an owner waits for the queue to be drained, runs on the draining
 * thread and is skipped once the owner is gone. Each case posts one step, from this thread or
 * another, then drains by hand. The queue is shared, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/MainThreadPost.h"

namespace eng {
namespace {

struct Owner : Object {
    int steps = 0;
    std::thread::id ranOn;
};

struct MainThreadPostTest : ::testing::Test {
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
};

TEST_F(MainThreadPostTest, RunsOnTheMainThreadAtTheDrainOnlyWhileTheOwnerLives) {
    struct Case {
        const char* name;
        bool fromOtherThread;
        bool ownerDiesFirst;
    };
    const Case cases[] = {
        {"posted here, owner alive", false, false},
        {"posted here, owner destroyed before the drain", false, true},
        {"posted from another thread, owner alive", true, false},
        {"posted from another thread, owner destroyed before the drain", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<Owner>();
        int ranWithDeadOwner = 0;
        // The owner is captured by reference, so the step sees the pointer as it stands at the
        // drain.
        auto step = [&ranWithDeadOwner, &owner](Owner& o) {
            if (!owner) ++ranWithDeadOwner;
            o.steps++;
            o.ranOn = std::this_thread::get_id();
        };
        if (c.fromOtherThread) {
            // Made here while the owner lives; only the call crosses threads, and the join puts it
            // before the drain.
            MainThreadPoster poster(owner.get());
            std::thread([&] { poster(step); }).join();
        } else {
            PostToMainThread(owner.get(), step);
        }
        if (c.ownerDiesFirst)
            owner.reset();
        else
            EXPECT_EQ(owner->steps, 0) << "ran before the drain";
        // The entry counts even when its step is skipped.
        EXPECT_EQ(MainThreadQueue::Drain(), 1u);
        EXPECT_EQ(ranWithDeadOwner, 0);
        if (!c.ownerDiesFirst) {
            EXPECT_EQ(owner->steps, 1);
            EXPECT_EQ(owner->ranOn, std::this_thread::get_id());
        }
    }
}

}  // namespace
}  // namespace eng
