#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// Lines here go to the sinks only; stderr stays quiet.
struct LogTest : ::testing::Test {
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
};

TEST_F(LogTest, SinksHearOneLineAtATimeFromManyThreads) {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::string> heard;  // no lock of its own: the log serialises its sinks
    int id = Log::AddSink([&](LogLevel, const std::string& line) {
        if (inside.fetch_add(1) != 0) overlaps++;
        heard.push_back(line);
        inside--;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Log::Info("thread {} line {}", t, i);
        });
    for (auto& th : threads)
        th.join();
    Log::RemoveSink(id);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(heard.size(), 2000u);
}

TEST_F(LogTest, ARemovedSinkIsNeverCalledOnceRemoveSinkReturns) {
    // A first sink holds a line in flight on a logging thread while another thread removes the second.
    std::atomic<bool> holding{false}, release{false}, removed{false}, calledAfterRemoval{false};
    int first = Log::AddSink([&](LogLevel, const std::string& line) {
        if (line != "held") return;
        holding = true;
        while (!release)
            std::this_thread::yield();
    });
    int second = Log::AddSink([&](LogLevel, const std::string&) {
        if (removed) calledAfterRemoval = true;
    });
    std::thread logger([] { Log::Info("held"); });
    while (!holding)
        std::this_thread::yield();
    std::thread remover([&] {
        Log::RemoveSink(second);
        removed = true;
    });
    // RemoveSink waits for the line in flight, so it cannot return before the release.
    for (int i = 0; i < 20 && !removed; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(removed.load());
    release = true;
    logger.join();
    remover.join();
    Log::RemoveSink(first);
    EXPECT_FALSE(calledAfterRemoval.load());
}

TEST_F(LogTest, ASinkMayLogAndRemoveItself) {
    int id = 0;
    int calls = 0;
    id = Log::AddSink([&](LogLevel, const std::string& line) {
        ++calls;
        if (line != "outer") return;
        Log::Info("inner");
        Log::RemoveSink(id);
    });
    Log::Info("outer");
    Log::Info("after");
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace eng
