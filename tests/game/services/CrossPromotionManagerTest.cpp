/*
 * Runs the house-ad manager end to end: a loopback HTTP server serves a campaign, the manager
 * downloads it, and the tests ask for full-screen panels and small tiles and check callbacks, log
 * lines and saved click flags. ReadyManager serves a campaign, starts the manager and waits until
 * it is initialized; StartManager leaves the serving to the test, which lets a fetch fail first.
 * Click flags live in a static store, so a test imitates an earlier run by seeding that store and
 * a later run by unloading it.
 */
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CrossPromotionPanel.h"
#include "game/services/CrossPromotionPanelSmall.h"
#include "tests/game/services/CrossPromotionTestSupport.h"

namespace game::test {
namespace {

class CrossPromotionManager : public CrossPromotionTest {
protected:
    CrossPromotionPanel* OpenPanel() { return tw.world().FindObjectOfType<CrossPromotionPanel>(); }

    /// One full-screen request played to its close; the title shown, "" when nothing was displayed.
    std::string Request(ZelkCrosspromotionsManager& m) {
        // Stays empty until the callback runs. No frame is stepped before the check, so the
        // manager has to answer within ShowCrossPromotionAd itself.
        std::optional<bool> displayed;
        m.ShowCrossPromotionAd([&](bool d) { displayed = d; }, {}, {});
        EXPECT_TRUE(displayed.has_value());
        CrossPromotionPanel* panel = OpenPanel();
        EXPECT_EQ(panel != nullptr, displayed.value_or(false));
        if (!panel) return "";
        const std::string title = panel->gameTitleLbl.Get()->text();
        // The close button comes up about 8 s after display, so 8.1 s is just past it; the 0.3 s
        // after the press lets the panel finish closing before the next request.
        tw.StepSeconds(8.1f);
        panel->OnClickClose_Btn();
        tw.StepSeconds(0.3f);
        EXPECT_EQ(OpenPanel(), nullptr);
        return title;
    }

    /// A parent rectangle of `w` by `h` on a screen canvas.
    eng::SceneObject* TileParent(float w = 300.f, float h = 120.f) {
        auto* canvas = tw.world().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        auto* parent = tw.world().CreateObject("TileSlot", &canvas->transform());
        auto& rect = eng::RectTransform::Ensure(*parent);
        // With both anchors on one point the size delta is the rectangle's own size, whatever the
        // size of the canvas.
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetSizeDelta({w, h});
        return parent;
    }
    // Applies no check for active objects, so a tile that was pressed and hidden still counts
    // while it remains a child.
    static std::vector<CrossPromotionPanelSmall*> Tiles(eng::SceneObject* parent) {
        std::vector<CrossPromotionPanelSmall*> out;
        for (eng::Transform* c : parent->transform().children())
            if (auto* t = c->gameObject().GetComponent<CrossPromotionPanelSmall>()) out.push_back(t);
        return out;
    }
};

TEST(CPEventsHandlerTest, EveryStepHasItsDesignEventPath) {
    // Ties enum numbers to event paths. 39 and -1 lie just outside the range and must give an
    // empty path.
    const std::pair<int, const char*> cases[] = {
        {0, "ZelkCore:CrossPromotion:Initialize"},
        {2, "ZelkCore:CrossPromotion:FetchCampaignsFromFile"},
        {9, "ZelkCore:CrossPromotion:Category:SmallShow"},
        {18, "ZelkCore:CrossPromotion:Overall:NoInventory"},
        {29, "ZelkCore:CrossPromotion:Backfill:SmallClick"},
        {38, "ZelkCore:CrossPromotion:Default:Error"},
        {39, ""},
        {-1, ""},
    };
    for (const auto& [value, path] : cases)
        EXPECT_EQ(CPEventsHandler::Path(static_cast<CPEvents>(value)), path) << value;
}

struct SwitchCase {
    const char* cpGame;
    bool attempts;
    bool fullScreen;
    bool tiles;
    // A log line that must appear. For "1" nothing is refused, and the text comes from the
    // full-screen call.
    const char* refusal;
};

// GoogleTest calls this to label a failing parameter; without it the struct would be printed as
// raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "cpGame \"" << c.cpGame << "\"";
}

class CrossPromotionSwitch : public CrossPromotionManager,
                             public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CrossPromotionSwitch, RemoteValueSwitchesHouseAdsAndTiles) {
    const SwitchCase& c = GetParam();
    ServeCampaign(ThreeGames());
    auto& m = StartManager(c.cpGame);
    tw.StepSeconds(2.f);
    // The result is dropped because the checks below decide. A switched-off manager is not
    // expected to initialize, so those cases wait 0.5 s instead of up to 10 s.
    PumpUntil([&] { return m.isCPInitialized; }, c.attempts ? 10.0 : 0.5);
    EXPECT_EQ(server.TotalHits() > 0, c.attempts);
    EXPECT_EQ(ZelkCoreSDK::coreSettings()->useCrossPromotion, c.attempts);

    std::optional<bool> tile;
    m.ShowLevelCP_Small(TileParent(), [&](bool shown) { tile = shown; }, {});
    // An empty optional is unequal to false, so this also fails when the callback did not run.
    EXPECT_EQ(tile, c.tiles);
    std::optional<bool> displayed;
    m.ShowCrossPromotionAd([&](bool d) { displayed = d; }, {}, {});
    EXPECT_EQ(displayed, c.fullScreen);
    EXPECT_TRUE(tw.log().Saw(c.refusal)) << c.refusal;
}

