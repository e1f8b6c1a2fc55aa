#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Png.h"
#include "engine/scene/AssetPaths.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/Time.h"
#include "game/services/CampaignDownloader.h"
#include "game/services/CrossPromotionAd.h"
#include "game/services/CrossPromotionPrefs.h"
#include "game/services/CrossPromotionServer.h"
#include "game/services/ZelkCrosspromotionsManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {

/// A loopback campaign server: answers each path with a body and status set by the test, and counts hits.
class CampaignServer {
public:
    CampaignServer() {
        _server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            _hits[req.path]++;
            auto it = _routes.find(req.path);
            if (it == _routes.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/octet-stream");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CampaignServer() {
        _server.stop();
        _thread.join();
    }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(_port); }
    /// The path of a campaign object on the storage endpoint.
    static std::string ObjectPath(const std::string& name) {
        return CrossPromotionServer::kObjectPath + name;
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(_mutex);
        _routes[path] = {status, std::move(body)};
    }
    int Hits(const std::string& path) const {
        std::lock_guard lock(_mutex);
        auto it = _hits.find(path);
        return it == _hits.end() ? 0 : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(_mutex);
        int n = 0;
        for (auto& [p, count] : _hits)
            n += count;
        return n;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::map<std::string, std::pair<int, std::string>> _routes;
    std::map<std::string, int> _hits;
};

/// A small solid PNG.
inline std::string SolidPng(int w, int h, uint8_t r = 200, uint8_t g = 80, uint8_t b = 40) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    auto bytes = eng::png::Encode(w, h, rgba);
    return std::string(bytes.begin(), bytes.end());
}

/// One game member of a campaign's store object.
inline nlohmann::json Game(const std::string& name, const std::string& icon = "",
                           const std::string& promo = "") {
    return {{"title", "Title " + name},
            {"desc", "About " + name},
            {"url", "https://store.example/" + name},
            {"bundleid", "com.test." + name},
            {"icon", icon.empty() ? "icon_" + name + ".png" : icon},
            {"promo1", promo.empty() ? "promo_" + name + ".png" : promo},
            {"promo2", ""}};
}

/// The services test with a campaign server the kit's endpoint points at, the kit's house-ad state
/// reset, a fixed clock and the kit's verbose lines on.
class CrossPromotionTest : public ServicesTest {
protected:
    static constexpr int64_t kNow = 638000000000000000LL;
    static constexpr int64_t kHour = 36000000000LL;

    CrossPromotionTest() {
        CrossPromotionPrefs::Unload();
        CrossPromotionServer::endpoint = server.Origin();
        CampaignDownloader::utcNowTicks = [this] { return now; };
        ZelkCoreLog::SetAnalyticsDebugging(true);
    }
    ~CrossPromotionTest() override {
        tw.StepUntil([] { return !CampaignDownloader::IsWriting(); });
        eng::Http::Shutdown();
        CrossPromotionPrefs::Unload();
        CrossPromotionServer::endpoint.clear();
        CampaignDownloader::utcNowTicks = nullptr;
    }

    /// The landscape file of the shipped settings (Quor, Google Play) served from `store`, with every
    /// game's images.
    std::string ServeCampaign(const nlohmann::json& store, float refreshRate = 24.f) {
        nlohmann::json file = {{"refresh_rate", refreshRate}, {"playstore", store}};
        server.Serve(CampaignServer::ObjectPath(CrossPromotionServer::server_quor_landscape), file.dump());
        for (auto& [key, game] : store.items()) {
            if (!game.is_object()) continue;
            server.Serve(CampaignServer::ObjectPath(game.value("icon", "")), SolidPng(8, 8));
            server.Serve(CampaignServer::ObjectPath(game.value("promo1", "")), SolidPng(32, 18));
        }
        return CrossPromotionServer::GetServerUrl(Studios::Quor, Orientaitons::Landscape);
    }

    /// A three-game campaign: overall game_ad1, category game_ad2, backfill game_ad3.
    static nlohmann::json ThreeGames() {
        return {{"game_ad1", Game("one")},  {"game_ad2", Game("two")},   {"game_ad3", Game("three")},
                {"cp_overall", "game_ad1"}, {"cp_category", "game_ad2"}, {"cp_backfill", "game_ad3"}};
    }

    /// "cpGame" delivered through the analytics stand-in (blank reads as missing) and the manager started.
    ZelkCrosspromotionsManager& StartManager(const std::string& cpGame) {
        eng::sdk::GameAnalyticsSdk::SetRemoteOverride("cpGame", cpGame);
        EXPECT_TRUE(StartAnalytics());
        auto& m = ZelkCrosspromotionsManager::Instance();
        m.InitCrossPromotions();
        return m;
    }

    /// A manager whose campaign is parsed and whose images are ready.
    ZelkCrosspromotionsManager& ReadyManager(const nlohmann::json& store = ThreeGames(),
                                             const std::string& cpGame = "1") {
        ServeCampaign(store);
        auto& m = StartManager(cpGame);
        EXPECT_TRUE(PumpUntil([&] { return m.isCPInitialized; }, 10.0));
        return m;
    }

    int64_t now = kNow;
    CampaignServer server;
};

}  // namespace game::test
