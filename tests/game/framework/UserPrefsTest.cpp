#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "game/framework/UserPrefs.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

using eng::Preferences;

class UserPrefsTest : public ServicesTest {};

TEST_F(UserPrefsTest, Haptics_ReadsOnOnlyWhenStoredAsExactlyOneOrAbsent) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool expected;
    } cases[] = {
        {"absent", false, 0, true}, {"1", true, 1, true}, {"0", true, 0, false}, {"2", true, 2, false}};
    for (const auto& c : cases) {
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
    Preferences::Save();
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(tw.dataDir() / Preferences::kFileName));

    EXPECT_EQ(UserPrefs::totalCash(), 125);
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.8f);
    EXPECT_FALSE(UserPrefs::isHaptics());
    EXPECT_TRUE(UserPrefs::isRateDone());
    EXPECT_TRUE(UserPrefs::IsAreaUnlocked(AreaName::Kitchen_Area2));
    EXPECT_EQ(Preferences::GetInt("Kitchen_Area2_isUnlocked", -1), 1);
    EXPECT_FALSE(UserPrefs::IsAreaUnlocked(AreaName::BathRoom));
    EXPECT_TRUE(UserPrefs::IsItemUnlocked("Hat_07"));
    EXPECT_EQ(UserPrefs::GetValue("REWARD_CLAIM_DATE", ""), "2024-05-01");
}

TEST_F(UserPrefsTest, GenericValues_BooleansGoInAsOneOrZeroAndDefaultsPassThrough) {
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
    UserPrefs::SetGDPRConsent(false);
    EXPECT_FALSE(UserPrefs::GDPRConsentStatus);
    EXPECT_FALSE(UserPrefs::GDPRConsent());
}

}  // namespace
}  // namespace game::test
