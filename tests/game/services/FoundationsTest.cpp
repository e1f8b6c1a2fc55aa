/*
 * Checks the small parts that the services build on: the single-instance managers, preferences,
 * log, text helpers, delayed calls, routines with a result, remote number parsing and the
 * safe-area panel. Each test starts from the fixture's fresh world and reset statics, so a first
 * launch or an unset key can be relied on. Time passes only when a test steps the world, which
 * lets it look just before and just after something is due. Results are read back from the world,
 * the log or the stored preferences.
 */
#include <regex>

#include "engine/ui/RectTransform.h"
#include "game/framework/RemoteValue.h"
#include "game/services/CommonUtils.h"
#include "game/services/CoroutineWithData.h"
#include "game/services/Invoker.h"
#include "game/services/SafeArea.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

using Foundations = ServicesTest;

TEST_F(Foundations, Manager_IsCreatedOnceAndSurvivesASceneChange_LaterCopiesDestroyThemselves) {
    ZelkCLowMemoryHandler& handler = ZelkCLowMemoryHandler::Instance();
    EXPECT_EQ(handler.gameObject().name, "ZelkCLowMemoryHandler");
    EXPECT_EQ(&ZelkCLowMemoryHandler::Instance(), &handler);

    ASSERT_TRUE(tw.LoadScene(0));
    tw.Step(2);
    ZelkCoreSDK* facade = ZelkCoreSDK::TryInstance();
    ASSERT_NE(facade, nullptr);

    ASSERT_TRUE(tw.LoadSceneFile(eng::test::FixturePath("game/services/assets/scenes/LaterScene.json")));
    tw.Step(2);
    EXPECT_EQ(ZelkCoreSDK::TryInstance(), facade);
    EXPECT_EQ(tw.world().FindObjectsOfType<ZelkCoreSDK>(true).size(), 1u);
    // Proves that the second scene did load; without it, the checks on the surviving facade would
    // also pass if nothing had been loaded.
    EXPECT_NE(tw.Find("SceneContent"), nullptr);
    EXPECT_EQ(&ZelkCLowMemoryHandler::Instance(), &handler);
    EXPECT_EQ(tw.world().FindObjectsOfType<ZelkCLowMemoryHandler>(true).size(), 1u);
}

// The first Instance() stores 0 at once but keeps true in its own field, so later reads in the
// same run still say first launch. ResetInstance drops that object, and the next one finds the
// stored 0.
TEST_F(Foundations, FirstLaunch_IsTrueForTheWholeFirstRunAndFalseAfterwards) {
    EXPECT_TRUE(ZelkCorePrefs::Instance().isFirstLaunch);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(eng::Preferences::GetInt("zelk_firstLaunch", -1), 0);
    EXPECT_TRUE(ZelkCorePrefs::Instance().isFirstLaunch) << "every read of the first run";

    ZelkCorePrefs::ResetInstance();  // the next run
    EXPECT_FALSE(ZelkCorePrefs::Instance().isFirstLaunch);
    EXPECT_EQ(eng::Preferences::GetInt("zelk_firstLaunch", -1), 0);
}

TEST_F(Foundations, Prefs_StoreBoolsAsOneOrZero) {
    auto& prefs = ZelkCorePrefs::Instance();
    EXPECT_TRUE(prefs.GetValue("flag", true));
    prefs.SetValue("flag", false);
    EXPECT_EQ(eng::Preferences::GetInt("flag", -1), 0);
    prefs.SetValue("flag", true);
    EXPECT_EQ(eng::Preferences::GetInt("flag", -1), 1);
    // The default is the opposite of the stored value, so true can only have come from the store.
    EXPECT_TRUE(prefs.GetValue("flag", false));
}

TEST_F(Foundations, Log_LinesCarryDateProductTagAndMessage) {
    // The `{0}` has to come out unchanged: the message is plain text and isn't used as a format
    // string.
    const std::string line = ZelkCoreLog::Format("AdsProvider", "hello {0} world");
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d - ZelkCore/AdsProvider: hello \{0\} world)")))
        << line;
}