INSTANTIATE_TEST_SUITE_P(
    CpGame, CrossPromotionSwitch,
    ::testing::Values(SwitchCase{"", false, false, false, "CrossPromotion module is not active."},
                      SwitchCase{"-1", false, false, false, "CrossPromotion module is not active."},
                      SwitchCase{"-7", false, false, false, "CrossPromotion module is not active."},
                      SwitchCase{"0", true, true, false, "CP index set to only backfill, wont show"},
                      SwitchCase{"1", true, true, true, "ShowCrossPromotionAd"}));

// Game two is shown on requests 1, 2 and 4 and is then used up. Requests 5 and 6 fall from
// category to overall, which was clicked, and so to game three, first shown on request 3. With
// both at three showings, requests 7 and 8 show nothing.
TEST_F(CrossPromotionManager, RequestsAlternateWithinTheRunLimitAndFallBackInOrder) {
    // The overall game was clicked in an earlier run.
    CrossPromotionPrefs::SetBool("adClicked_com.test.one", true);
    auto& m = ReadyManager();
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i)
        shown.push_back(Request(m));
    // Category, category, overall (clicked: backfill), ...; each game at most three times a run.
    EXPECT_EQ(shown, (std::vector<std::string>{"Title two", "Title two", "Title three", "Title two",
                                               "Title three", "Title three", "", ""}));
    // Eight requests stay below the run limit although the last two showed nothing; the ninth is
    // the one that logs it.
    EXPECT_FALSE(tw.log().Saw("MaxCPAds limit reached, wont Show CP"));
    EXPECT_TRUE(tw.log().Saw("Overall Ad already clicked, will show BackfillCP instead..."));
    EXPECT_TRUE(tw.log().Saw("Level Ad already max show reached, will show Overall instead..."));
    EXPECT_EQ(Request(m), "");
    EXPECT_TRUE(tw.log().Saw("MaxCPAds limit reached, wont Show CP"));
}

TEST_F(CrossPromotionManager, RequestBeforeTheCampaignIsReadyAnswersFalseAndTriesAgainLater) {
    const std::string path = CampaignServer::ObjectPath(CrossPromotionServer::server_quor_landscape);
    // Nothing is served yet, so the fetch meets a 404, and the failed attempt has to clear
    // isCPInitCallSent.
    auto& m = StartManager("1");
    ASSERT_TRUE(PumpUntil(
        [&] { return tw.log().Saw("CampaignFileReadyCallback : Downloading and LoadDisk failed..."); }));
    EXPECT_FALSE(m.isCPInitCallSent);
    // Only the request's own retry may try again here, not a later remote-config report.
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(
        &m, &ZelkCrosspromotionsManager::OnRemoteConfigsUpdatedCallback);
    // A report that came before the unsubscribe may have started another attempt; it has to end
    // first so that the hit count below is steady.
    PumpUntil([&] { return !m.isCPInitCallSent; });

    std::optional<bool> displayed;
    // The delay is 10 s per counted init request. With a count of 1 the retry is due at 10 s: no
    // new hit at 9 s, one more after 10.5 s.
    const float retryAfter = static_cast<float>(m.initRequestCount) * 10.f;
    m.ShowCrossPromotionAd([&](bool d) { displayed = d; }, {}, {});
    EXPECT_EQ(displayed, false);
    EXPECT_TRUE(tw.log().Saw("CrossPromotion API not initialized yet..."));
    ServeCampaign(ThreeGames());
    const int before = server.Hits(path);
    tw.StepSeconds(retryAfter - 1.f);
    EXPECT_EQ(server.Hits(path), before);
    tw.StepSeconds(1.5f);
    EXPECT_TRUE(PumpUntil([&] { return m.isCPInitialized; }, 10.0));
    EXPECT_EQ(server.Hits(path), before + 1);
}

