/*
 * Runs the cross-promotion campaign through its whole path against a local test server: download
 * into a cache file, freshness check, parsing, image loading, then the choice of a game and its
 * store link. Fetch and Parse turn the callback calls into blocking ones by pumping until the
 * callback fires. Parse reads the file that Fetch leaves behind, so a test needs a successful
 * Fetch first. Tests steer time through now and replies through server.Serve, and they share the
 * refresh rate and download time with the tested code through the stored preferences.
 */
#include <filesystem>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "game/services/CampaignDownloader.h"
#include "game/services/CampaignParser.h"
#include "tests/game/services/CrossPromotionTestSupport.h"

namespace game::test {
namespace {

class Campaign : public CrossPromotionTest {
protected:
    /// A host for the kit's routines.
    eng::Behaviour* Host() {
        // Created at first use and then reused, so repeated fetches and parses in one test run on
        // the same object.
        if (!_host) _host = tw.world().CreateObject("Host")->AddComponent<eng::Behaviour>();
        return _host;
    }
    struct Outcome {
        bool done = false, ok = false;
    };
    // Blocks for up to 15 s. If the callback never comes, ok stays false, so a timeout looks like
    // a failed download to a caller that checks only ok.
    Outcome Fetch(const std::string& url) {
        // Shared with the callback, which may still fire after the wait has timed out and this
        // function has returned; a plain local would be gone by then.
        auto out = std::make_shared<Outcome>();
        CampaignDownloader downloader;
        downloader.FetchCampaignsFromServer(
            url,
            [out](bool ok, std::string) {
                out->done = true;
                out->ok = ok;
            },
            Host());
        PumpUntil([out] { return out->done; }, 15.0);
        return *out;
    }
    struct Parsed {
        bool done = false, ok = false;
        std::shared_ptr<CPCampaignInfo> campaign;
    };
    // Reads the cache file with fixed studio, store and orientation, so what is served must suit
    // Quor, Google Play and landscape. On a timeout ok is false and campaign is null, the same as
    // on a failure.
    Parsed Parse() {
        auto out = std::make_shared<Parsed>();
        CampaignParser parser;
        parser.GetCampaignsData(
            Studios::Quor, PublishingStores::GooglePlayStore, Orientaitons::Landscape,
            CampaignDownloader::kFileName,
            [out](bool ok, std::shared_ptr<CPCampaignInfo> c) {
                out->done = true;
                out->ok = ok;
                out->campaign = std::move(c);
            },
            Host());
        PumpUntil([out] { return out->done; }, 15.0);
        return *out;
    }
    // Takes raw text rather than a time, so a test can also store something that does not decode.
    void StoreDownloadTime(const std::string& text) {
        ZelkCorePrefs::Instance().SetValue("cp_campaign_downloadtime", text);
    }
    std::string DownloadTime() { return ZelkCorePrefs::Instance().GetValue("cp_campaign_downloadtime", ""); }

private:
    eng::Behaviour* _host = nullptr;
};

TEST_F(Campaign, CachedFileIsFreshWithinTheRefreshRate) {
    struct Case {
        const char* what;
        float rateHours;
        // When empty, storedText is stored as it stands instead of an encoded time.
        std::optional<float> downloadedHoursAgo;
        std::string storedText;
        bool fresh;
    };
    const Case cases[] = {
        {"23 h of 24", 24.f, 23.f, "", true},
        {"25 h of 24", 24.f, 25.f, "", false},
        {"1 h of a half-hour rate", 0.5f, 1.f, "", false},
        {"nothing stored", 24.f, std::nullopt, "", false},
        {"not a number", 24.f, std::nullopt, "yesterday", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZelkCorePrefs::Instance().SetValue("cp_ref_rate", c.rateHours);
        // The cast keeps the subtraction in integers; in floating point the low digits of a tick
        // count would be rounded away.
        StoreDownloadTime(c.downloadedHoursAgo
                              ? CampaignDownloader::EncodeDownloadTime(
                                    now - static_cast<int64_t>(*c.downloadedHoursAgo * kHour))
                              : c.storedText);
        EXPECT_EQ(CampaignDownloader::ValidateExistingFile(), c.fresh);
    }
    // The stored form is negative: the ticks with the top bit set.
    EXPECT_EQ(CampaignDownloader::EncodeDownloadTime(kNow).front(), '-');
    EXPECT_EQ(CampaignDownloader::DecodeDownloadTime(CampaignDownloader::EncodeDownloadTime(kNow)), kNow);
}

TEST_F(Campaign, FreshCacheIsUsedWithoutARequestAndAStaleOneIsFetchedAgain) {
    const std::string url = ServeCampaign(ThreeGames());
    ASSERT_TRUE(Fetch(url).ok);
    const std::string path = CampaignServer::ObjectPath(CrossPromotionServer::server_quor_landscape);
    // The hit count tells a download from a cache hit, since Fetch reports success for both.
    EXPECT_EQ(server.Hits(path), 1);
    EXPECT_TRUE(eng::Files::Exists(CampaignDownloader::kFileName));
    EXPECT_EQ(CampaignDownloader::DecodeDownloadTime(DownloadTime()), now);

    // Still inside the limit, so the count stays at 1.
    now += 23 * kHour;
    ASSERT_TRUE(Fetch(url).ok);
    EXPECT_EQ(server.Hits(path), 1);

    // Now 25 h after the download. The second request also proves that using the cache at 23 h did
    // not renew the stored time, or only 2 h would seem to have passed.
    now += 2 * kHour;
    ASSERT_TRUE(Fetch(url).ok);
    EXPECT_EQ(server.Hits(path), 2);
}

TEST_F(Campaign, FailedDownloadsAndWritesKeepTheOldFileAndTime) {
    const std::string path = CampaignServer::ObjectPath(CrossPromotionServer::server_quor_landscape);
    const std::string url = CrossPromotionServer::GetServerUrl(Studios::Quor, Orientaitons::Landscape);
    ASSERT_TRUE(eng::Files::WriteAtomic(CampaignDownloader::kFileName, "old campaign"));
    // At 30 h the cache is stale, so each Fetch below has to try the server. A fresh time would
    // let it succeed from the cache and the failures would never be reached.
    const std::string oldTime = CampaignDownloader::EncodeDownloadTime(now - 30 * kHour);
    StoreDownloadTime(oldTime);

    server.Serve(path, "gone", 404);
    EXPECT_FALSE(Fetch(url).ok);
    EXPECT_TRUE(tw.log().Saw("HTTP Error: "));
    // One byte over the limit, the smallest body that must be turned down.
    server.Serve(path, std::string(CrossPromotionServer::kMaxCampaignBytes + 1, 'x'));
    EXPECT_FALSE(Fetch(url).ok);
    EXPECT_FALSE(Fetch("").ok);
    EXPECT_EQ(eng::Files::Read(CampaignDownloader::kFileName), "old campaign");
    EXPECT_EQ(DownloadTime(), oldTime);

    // The cache cannot be written (a folder stands where it goes): a failure, not a success.
    ASSERT_TRUE(eng::Files::Delete(CampaignDownloader::kFileName));
    // The old file has to be deleted first, because a directory cannot be created under a name
    // already in use. The small body served next is acceptable, which leaves the write as the step
    // that fails.
    std::filesystem::create_directory(tw.dataDir() / CampaignDownloader::kFileName);
    server.Serve(path, "{}");
    EXPECT_FALSE(Fetch(url).ok);
    EXPECT_TRUE(tw.log().Saw("Task failed or canceled!"));
    // Keeping the old time matters: a new one would make the missing file count as fresh.
    EXPECT_EQ(DownloadTime(), oldTime);
}

TEST_F(Campaign, TheBodyIsNotLoggedWhole) {
    const std::string url = ServeCampaign({{"game_ad1", Game("secretive")}});
    ASSERT_TRUE(Fetch(url).ok);
    EXPECT_TRUE(tw.log().Saw("Received: "));
    EXPECT_FALSE(tw.log().Saw("About secretive"));
}

TEST_F(Campaign, ParserReadsEveryGameAndItsRoles) {
    // A static, so it outlives this test and is set again at the end.
    CrossPromotionAdGeneric::currentAppIdentifier = "com.test.self";
    struct Case {
        // A null overall or category means that no game is expected in that role. backfill is
        // compared without a null check, so every row must name a bundle there.
        const char* what;
        nlohmann::json store;
        std::string bundles;
        const char* overall;
        const char* category;
        const char* backfill;
    };
    nlohmann::json self = Game("self");
    nlohmann::json noIcon = Game("noicon");
    noIcon.erase("icon");
    nlohmann::json badId = Game("bad");
    // Begins like a proper bundle id but goes on with spaces, a colon and a semicolon, so a check
    // of the start alone would let it through.
    badId["bundleid"] = "com.test.bad : True ; x";
    // The expected text is the kept bundle ids joined without a separator, in game order. With no
    // usable backfill role the last kept game is taken: d of four, but a when game_ad2 is the app
    // itself. In that row cp_overall names the dropped game, so the overall role stays empty.
    const Case cases[] = {
        {"four games and the roles",
         {{"game_ad1", Game("a")},
          {"game_ad2", Game("b")},
          {"game_ad3", Game("c")},
          {"game_ad4", Game("d")},
          {"cp_overall", "game_ad1"},
          {"cp_category", "game_ad3"},
          {"cp_backfill", "game_ad4"}},
         "com.test.acom.test.bcom.test.ccom.test.d",
         "com.test.a",
         "com.test.c",
         "com.test.d"},
        {"four games, no roles",
         {{"game_ad1", Game("a")}, {"game_ad2", Game("b")}, {"game_ad3", Game("c")}, {"game_ad4", Game("d")}},
         "com.test.acom.test.bcom.test.ccom.test.d",
         nullptr,
         nullptr,
         "com.test.d"},
        {"own bundle left out",
         {{"game_ad1", Game("a")}, {"game_ad2", self}, {"cp_overall", "game_ad2"}},
         "com.test.a",
         nullptr,
         nullptr,
         "com.test.a"},
        {"a bundle id that is no bundle id left out",
         {{"game_ad1", badId}, {"game_ad2", Game("b")}},
         "com.test.b",
         nullptr,
         nullptr,
         "com.test.b"},
        {"roles naming no game",
         {{"game_ad1", Game("a")},
          {"game_ad2", Game("b")},
          {"cp_overall", "game_ad7"},
          {"cp_category", "x"},
          {"cp_backfill", "game_ad9"}},
         "com.test.acom.test.b",
         nullptr,
         nullptr,
         "com.test.b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Besides returning the campaign, this stores the refresh rate. Here it is given as the
        // text "12" and must be read back as the number 12 after the loop.
        auto campaign = CampaignParser::ExtractCampaignData(
            nlohmann::json{{"refresh_rate", "12"}, {"playstore", c.store}}.dump(),
            PublishingStores::GooglePlayStore, "https://cp.example/x.json");
        ASSERT_TRUE(campaign);
        EXPECT_EQ(campaign->ToString(), c.bundles);
        auto bundle = [](CrossPromotionAdGeneric* ad) { return ad ? ad->BundleId() : std::string("none"); };
        EXPECT_EQ(bundle(campaign->GetOverallCP()), c.overall ? c.overall : "none");
        EXPECT_EQ(bundle(campaign->GetCategoryCP()), c.category ? c.category : "none");
        EXPECT_EQ(bundle(campaign->GetBackfillCP(false)), c.backfill);
    }
    EXPECT_EQ(ZelkCorePrefs::Instance().GetValue("cp_ref_rate", 24.f), 12.f);

    // Missing members read as empty text; a game with no icon address is kept until its images are due.
    auto campaign = CampaignParser::ExtractCampaignData(
        nlohmann::json{{"refresh_rate", 1}, {"playstore", {{"game_ad1", noIcon}}}}.dump(),
        PublishingStores::GooglePlayStore, "");
    ASSERT_TRUE(campaign);
    // A count of 1 shows that the missing icon did not drop the game at this stage.
    ASSERT_EQ(campaign->cp_game_ads.size(), 1u);
    EXPECT_EQ(campaign->cp_game_ads[0]->Icon_link, "");
    CrossPromotionAdGeneric::currentAppIdentifier = "com.quor.homeday";
}

TEST_F(Campaign, BackfillSkipsClickedGamesAndFullScreenOnesShownTheirMaximum) {
    auto campaign = CampaignParser::ExtractCampaignData(
        nlohmann::json{{"refresh_rate", 1}, {"playstore", {{"game_ad1", Game("a")}, {"game_ad2", Game("b")}}}}
            .dump(),
        PublishingStores::GooglePlayStore, "");
    ASSERT_TRUE(campaign);
    auto& b = *campaign->cp_game_ads[1];
    // Three showings bring b to its maximum.
    for (int i = 0; i < 3; ++i)
        b.SetShowStatus();
    // With false, b is passed over and a is returned; with true the maximum does not count and b,
    // the last game, is chosen.
    EXPECT_EQ(campaign->GetAnyCPAd(false)->BundleId(), "com.test.a");
    EXPECT_EQ(campaign->GetAnyCPAd(true)->BundleId(), "com.test.b");
    campaign->cp_game_ads[0]->SetClickedStatus(true);
    // a is now clicked and b is at its maximum, so no game is left and the result is null.
    EXPECT_EQ(campaign->GetAnyCPAd(false), nullptr);
}

TEST_F(Campaign, ACampaignIsReadyOnlyWhenEveryGameHasItsImages) {
    ServeCampaign(ThreeGames());
    ASSERT_TRUE(Fetch(CrossPromotionServer::GetServerUrl(Studios::Quor, Orientaitons::Landscape)).ok);
    Parsed ready = Parse();
    ASSERT_TRUE(ready.ok);
    ASSERT_EQ(ready.campaign->cp_game_ads.size(), 3u);
    for (auto& ad : ready.campaign->cp_game_ads) {
        ASSERT_TRUE(ad->IconTexture());
        // Icon and promo images differ in width, 8 against 32, so swapped textures would be
        // noticed.
        EXPECT_EQ(ad->IconTexture()->width(), 8);
        EXPECT_EQ(ad->Promo1Texture()->width(), 32);
    }
    // A second run restores every image from the cache store: no image request at all.
    const int hits = server.TotalHits();
    CrossPromotionPrefs::Unload();
    ASSERT_TRUE(Parse().ok);
    EXPECT_EQ(server.TotalHits(), hits);

    // One icon that cannot be had sinks the whole campaign.
    CrossPromotionPrefs::DeleteAll();
    // The stored images had to go first: a restored icon would never be requested, and this 404
    // would go unseen.
    server.Serve(CampaignServer::ObjectPath("icon_two.png"), "", 404);
    Parsed broken = Parse();
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.campaign, nullptr);
}

TEST_F(Campaign, HostileCampaignIsRefusedPieceByPiece) {
    // Images: only https or this loopback campaign server; a size limit; the size read before decoding.
    std::string hugeHeader = SolidPng(1, 1);
    // IHDR width and height at bytes 16..23: claim 30000 x 30000 without the pixels.
    for (int i : {16, 20}) {
        // PNG stores these sizes as four bytes, highest first: 0x75 is 117, and 117 * 256 + 0x30
        // (48) = 30000.
        hugeHeader[i] = 0;
        hugeHeader[i + 1] = 0;
        hugeHeader[i + 2] = static_cast<char>(0x75);
        hugeHeader[i + 3] = static_cast<char>(0x30);
    }
    // The first four and the last have addresses that must be refused outright, including loopback
    // on another port. huge and heavy have acceptable addresses and must fail on what the server
    // sends.
    nlohmann::json store = {
        {"game_ad1", Game("file", "file:///etc/passwd")},
        {"game_ad2", Game("ftp", "ftp://cp.example/icon.png")},
        {"game_ad3", Game("plain", "http://cp.example/icon.png")},
        {"game_ad4", Game("otherport", "http://127.0.0.1:1/icon.png")},
        {"game_ad5", Game("huge", "huge.png")},
        {"game_ad6", Game("heavy", "heavy.png")},
        {"game_ad7", Game("script", "javascript:alert(1)")},
    };
    store["game_ad7"]["url"] = "javascript:alert(1)";
    ServeCampaign(store);
    server.Serve(CampaignServer::ObjectPath("huge.png"), hugeHeader);
    server.Serve(CampaignServer::ObjectPath("heavy.png"),
                 std::string(CrossPromotionServer::kMaxImageBytes + 1, 'x'));
    // The download itself succeeds, since the campaign text is well formed; the refusals come when
    // Parse asks for the images.
    ASSERT_TRUE(Fetch(CrossPromotionServer::GetServerUrl(Studios::Quor, Orientaitons::Landscape)).ok);
    Parsed parsed = Parse();
    EXPECT_FALSE(parsed.ok);
    for (const char* refused :
         {"file:///etc/passwd", "ftp://cp.example/icon.png", "http://cp.example/icon.png",
          "http://127.0.0.1:1/icon.png", "javascript:alert(1)"})
        EXPECT_TRUE(tw.log().Saw(std::string("Refused image address: ") + refused)) << refused;
    EXPECT_TRUE(tw.log().Saw("is larger than 2048 pixels a side"));
    EXPECT_TRUE(tw.log().Saw("body longer than"));

    // A store page that is neither https nor a store scheme is never opened.
    eng::Device::Reset();
    // Built straight from the JSON, because the failed parse gave no campaign to take the game
    // from.
    CrossPromotionAd script(store["game_ad7"].dump(), "game_ad7");
    script.OpenStorePage();
    EXPECT_TRUE(eng::Device::openedUrls().empty());
    EXPECT_TRUE(tw.log().Saw("Refused store link: javascript:alert(1)"));

    // A truncated file, and files that are not campaigns, give nothing.
    const std::string whole = nlohmann::json{{"refresh_rate", 24}, {"playstore", ThreeGames()}}.dump();
    // In order: a file cut in half, no text, an array, no refresh rate, a rate that is not a
    // number, a section for another store only, and a section that is text instead of an object.
    for (const std::string& text :
         {whole.substr(0, whole.size() / 2), std::string(""), std::string("[1,2]"),
          std::string(R"({"playstore":{}})"), std::string(R"({"refresh_rate":"soon","playstore":{}})"),
          std::string(R"({"refresh_rate":1,"appstore":{}})"),
          std::string(R"({"refresh_rate":1,"playstore":"game_ad1"})")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CampaignParser::ExtractCampaignData(text, PublishingStores::GooglePlayStore, ""), nullptr);
    }
    // A rate past a float's range would keep the cached file fresh for ever: refused, the stored one kept.
    for (const char* text :
         {R"({"refresh_rate":1e39,"playstore":{}})", R"({"refresh_rate":"1e39","playstore":{}})"}) {
        SCOPED_TRACE(text);
        // A known rate is stored before each attempt, so an overwrite by the refused value would
        // show. 1e39 fits a double but not a float, whose largest value is about 3.4e38.
        ZelkCorePrefs::Instance().SetValue("cp_ref_rate", 24.f);
        EXPECT_EQ(CampaignParser::ExtractCampaignData(text, PublishingStores::GooglePlayStore, ""), nullptr);
        // The default here is 0, not 24, so a rate that had been erased could not pass for one
        // that was kept.
        EXPECT_EQ(ZelkCorePrefs::Instance().GetValue("cp_ref_rate", 0.f), 24.f);
    }
    EXPECT_TRUE(tw.log().Saw("refresh_rate missing or not a finite number: 1e+39"));
}

TEST_F(Campaign, TheStoreLinkCarriesAnEncodedReferrer) {
    // The second argument ends up as the campaign name in the link, followed by CP.
    CrossPromotionAd ad(Game("a").dump(), "game_ad2");
    // Only the referrer's value is encoded: its inner = and & become %3D and %26, while the &
    // before referrer stays plain and still separates it from the rest of the address.
    EXPECT_EQ(ad.StoreLink(),
              "https://store.example/a&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_"
              "campaign%3Dgame_ad2CP");
    // Characters with a meaning in an address: unencoded, the & would end the referrer early and
    // the # would cut off the rest. They must come out as %26 and %23, with the space as %20.
    ad.cpType = "x&y=z #";
    EXPECT_EQ(ad.StoreLink(),
              "https://store.example/a&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_"
              "campaign%3Dx%26y%3Dz%20%23CP");
}

}  // namespace
}  // namespace game::test