TEST_F(Foundations, Log_PrintsOnlyImportantLinesAndErrorsUnlessVerbose) {
    struct Case {
        const char* what;
        bool verbose;
        // The three log functions share this signature, so one table can drive them all.
        void (*write)(const std::string&, const std::string&, bool);
        bool important;
        bool printed;
    };
    const Case cases[] = {
        {"info", false, &ZelkCoreLog::Log, false, false},
        {"important info", false, &ZelkCoreLog::Log, true, true},
        {"warning", false, &ZelkCoreLog::LogWarning, false, false},
        {"important warning", false, &ZelkCoreLog::LogWarning, true, true},
        {"error", false, &ZelkCoreLog::LogError, false, true},
        {"verbose info", true, &ZelkCoreLog::Log, false, true},
        {"verbose warning", true, &ZelkCoreLog::LogWarning, false, true},
    };
    ZelkCoreLog::Initialize(ZelkCoreLogLevel::DEBUG);
    for (const auto& c : cases) {
        ZelkCoreLog::SetAnalyticsDebugging(c.verbose);
        // Cleared after the verbose switch, so the lookup below sees only what this case writes.
        tw.log().Clear();
        c.write("Tag", c.what, c.important);
        EXPECT_EQ(tw.log().Saw(std::string("ZelkCore/Tag: ") + c.what), c.printed) << c.what;
    }
}

// The lookups switch between three enumerations. An answer keyed by the number alone would mix
// them up wherever two members share a value, so the enumeration's type has to be part of the key.
TEST_F(Foundations, Titles_AreKeyedByEnumerationAndValue) {
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Studios::Quor), "studio_quor");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::GooglePlayStore), "playstore");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Studios::Tamblet), "studio_tamblet");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::AppleAppstore), "appstore");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Orientaitons::Portrait), "portrait");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::AmazonAppstore), "amazonstore");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::HuaweiAppsGallery), "appsgallery");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Orientaitons::Landscape), "landscape");
    EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::None), "");
}

// The kind becomes the campaign name with "CP" added, so "Small" gives "SmallCP". Inside the
// referrer, = and & are written as %3D and %26, which keeps the inner pairs together as one
// parameter of the outer link.
TEST_F(Foundations, TrackingParams_AreEmptyForAnEmptyKind) {
    EXPECT_EQ(CommonUtils::GetTrackingParams(""), "");
    EXPECT_EQ(CommonUtils::GetTrackingParams("Small"),
              "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3DSmallCP");
    EXPECT_EQ(CommonUtils::TrimString("  a b \n"), "a b");
}

TEST_F(Foundations, Invoker_RunsOnceInGameTimeAndDiesWithItsHost) {
    auto* host = tw.world().CreateObject("Host")->AddComponent<ZelkCLowMemoryHandler>();
    int calls = 0;
    // Without a host the call is refused with false, and the action doesn't run even though its
    // delay is zero: the count is still 0 further down.
    EXPECT_FALSE(Invoker::Invoke(
        nullptr, [&] { ++calls; }, 0.f));
    Invoker::Invoke(
        host, [&] { ++calls; }, 0.5f);
    // 0.4 s falls short of the 0.5 s delay. The next 0.2 s brings the total to 0.6 s, so the
    // action runs, and the full second after that shows that it doesn't repeat.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    tw.StepSeconds(1.f);
    EXPECT_EQ(calls, 1);

    Invoker::Invoke(
        host, [&] { ++calls; }, 0.5f);
    // The host goes while its second call is still waiting, so that call is dropped and the count
    // stays at 1.
    tw.world().Destroy(&host->gameObject());
    tw.StepSeconds(1.f);
    EXPECT_EQ(calls, 1);
}

// Waits the given number of frames, then returns ten times that number: 3 frames give 30, which
// can't be mistaken for the frame count.
eng::RoutineT<int> CountFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await eng::NextFrame();
    co_return frames * 10;
}

// `data` lives in this routine and so lasts through the wait. A wait that ended without a value
// would leave -1, which differs from the caller's starting 0. `seen` is a reference, so the
// caller's variable must still exist when the routine resumes.
eng::Routine WaitForData(eng::Behaviour* host, int& seen) {
    CoroutineWithData<int> data(host, CountFrames(3));
    co_await data.Wait();
    seen = data.result().value_or(-1);
}