TEST_F(CrossPromotionManager, AFailedCampaignLetsALaterAttemptRun) {
    nlohmann::json store = ThreeGames();
    store["game_ad2"]["icon"] = "late.png";
    ServeCampaign(store);
    // Has to follow ServeCampaign, which has just put a good image at this path; the later route
    // replaces it.
    server.Serve(CampaignServer::ObjectPath("late.png"), "", 503);
    auto& m = StartManager("1");
    ASSERT_TRUE(PumpUntil(
        [&] { return tw.log().Saw("CampaignParserCallback : Downloading and LoadDisk failed..."); }, 10.0));
    // One icon that cannot be fetched fails the whole campaign. Both flags must be down, or the
    // next report would be turned away as a duplicate of a running attempt.
    EXPECT_FALSE(m.isCPInitialized);
    EXPECT_FALSE(m.isCPInitCallSent);

    // The next remote-config report tries again, and this time the icon is there.
    server.Serve(CampaignServer::ObjectPath("late.png"), SolidPng(8, 8));
    m.OnRemoteConfigsUpdatedCallback();
    EXPECT_TRUE(PumpUntil([&] { return m.isCPInitialized; }, 10.0));
    EXPECT_FALSE(tw.log().Saw("CP API already initializing..."));
}

TEST_F(CrossPromotionManager, ADownloadPressIsRememberedAcrossARestart) {
    eng::Device::Reset();
    auto& m = ReadyManager();
    std::vector<std::string> order;
    m.ShowCrossPromotionAd([&](bool d) { order.push_back(d ? "displayed" : "not displayed"); },
                           [&] { order.push_back("closed"); }, [&] { order.push_back("clicked"); });
    // Past the 5 s countdown but short of the close button: the download button already works
    // while the game is still paused.
    tw.StepSeconds(6.f);
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    OpenPanel()->OnClickDownloadNow_Btn();
    EXPECT_EQ(order, (std::vector<std::string>{"displayed", "clicked", "closed"}));
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    ASSERT_EQ(eng::Device::openedUrls().size(), 1u);
    // The tracking values are escaped into a single referrer parameter, with %3D for "=" and %26
    // for "&". The campaign name is the game's key with "CP" appended.
    EXPECT_EQ(eng::Device::openedUrls()[0],
              "https://store.example/two&referrer=utm_source%3Dcrosspromotion%26utm_"
              "medium%3Dapp%26utm_campaign%3Dgame_ad2CP");

    // A new run reads the flag back from the cache store file.
    CrossPromotionPrefs::Unload();
    // Built from the JSON alone, without the manager. The bundle id com.test.two gives the key
    // adClicked_com.test.two, which links this ad to the earlier press.
    CrossPromotionAd again(Game("two").dump(), "game_ad2");
    EXPECT_TRUE(again.GetClickedStatus());
    EXPECT_NE(eng::Files::Read(CrossPromotionPrefs::kFileName)
                  ->find("adClicked_com.test.two : True : System.Boolean"),
              std::string::npos);
}

TEST_F(CrossPromotionManager, TilesFillTheirParentOnceAndAClickedOneMakesWayForTheBackfill) {
    auto& m = ReadyManager();
    eng::SceneObject* parent = TileParent(300.f, 120.f);
    int clicks = 0;
    std::vector<bool> answers;
    // Asking twice for the same parent answers true both times but leaves one tile, and the press
    // below reports one click, not two.
    for (int i = 0; i < 2; ++i)
        m.ShowLevelCP_Small(
            parent, [&](bool s) { answers.push_back(s); }, [&] { ++clicks; });
    tw.Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    ASSERT_EQ(Tiles(parent).size(), 1u);
    CrossPromotionPanelSmall* tile = Tiles(parent)[0];
    EXPECT_EQ(tile->gameObject().GetComponent<eng::RectTransform>()->rect().size(),
              eng::Vector2(300.f, 120.f));

    tile->OnClickDownloadNow_Btn();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tile->gameObject().activeSelf());

    // The clicked category game is not offered again, in this run or the next: the backfill game is.
    CrossPromotionPrefs::Unload();
    m.ShowLevelCP_Small(parent, [&](bool s) { answers.push_back(s); }, {});
    EXPECT_TRUE(tw.log().Saw("Level CP already clicked, will show Backfill instead..."));
    EXPECT_EQ(answers.back(), true);

    // The tiles need not vanish at once, but they must be gone 2.2 s later.
    m.HideCP_Small();
    tw.StepSeconds(2.2f);
    EXPECT_TRUE(Tiles(parent).empty());
}

}  // namespace
}  // namespace game::test
