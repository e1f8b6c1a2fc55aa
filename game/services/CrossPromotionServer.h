#pragma once

#include <cstddef>
#include <string>

#include "game/services/ZelkEnums.h"

namespace game {

/// Where campaign files and their images come from, and which addresses may be fetched at all.
class CrossPromotionServer {
public:
    static constexpr const char* kObjectPath = "/storage/v1/object/public/ZELK_CP_v1/";
    static constexpr const char* server_tamblet_portrait = "cp_tamblet_portrait_ads.json";
    static constexpr const char* server_tamblet_landscape = "cp_tamblet_landscape_ads.json";
    static constexpr const char* server_quor_portrait = "cp_quor_portrait_ads.json";
    static constexpr const char* server_quor_landscape = "cp_quor_landscape_ads.json";

    /// Limits on what a campaign may make the game download and decode.
    static constexpr size_t kMaxCampaignBytes = 256 * 1024;
    static constexpr size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr int kMaxImageSide = 2048;

    /// The campaign storage endpoint ("https://host" or a loopback "http://127.0.0.1:port"); the
    /// app points it at its own local campaign server. Empty: no address, every download fails.
    static inline std::string endpoint;

    /// The campaign file's address; "" for a studio or orientation without a file, or no endpoint.
    static std::string GetServerUrl(Studios studio, Orientaitons orientation);
    /// An image link of a campaign resolved against the campaign's address, or "" (logged) when it may
    /// not be fetched: only https, or the loopback campaign server itself.
    static std::string ImageUrl(const std::string& link, const std::string& campaignUrl);
    /// Store pages open only over https or the stores' own schemes.
    static bool IsOpenableStoreLink(const std::string& url);
};

}  // namespace game
