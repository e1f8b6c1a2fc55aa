/*
 * Runs short scenario scripts against a test world and checks how they end. The parameterised
 * cases load a script from text, step it frame by frame while log lines are handed back to it, and
 * compare the final status and failure message. The plain tests after them cover what loading
 * itself refuses, from text or from disk, and how many frames a wait lasts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using Status = ScenarioScript::Status;

struct Case {
    const char* name;
    const char* text;
    Status expected;
    const char* failure;  // part of the failure message, when it fails
};

class ScenarioScriptTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioScriptTest, Run_EndsAsExpected) {
    const Case& c = GetParam();
    test::TestWorld tw;
    ScenarioScript script;
    std::string error;
    // Loading must succeed even for the rows that expect Failed: "wait soon" loads and only fails
    // once it is stepped.
    ASSERT_TRUE(script.LoadText(c.text, "t.txt", error)) << error;
    // The lambda holds the script by reference, so the sink has to be removed before the script
    // goes out of scope at the end of the test.
    int sink = Log::AddSink([&](LogLevel, const std::string& l) { script.OnLogLine(l); });
    Status s = Status::Running;
    // The cap turns a script that never ends into an ordinary failure: after 600 frames the status
    // is still Running and the comparison below reports it.
    for (int frame = 0; frame < 600 && s == Status::Running; ++frame) {
        s = script.Step(tw.world(), tw.frameSeconds);
        tw.Step();
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(s, c.expected);
    // Rows that end without a failure carry an empty string and skip the message check.
    if (c.failure[0]) {
        EXPECT_NE(script.failure().find(c.failure), std::string::npos) << script.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioScriptTest,
    ::testing::Values(
        Case{"EmptyIsDone", "# nothing\n\n", Status::Done, ""},
        Case{"LogThenExpect", "log hi\nexpect-log script: hi\n", Status::Done, ""},
        Case{"ExpectConsumesItsMatch", "log hi\nexpect-log hi\nexpect-log hi\n", Status::Failed,
             "t.txt:3: expect-log"},
        Case{"QuitStops", "quit\nlog never\n", Status::Quit, ""},
        Case{"WaitNeedsANumber", "wait soon\n", Status::Failed, "expected a number of seconds"},
        Case{"BadRegexFails", "expect-log (\n", Status::Failed, "bad regular expression"},
        // The library's compiler overflowed on such a count (found by fuzz_scenario_script).
        Case{"OverlongBackReferenceFails", "expect-log a\\99911111111111111999\n", Status::Failed,
             "bad regular expression"},
        Case{"OverlongRepeatCountFails", "expect-log a{1,99999999999}\n", Status::Failed,
             "bad regular expression"},
        // Each of these once waited for ever.
        Case{"WaitNanIsRefused", "wait nan\n", Status::Failed, "t.txt:1: wait: expected a number"},
        Case{"WaitInfinityIsRefused", "wait inf\n", Status::Failed, "expected a number of seconds"},
        Case{"NegativeWaitIsRefused", "wait -1\n", Status::Failed, "not negative"},
        Case{"FramesNanIsRefused", "frames nan\n", Status::Failed, "expected a number of frames"},
        Case{"EndsAtTheLastLineWithoutQuit", "log a\nwait 0.1\n", Status::Done, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioScriptLoad, UnknownCommandNamesFileAndLine) {
    ScenarioScript script;
    std::string error;
    EXPECT_FALSE(script.LoadText("wait 1\njump 3\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:2: unknown command \"jump\"");
}

TEST(ScenarioScriptLoad, AFolderAnEmptyOrAMissingFileIsAnError) {
    test::TestWorld tw;
    const auto dir = tw.dataDir();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "empty.txt") << "# only a comment\n\n";
    struct FileCase {
        std::filesystem::path path;
        std::string error;
    } cases[] = {
        {dir, dir.string() + ": is a folder, not a script"},
        {dir / "empty.txt", (dir / "empty.txt").string() + ": the script has no commands"},
        {dir / "missing.txt",
         (dir / "missing.txt").string() + ": cannot open the script: No such file or directory"},
    };
    for (const auto& c : cases) {
        ScenarioScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.path.string(), error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScenarioScriptLoad, WaitRunsForItsSecondsOfFrames) {
    test::TestWorld tw;
    ScenarioScript script;
    std::string error;
    ASSERT_TRUE(script.LoadText("wait 0.5\n", "s.txt", error));
    int frames = 0;
    while (script.Step(tw.world(), 1.f / 60.f) == Status::Running)
        frames++;
    // Half a second at 1/60 s a frame is 30 frames. The call that no longer returns Running ends
    // the loop without being counted.
    EXPECT_EQ(frames, 30);
}

}  // namespace
}  // namespace eng
