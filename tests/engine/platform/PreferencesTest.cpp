/*
 * Tests the key-value store kept in an SQLite file, both through the static Preferences service
 * and through separate PreferenceStore objects whose file operations can be replaced. The main
 * concern is that saved data is not lost: across a process exit, a kill in mid-write, a damaged or
 * locked file, and a folder that cannot be written. When the file is unusable the session is
 * expected to go on from memory and say so once. Tests that fork do it before the parent's first
 * Preferences call, because an SQLite connection must not be carried into a child process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/platform/Preferences.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace eng::test {
namespace {

using PreferencesTest = PlatformTest;

std::filesystem::path PrefsFile() {
    return DataFolder::File(Preferences::kFileName);
}

std::vector<std::filesystem::path> DamagedFiles() {
    // SQLite's -wal and -shm companions are left out, so one store that was moved aside counts
    // once.
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(DataFolder::Path()))
        if (std::string n = e.path().filename().string();
            n.starts_with("prefs.sqlite3.damaged-") && !n.ends_with("-wal") && !n.ends_with("-shm"))
            out.push_back(e.path());
    return out;
}

/// Runs `body` in a child process and returns its exit status.
int InChild(const std::function<void()>& body) {
    // The child ends with _exit, which skips destructors, exit handlers and the rest of the test.
    // What the parent reads later is therefore what the body had already written out. The result
    // is the raw waitpid status, to be read with macros such as WIFEXITED.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(PreferencesTest, Preferences_ValuesSurviveAProcessRestart) {
    // Pasted into an SQL text, this key would end the statement and drop the table. It must act as
    // ordinary data.
    const std::string awkwardKey = "name'); DROP TABLE prefs; --";
    int status = InChild([&] {
        Preferences::SetInt("coins", -42);
        Preferences::SetFloat("volume", 0.35f);
        Preferences::SetString("save", R"({"items":[{"itemId":"cap","state":2}]})");
        Preferences::SetString("empty", "");
        Preferences::SetString(awkwardKey, "caf\xc3\xa9\n\"quoted\"");
        Preferences::SetInt("overwritten", 1);
        Preferences::SetInt("overwritten", 2);
        Preferences::SetInt("deleted", 7);
        Preferences::DeleteKey("deleted");
        Preferences::Save();
    });
    ASSERT_TRUE(WIFEXITED(status));

    // The parent has not touched Preferences before this line, so the values come from what the
    // child left on disk.
    EXPECT_EQ(Preferences::GetInt("coins"), -42);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.35f);
    EXPECT_EQ(Preferences::GetString("save"), R"({"items":[{"itemId":"cap","state":2}]})");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    // A stored empty string is a value, so the default "x" must not replace it.
    EXPECT_EQ(Preferences::GetString("empty", "x"), "");
    EXPECT_EQ(Preferences::GetString(awkwardKey), "caf\xc3\xa9\n\"quoted\"");
    EXPECT_EQ(Preferences::GetInt("overwritten"), 2);
    EXPECT_FALSE(Preferences::HasKey("deleted"));
    EXPECT_EQ(Preferences::GetInt("deleted", 99), 99);
}

TEST_F(PreferencesTest, Preferences_ValueReadAsAnotherTypeGivesTheDefault) {
    Preferences::SetInt("i", 5);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "7");
    // Each row gives what the three getters return for one key. Nothing is converted: the integer
    // 5 is not read as 5.0, and the text "7" is not parsed, so both give the default.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    } cases[] = {
        {"i", 5, -1.f, "default"},
        {"f", -1, 2.5f, "default"},
        {"s", -1, -1.f, "7"},
        {"missing", -1, -1.f, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(Preferences::GetFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(Preferences::GetString(c.key, "default"), c.asString);
    }
    // Storing another type under a key replaces the type as well.
    Preferences::SetString("i", "text");
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetString("i"), "text");
}

TEST_F(PreferencesTest, Preferences_DeleteAllEmptiesTheStore) {
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "x");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
    // The store must stay usable after being emptied, not just report missing keys.
    Preferences::SetInt("a", 3);
    EXPECT_EQ(Preferences::GetInt("a"), 3);
}

TEST_F(PreferencesTest, Preferences_KilledMidBurstKeepsEverythingSavedAndStaysReadable) {
    // Carries the index of the newest completed save from the child to the parent.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        for (int i = 0;; ++i) {
            Preferences::SetInt("k" + std::to_string(i), i * 3);
            Preferences::SetString("s" + std::to_string(i), std::string(100, 'a' + i % 26));
            // Saves after i = 24, 49, 74 and so on. The index is sent only once Save has returned,
            // so each number the parent reads stands for data that must survive the kill.
            if (i % 25 == 24) {
                Preferences::Save();
                int savedUpTo = i;
                if (write(report[1], &savedUpTo, sizeof savedUpTo) != sizeof savedUpTo) _exit(1);
            }
        }
    }
    // The parent's copy of the write end has to be closed, or the draining loop after the kill
    // would never see the end of the pipe.
    close(report[1]);
    int savedUpTo = -1;
    // Let several saves pass, then kill while the burst goes on.
    for (int n = 0; n < 12 && read(report[0], &savedUpTo, sizeof savedUpTo) == sizeof savedUpTo; ++n) {
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Picks up reports sent between the last read and the kill, so the check covers the newest
    // save. With the child dead the pipe ends, and so does the loop.
    for (int next; read(report[0], &next, sizeof next) == sizeof next;)
        savedUpTo = next;
    close(report[0]);
    // Confirms that the child died from a signal and did not leave through its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(savedUpTo, 24);

    ASSERT_TRUE(Preferences::Open());
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    // Later keys may or may not have reached the file, so they are not checked. If the last report
    // was 299, then k299 must be 897 and s299 a hundred times "n", since 299 % 26 is 13.
    for (int i = 0; i <= savedUpTo; ++i) {
        ASSERT_EQ(Preferences::GetInt("k" + std::to_string(i), -1), i * 3) << i;
        ASSERT_EQ(Preferences::GetString("s" + std::to_string(i)), std::string(100, 'a' + i % 26)) << i;
    }
    Preferences::SetInt("after", 1);
    EXPECT_EQ(Preferences::GetInt("after"), 1);
}

TEST_F(PreferencesTest, Preferences_DamagedDatabaseIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"garbage instead of a database",
         [] { std::ofstream(PrefsFile(), std::ios::binary) << "this is not a database at all\x01\x02\x03"; }},
        {"a database with scrambled pages",
         [] {
             PreferenceStore store;
             store.Open(PrefsFile());
             // About 40,000 bytes of text, so the file reaches well beyond the 12,288 bytes that
             // the junk below extends to.
             for (int i = 0; i < 200; ++i)
                 store.SetString("key" + std::to_string(i), std::string(200, 'x'));
             store.Save();
             store.Close();
             std::error_code ec;
             // A leftover write-ahead log could bring good pages back over the junk.
             std::filesystem::remove(PrefsFile().string() + "-wal", ec);
             // Opening for both input and output keeps the existing content; output alone would
             // truncate the file.
             std::fstream f(PrefsFile(), std::ios::binary | std::ios::in | std::ios::out);
             // The first 4096 bytes, with SQLite's header, stay intact. The file still looks like
             // a database, and the damage shows only when later pages are read.
             f.seekp(4096);
             std::string junk(8192, '\xa5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the store open on the file that is about to be removed.
        Preferences::Close();
        for (const auto& p : DamagedFiles())
            std::filesystem::remove(p);
        std::filesystem::remove(PrefsFile());
        c.damage();
        tw.log().Clear();

        EXPECT_TRUE(Preferences::Open());
        EXPECT_EQ(Preferences::GetInt("coins", 10), 10);
        // The scrambled database did contain key1, so finding it would mean that the old file was
        // still in use.
        EXPECT_FALSE(Preferences::HasKey("key1"));
        Preferences::SetInt("coins", 11);
        EXPECT_EQ(Preferences::GetInt("coins", 10), 11);
        EXPECT_EQ(DamagedFiles().size(), 1u);
        EXPECT_TRUE(tw.log().SawMatch("damaged.*moved aside to prefs\\.sqlite3\\.damaged-[0-9]{8}-[0-9]{6}"));
        EXPECT_GE(tw.log().ErrorCount(), 1);
    }
}

// Returns the raw content for comparing a file before and after a session. A file that cannot be
// opened gives an empty string.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteGoodSave(const std::filesystem::path& p) {
    PreferenceStore store;
    // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
    ASSERT_TRUE(store.Open(p));
    store.SetInt("coins", 42);
    store.Save();
}

void WriteGarbage(const std::filesystem::path& p) {
    std::ofstream(p, std::ios::binary) << "this is not a database at all\x01\x02\x03";
}

/// Holds another connection's exclusive lock on the file, as a second copy of the game would.
struct Locker {
    explicit Locker(const std::filesystem::path& p) {
        sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // In write-ahead mode BEGIN EXCLUSIVE alone still lets other connections read. Setting the
        // exclusive locking mode first, then reading a table, keeps them out entirely.
        for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "SELECT * FROM prefs"})
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    ~Locker() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    sqlite3* db = nullptr;
};

TEST_F(PreferencesTest, Store_AFileThatCannotBeOpenedOrMovedIsNeverLost) {
    using Condition = PreferenceStore::Condition;
    PreferenceStore::FileOps readOnlyFolder;  // nothing can be created or written there
    readOnlyFolder.open = [](const std::filesystem::path& p, int flags, sqlite3** db) {
        // Refuses only requests for write access. A second attempt with read-only flags reaches
        // the real SQLite, which is how the good save can still be read as 42 in that case.
        if (flags & SQLITE_OPEN_READWRITE) return SQLITE_CANTOPEN;
        return sqlite3_open_v2(p.c_str(), db, flags, nullptr);
    };
    PreferenceStore::FileOps readOnlyFile;  // SQLite opens such a file for reading only
    // Ignores the requested flags, so opening succeeds and the lack of write access has to be
    // noticed afterwards.
    readOnlyFile.open = [](const std::filesystem::path& p, int, sqlite3** db) {
        return sqlite3_open_v2(p.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    };
    PreferenceStore::FileOps permissionDenied;
    // Fails for every set of flags, so the session starts without the saved values and reads the
    // default 10.
    permissionDenied.open = [](const std::filesystem::path&, int, sqlite3**) { return SQLITE_PERM; };
    PreferenceStore::FileOps cannotMove;
    // Replaces only the rename; opening keeps its default behaviour, so the garbage is recognised
    // but cannot be moved away.
    cannotMove.rename = [](const std::filesystem::path&, const std::filesystem::path&, std::error_code& ec) {
        ec = std::make_error_code(std::errc::permission_denied);
    };
    PreferenceStore::FileOps realFiles;

    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path&);
        PreferenceStore::FileOps ops;
        bool locked;
        Condition condition;
        bool fileKept;  // the bytes on disk are as they were
        int coins;      // what the session reads
    } cases[] = {
        {"read-only folder with a good save", WriteGoodSave, readOnlyFolder, false, Condition::Unavailable,
         true, 42},
        {"read-only file with a good save", WriteGoodSave, readOnlyFile, false, Condition::Unavailable, true,
         42},
        {"permission denied", WriteGoodSave, permissionDenied, false, Condition::Unavailable, true, 10},
        {"store locked by another copy", WriteGoodSave, realFiles, true, Condition::Unavailable, true, 10},
        {"garbage", WriteGarbage, realFiles, false, Condition::DamagedMovedAside, false, 10},
        {"garbage that cannot be moved aside", WriteGarbage, cannotMove, false, Condition::DamagedKept, true,
         10},
    };
    int n = 0;
    // Not const, because the busy timeout is set on the case's own operations below. Each case
    // gets its own folder, so files moved aside by one are not counted in another.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path dir = DataFolder::Path() / ("case" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        std::filesystem::path file = dir / Preferences::kFileName;
        c.prepare(file);
        // Taken before the lock and before the store opens the file, so any later change to it
        // shows.
        const std::string before = Bytes(file);
        std::optional<Locker> lock;
        if (c.locked) lock.emplace(file);
        // Keeps the wait on the locked file down to 50 milliseconds.
        c.ops.busyTimeoutMs = 50;

        PreferenceStore store;
        store.SetFileOps(c.ops);
        // Of the conditions listed, only this one leaves a working store on disk, because the
        // original name is free again for a fresh file. Open, IsSaving and Save must all agree
        // with it.
        const bool saving = c.condition == Condition::DamagedMovedAside;
        EXPECT_EQ(store.Open(file), saving);
        EXPECT_EQ(store.IsSaving(), saving);
        EXPECT_EQ(store.condition(), c.condition);
        EXPECT_EQ(store.TakeNotice(), c.condition);
        // Taking the notice clears it, and Saving stands for nothing to report.
        EXPECT_EQ(store.TakeNotice(), Condition::Saving) << "told once";

        // The session plays on either way.
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("coins", 10), c.coins);
        // Memory takes the new value in each case, even where the following Save must return
        // false.
        store.SetInt("coins", 77);
        EXPECT_EQ(store.GetInt("coins", 10), 77);
        EXPECT_EQ(store.Save(), saving);
        store.Close();
        // Released only after the store is closed, and before a later store needs to open the same
        // file.
        lock.reset();

        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            aside += e.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
                     !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm");
        EXPECT_EQ(aside, saving ? 1 : 0);
        if (c.fileKept) {
            EXPECT_EQ(Bytes(file), before);
        }
        // Comparing the function pointer selects the cases that began with a good save. The later
        // store uses the real file operations and must find 42, not the 77 that lived only in the
        // failed session.
        if (c.prepare == WriteGoodSave) {
            PreferenceStore later;
            ASSERT_TRUE(later.Open(file));
            EXPECT_EQ(later.GetInt("coins"), 42) << "the save survives for a later run";
        }
    }
}

TEST_F(PreferencesTest, Store_LockedMidSessionHoldsWritesRetriesThemAndNeverReportsADroppedSave) {
    using Condition = PreferenceStore::Condition;
    const auto file = DataFolder::Path() / "held" / Preferences::kFileName;
    std::filesystem::create_directories(file.parent_path());
    WriteGoodSave(file);
    PreferenceStore::FileOps ops;
    // A blocked write waits on the lock for the length of the busy timeout, so short values keep
    // the test quick.
    ops.busyTimeoutMs = 20;
    ops.retryWaitMs = 5;
    ops.retryEveryMs = 0;
    PreferenceStore store;
    store.SetFileOps(ops);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.TakeNotice(), Condition::Saving);

    // Another process in the middle of its own write: readers go on, writers wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Takes the write lock at once, without changing anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 50);
    store.SetString("name", "held");
    // One entry for "coins" and one for "name", both waiting outside the file.
    EXPECT_EQ(store.heldWrites(), 2u);
    EXPECT_EQ(store.GetInt("coins"), 50) << "the session reads what it wrote";
    EXPECT_EQ(store.GetString("name"), "held");
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_FALSE(store.Save()) << "held writes are not saved";
    EXPECT_EQ(store.TakeNotice(), Condition::WritesHeld);
    // Overwrites a value that is still held. The newest one has to win, so the file must end up
    // with 51, not 50.
    store.SetInt("coins", 51);
    EXPECT_EQ(store.TakeNotice(), Condition::Saving) << "told once";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    // The lock is gone, so this writes out what was held. It may return true only now that nothing
    // is left waiting.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.heldWrites(), 0u);
    store.Close();
    // A separate store has none of the first one's memory, so these values come from the file.
    PreferenceStore later;
    ASSERT_TRUE(later.Open(file));
    EXPECT_EQ(later.GetInt("coins"), 51);
    EXPECT_EQ(later.GetString("name"), "held");
}

TEST_F(PreferencesTest, Preferences_WritesFromManyThreadsAllLand) {
    // 800 writes in total, each under its own key from t0_0 to t3_199. No thread touches another's
    // keys, so the immediate read-back must give exactly the value just written.
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                Preferences::SetInt(key, i);
                if (Preferences::GetInt(key, -1) != i) ADD_FAILURE() << key;
            }
        });
    // All threads must have finished before the final pass. It looks for writes that succeeded at
    // first and were lost to another thread afterwards.
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(Preferences::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

}  // namespace
}  // namespace eng::test