TEST_F(Foundations, CoroutineWithData_KeepsTheValueForTheWaitingCreator) {
    auto* host = tw.world().CreateObject("Host")->AddComponent<ZelkCLowMemoryHandler>();
    int seen = 0;
    host->StartRoutine(WaitForData(host, seen));
    // Two steps can't cover three frame waits, so nothing has been written yet; three more steps
    // are enough.
    tw.Step(2);
    EXPECT_EQ(seen, 0);
    tw.Step(3);
    EXPECT_EQ(seen, 30);
}

// The whole text has to be a number, though blanks around it are allowed: " 7 " gives 7 and
// "12abc" gives nothing. "2.5" is refused as an int rather than cut to 2. 99999999999 is too large
// for a 32-bit int but still parses as a float, while "nan" is refused even there.
TEST_F(Foundations, RemoteValue_ParsesNumbersAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    const Case cases[] = {
        {"10", 10, 10.f},
        {" 7 ", 7, 7.f},
        {"-3", -3, -3.f},
        {"2.5", std::nullopt, 2.5f},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteValue::ParseInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(RemoteValue::ParseFloat(c.text), c.asFloat) << c.text;
    }
    EXPECT_EQ(RemoteValue::IntOr("x", 4), 4);
    EXPECT_EQ(RemoteValue::ToText(5.f), "5");
    // The text is the short form, not the float's full expansion, which would begin 0.10000000149.
    EXPECT_EQ(RemoteValue::ToText(0.1f), "0.1");
}

class SafeAreaTest : public ServicesTest {
protected:
    eng::RectTransform& Panel(float size = 0.f, bool conformX = true, bool conformY = true) {
        auto* o = tw.world().CreateObject("Panel");
        // Kept inactive while it is put together, so that SafeArea starts with its RectTransform
        // in place and with the size and flags set below. Activating the object earlier would let
        // it start with its defaults.
        o->SetActive(false);
        auto& rect = eng::RectTransform::Ensure(*o);
        auto* area = o->AddComponent<SafeArea>();
        area->size = size;
        area->ConformX = conformX;
        area->ConformY = conformY;
        o->SetActive(true);
        return rect;
    }
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeArea) {
    struct Case {
        const char* what;
        eng::Rect area;
        float size;
        bool conformX, conformY;
        eng::Vector2 min, max;
    };
    // Anchors are fractions of the 1080 by 1920 screen. The notch case gives 96 / 1920 = 0.05 at
    // the bottom and (96 + 1728) / 1920 = 0.95 at the top. An axis that isn't conformed keeps 0
    // and 1, although 54 / 1080 would have given 0.05. In the last case the size counts on both
    // sides of the division, 80 / (1920 + 80) = 0.04, and the upper edge stays at 1.
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 1920}, 0.f, true, true, {0, 0}, {1, 1}},
        {"notch at the top", {0, 96, 1080, 1728}, 0.f, true, true, {0, 0.05f}, {1, 0.95f}},
        {"x not conformed", {54, 0, 972, 1920}, 0.f, false, true, {0, 0}, {1, 1}},
        {"y not conformed", {0, 96, 1080, 1728}, 0.f, true, false, {0, 0}, {1, 1}},
        {"lower edge against height plus size", {0, 0, 1080, 1920}, 80.f, true, true, {0, 0.04f}, {1, 1}},
    };
    for (const auto& c : cases) {
        // Has to come before Panel: no frame is stepped before the checks, so the anchors must
        // already be right when Panel returns.
        eng::Screen::SetSafeArea(c.area);
        auto& rect = Panel(c.size, c.conformX, c.conformY);
        EXPECT_NEAR(rect.anchorMin().x, c.min.x, 1e-4f) << c.what;
        EXPECT_NEAR(rect.anchorMin().y, c.min.y, 1e-4f) << c.what;
        EXPECT_NEAR(rect.anchorMax().x, c.max.x, 1e-4f) << c.what;
        EXPECT_NEAR(rect.anchorMax().y, c.max.y, 1e-4f) << c.what;
    }
}

// The object is built without Panel and so has no RectTransform. The component takes down its
// whole object, not just itself, which is why the search by name finds nothing.
TEST_F(SafeAreaTest, WithoutARectTransformItReportsAndRemovesItsObject) {
    auto* o = tw.world().CreateObject("Plain");
    o->AddComponent<SafeArea>();
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("Cannot apply safe area - no RectTransform found on Plain"));
    EXPECT_EQ(tw.Find("Plain"), nullptr);
}

}  // namespace
}  // namespace game::test
