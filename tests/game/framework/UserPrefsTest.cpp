/*
 * Checks how player preferences are read, defaulted and stored, and what the player is told when
 * the save file is in trouble. The simpler tests write through one interface and read back through
 * the raw preference keys, or close and reopen the file so that values must come from disk. The
 * last two replace the store's file operations or lock the database from a second connection. They
 * then compare the toast with the notice text for the expected condition and check that it appears
 * once.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/SaveNotice.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

using eng::Preferences;

class UserPrefsTest : public ServicesTest {};

TEST_F(UserPrefsTest, Haptics_ReadsOnOnlyWhenStoredAsExactlyOneOrAbsent) {
    // Only 1 or a missing key reads as on. A stored 2 reads as off, so the value is not treated as
    // a plain non-zero flag.
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool expected;
    } cases[] = {
        {"absent", false, 0, true}, {"1", true, 1, true}, {"0", true, 0, false}, {"2", true, 2, false}};
    for (const auto& c : cases) {
        // Removes the previous case's value; without this the absent case would depend on the
        // order of the rows.
        Preferences::DeleteKey("HAPTICS");
        if (c.stored) Preferences::SetInt("HAPTICS", c.value);
        EXPECT_EQ(UserPrefs::isHaptics(), c.expected) << c.name;
    }
}

TEST_F(UserPrefsTest, FreshInstall_ReadsTheDefaultsAndWrittenValuesSurviveARestart) {
    EXPECT_EQ(UserPrefs::totalCash(), 10);
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 1.f);
    EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 1.f);
    EXPECT_TRUE(UserPrefs::isHaptics());
    EXPECT_FALSE(UserPrefs::isRateDone());
    EXPECT_TRUE(UserPrefs::isFirstLaunch());
    EXPECT_TRUE(UserPrefs::GDPRConsent());
    EXPECT_FALSE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area2));

    UserPrefs::SetTotalCash(125);
    UserPrefs::SetMusicVolume(0.25f);
    UserPrefs::SetSoundVolume(0.8f);
    UserPrefs::SetIsHaptics(false);
    UserPrefs::SetIsRateDone(true);
    UserPrefs::SetAreaUnlocked(AreaName::Kitchen_Area2);
    UserPrefs::UnlockItem("Hat_07");
    UserPrefs::SetValue("REWARD_CLAIM_DATE", "2024-05-01");
    // Saves, closes and opens the same file again, so the values below are read from disk and not
    // from memory.
    Preferences::Save();
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(tw.dataDir() / Preferences::kFileName));

    EXPECT_EQ(UserPrefs::totalCash(), 125);
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.8f);
    EXPECT_FALSE(UserPrefs::isHaptics());
    EXPECT_TRUE(UserPrefs::isRateDone());
    EXPECT_TRUE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area2));
    // The key is the area's name followed by "_isUnlocked", holding 1. Changing that form would
    // lose the unlocks in existing saves.
    EXPECT_EQ(Preferences::GetInt("Kitchen_Area2_isUnlocked", -1), 1);
    EXPECT_FALSE(UserPrefs::IsAreaUnlocked(AreaName::BathRoom));
    EXPECT_TRUE(UserPrefs::IsItemUnlocked("Hat_07"));
    EXPECT_EQ(UserPrefs::GetValue("REWARD_CLAIM_DATE", ""), "2024-05-01");
}

TEST_F(UserPrefsTest, GenericValues_BooleansGoInAsOneOrZeroAndDefaultsPassThrough) {
    // Returning the default must not store it, or a later change of default would not reach this
    // player.
    EXPECT_TRUE(UserPrefs::GetValue("flag", true));
    EXPECT_EQ(Preferences::HasKey("flag"), false) << "a read writes nothing";
    UserPrefs::SetValue("flag", true);
    EXPECT_EQ(Preferences::GetInt("flag", -1), 1);
    UserPrefs::SetValue("flag", false);
    EXPECT_EQ(Preferences::GetInt("flag", -1), 0);
    EXPECT_FALSE(UserPrefs::GetValue("flag", true));
    EXPECT_EQ(UserPrefs::GetValue("count", 7), 7);
    EXPECT_FLOAT_EQ(UserPrefs::GetValue("ratio", 0.5f), 0.5f);
    // A text literal is a text value, not a boolean.
    UserPrefs::SetValue("name", "Sam");
    EXPECT_EQ(Preferences::GetString("name"), "Sam");
}

TEST_F(UserPrefsTest, ConsentCode_SetsTheStatusOnlyForCodesZeroToThree) {
    // Codes 1 and 3 set the status and 0 and 2 clear it. Codes 4 and -1 leave it as it was, though
    // the code itself is still recorded.
    struct Case {
        int code;
        bool statusBefore;
        bool statusAfter;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, false},
                 {3, false, true}, {4, true, true},  {-1, false, false}};
    for (const auto& c : cases) {
        UserPrefs::GDPRConsentStatus = c.statusBefore;
        UserPrefs::SetGDPRConsent(c.code);
        EXPECT_EQ(UserPrefs::GDPRConsentValue, c.code);
        EXPECT_EQ(UserPrefs::GDPRConsentStatus, c.statusAfter) << c.code;
    }
    // A bool argument sets the status directly instead of being taken as a code.
    UserPrefs::SetGDPRConsent(false);
    EXPECT_FALSE(UserPrefs::GDPRConsentStatus);
    EXPECT_FALSE(UserPrefs::GDPRConsent());
}

TEST_F(UserPrefsTest, StartUp_TellsThePlayerOnceWhenTheSaveIsDamagedOrCannotBeWritten) {
    using Condition = eng::PreferenceStore::Condition;
    // Imitates a folder without write permission: opening for writing fails, while a read-only
    // open still goes to SQLite.
    eng::PreferenceStore::FileOps readOnlyFolder;
    readOnlyFolder.open = [](const std::filesystem::path& p, int flags, sqlite3** db) {
        if (flags & SQLITE_OPEN_READWRITE) return SQLITE_CANTOPEN;
        return sqlite3_open_v2(p.c_str(), db, flags, nullptr);
    };
    struct Case {
        const char* name;
        bool garbage;
        eng::PreferenceStore::FileOps ops;
        Condition told;
    } cases[] = {
        {"a good save", false, {}, Condition::Saving},
        {"a damaged save", true, {}, Condition::DamagedMovedAside},
        {"a read-only folder", false, readOnlyFolder, Condition::Unavailable},
    };
    const auto file = tw.dataDir() / Preferences::kFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the store must let go of the file before it is replaced, and the file
        // operations must be set before Open uses them.
        Preferences::Close();
        std::filesystem::remove(file);
        if (c.garbage) std::ofstream(file, std::ios::binary) << "not a database";
        Preferences::SetFileOps(c.ops);
        Preferences::Open(file);
        // The toast is kept between cases, so a message from the last one would otherwise still be
        // showing.
        Toast::current()->Hide();
        // Each case is a fresh start of the game: no services kept from the last one.
        if (UserPrefs* kept = UserPrefs::Instance()) tw.world().DestroyImmediate(&kept->gameObject());

        MakeServices();
        tw.Step(2);
        Toast* toast = Toast::current();
        const std::string text = SaveNoticeText(c.told);
        // A condition without notice text must leave the toast hidden; the others must show
        // exactly their text.
        EXPECT_EQ(toast->_canvasGroupToast->alpha, text.empty() ? 0.f : 1.f);
        if (!text.empty()) {
            EXPECT_EQ(toast->toast_Text->text(), text);
        }

        // The next scene's services do not tell it again.
        toast->Hide();
        // The condition of the save is unchanged here, so only the memory of having told it keeps
        // the new services quiet.
        ASSERT_TRUE(LoadNextScene());
        MakeServices();
        tw.Step(2);
        EXPECT_EQ(toast->_canvasGroupToast->alpha, 0.f);
    }
    // The file operations are shared by the whole process and would otherwise affect later tests.
    Preferences::SetFileOps({});
}

TEST_F(UserPrefsTest, MidSession_ALockByAnotherProcessIsToldOnceAndTheHeldCoinsLandLater) {
    const auto file = tw.dataDir() / Preferences::kFileName;
    // Short waits keep the test quick, since each write against the lock has to run into the busy
    // timeout before it is held.
    eng::PreferenceStore::FileOps quick;
    quick.busyTimeoutMs = 20;
    quick.retryWaitMs = 5;
    quick.retryEveryMs = 0;
    Preferences::Close();
    Preferences::SetFileOps(quick);
    ASSERT_TRUE(Preferences::Open(file));
    // Removes any service kept from before, so that this one starts with the file just opened.
    if (UserPrefs* kept = UserPrefs::Instance()) tw.world().DestroyImmediate(&kept->gameObject());
    MakeServices();
    tw.Step(2);
    Toast* toast = Toast::current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->_canvasGroupToast->alpha, 0.f) << "a good save says nothing";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the game's writes are refused although
    // this connection changes nothing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    UserPrefs::SetTotalCash(99);
    tw.Step(2);
    EXPECT_EQ(toast->_canvasGroupToast->alpha, 1.f);
    EXPECT_EQ(toast->toast_Text->text(), SaveNoticeText(eng::PreferenceStore::Condition::WritesHeld));
    // The held value is already what the game reads, even though it has not reached the file.
    EXPECT_EQ(UserPrefs::totalCash(), 99);
    EXPECT_FALSE(Preferences::Save()) << "a held write is no save";
    toast->Hide();
    // A second write under the same lock replaces the held 99 and must not bring the notice back.
    UserPrefs::SetTotalCash(100);
    tw.Step(2);
    EXPECT_EQ(toast->_canvasGroupToast->alpha, 0.f) << "told once";

    // Ending the transaction releases the lock, so the next Save can write what was held.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    Preferences::SetFileOps({});
    // Reopened so that the 100 must come from the file, which shows that the latest held value was
    // the one written.
    ASSERT_TRUE(Preferences::Open(file));
    EXPECT_EQ(UserPrefs::totalCash(), 100);
}

}  // namespace
}  // namespace game::test
