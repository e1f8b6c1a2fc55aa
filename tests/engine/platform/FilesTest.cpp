/*
 * Exercises Files, which stores whole files under plain names in the data folder of the test's
 * world. The tests cover the round trip, the refusal of names that are more than a plain file
 * name, and what a reader finds after a writer was killed. The last one needs POSIX processes: a
 * forked child overwrites one file without pause while the parent kills it and inspects the
 * result.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace eng::test {
namespace {

using FilesTest = PlatformTest;

TEST_F(FilesTest, Files_WriteReadExistsDeleteRoundTrip) {
    // The length is given because the text holds a zero byte, at which the plain constructor would
    // stop after "a". The five bytes are a, 0, b, 0xff and the line feed.
    std::string binary("a\0b\xff\n", 5);
    EXPECT_FALSE(Files::Exists("zelk_cp_campaigns"));
    ASSERT_TRUE(Files::WriteAtomic("zelk_cp_campaigns", binary));
    EXPECT_TRUE(Files::Exists("zelk_cp_campaigns"));
    EXPECT_EQ(Files::Read("zelk_cp_campaigns"), binary);
    ASSERT_TRUE(Files::WriteAtomic("zelk_cp_campaigns", "second"));
    EXPECT_EQ(Files::Read("zelk_cp_campaigns"), "second");
    EXPECT_TRUE(Files::Delete("zelk_cp_campaigns"));
    EXPECT_FALSE(Files::Exists("zelk_cp_campaigns"));
    EXPECT_EQ(Files::Read("zelk_cp_campaigns"), std::nullopt);
    // Only the file itself is left behind, never a temporary.
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder::Path()));
}

TEST_F(FilesTest, Files_NamesThatCouldLeaveTheDataFolderAreRefused) {
    for (const std::string name :
         {"", ".", "..", "../escape", "a/b", "/tmp/abs", "sub\\file", "x..y", "..hidden"}) {
        SCOPED_TRACE(name);
        // Cleared for each name so that an earlier refusal cannot satisfy the check below. One
        // message from any of the four calls is enough.
        tw.log().Clear();
        EXPECT_FALSE(Files::WriteAtomic(name, "x"));
        EXPECT_EQ(Files::Read(name), std::nullopt);
        EXPECT_FALSE(Files::Exists(name));
        EXPECT_FALSE(Files::Delete(name));
        EXPECT_TRUE(tw.log().Saw("refused file name"));
    }
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path().parent_path() / "escape"));
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder::Path()));
}

TEST_F(FilesTest, Files_KilledMidWriteLeavesOldOrNewContentNeverAMix) {
    // 4 << 20 is 4,194,304 bytes, large enough for a kill to have a fair chance of landing inside
    // a write.
    const size_t kSize = 4 << 20;
    ASSERT_TRUE(Files::WriteAtomic("big", std::string(kSize, 'o')));
    // The wait before the kill grows from 2000 to 17500 microseconds over the six rounds.
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(1);
            // The child never leaves this loop, so it cannot fall through into the rest of the
            // test. Each version consists of one repeated letter, which the check at the end
            // depends on.
            for (char c = 'a';; c = c == 'z' ? 'a' : c + 1)
                Files::WriteAtomic("big", std::string(kSize, c));
        }
        // With the parent's write end closed, a child that dies early makes the read below return
        // 0 instead of blocking forever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        // Different moments in the write cycle on each round.
        usleep(static_cast<useconds_t>(2000 + round * 3100));
        kill(pid, SIGKILL);
        // Reaps the child, so it is certainly gone before the file is read and the next round
        // starts.
        waitpid(pid, nullptr, 0);

        auto content = Files::Read("big");
        ASSERT_TRUE(content);
        ASSERT_EQ(content->size(), kSize) << "round " << round;
        // One complete version has the same letter throughout. Any byte that differs from the
        // first would mean that two versions were mixed.
        ASSERT_EQ(content->find_first_not_of(content->front()), std::string::npos) << "round " << round;
    }
}

}  // namespace
}  // namespace eng::test
