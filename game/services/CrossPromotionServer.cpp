/*
 * Builds the address of a campaign file and decides which image and store addresses may be used. A
 * campaign address comes from GetServerUrl, and ImageUrl then resolves that campaign's image links
 * against it. Refusal is an empty string or false, which callers must check before fetching or
 * opening anything.
 */
#include "game/services/CrossPromotionServer.h"

#include "engine/platform/Http.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {
constexpr const char* TAG = "CrossPromotionServer";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string Host(const std::string& origin) {
    // "scheme://host:port" -> "host"
    size_t from = origin.find("://");
    if (from == std::string::npos) return "";
    from += 3;
    size_t to = origin.rfind(':');
    return to == std::string::npos || to < from ? origin.substr(from) : origin.substr(from, to - from);
}
}  // namespace

std::string CrossPromotionServer::GetServerUrl(Studios studio, Orientaitons orientation) {
    const char* file = nullptr;
    if (studio == Studios::Tamblet && orientation == Orientaitons::Portrait) file = server_tamblet_portrait;
    if (studio == Studios::Tamblet && orientation == Orientaitons::Landscape) file = server_tamblet_landscape;
    if (studio == Studios::Quor && orientation == Orientaitons::Portrait) file = server_quor_portrait;
    if (studio == Studios::Quor && orientation == Orientaitons::Landscape) file = server_quor_landscape;
    if (!file || endpoint.empty()) return "";
    // The path already starts with a slash, so endpoint must not end with one.
    return endpoint + kObjectPath + file;
}

std::string CrossPromotionServer::ImageUrl(const std::string& link, const std::string& campaignUrl) {
    if (link.empty()) return "";
    std::string url = eng::Http::ResolveUrl(campaignUrl, link);
    // Checked after resolving, so a relative link is judged by the address it really leads to.
    std::string origin = eng::Http::Origin(url);
    if (StartsWith(origin, "https://")) return url;
    const std::string campaignOrigin = eng::Http::Origin(campaignUrl);
    // Plain http must match the campaign's whole origin, so another port on the loopback host is
    // refused.
    if (StartsWith(origin, "http://") && origin == campaignOrigin && eng::Http::IsLoopbackHost(Host(origin)))
        return url;
    ZelkCoreLog::LogWarning(TAG, "Refused image address: " + link, true);
    return "";
}

bool CrossPromotionServer::IsOpenableStoreLink(const std::string& url) {
    return StartsWith(url, "https://") || StartsWith(url, "market://") || StartsWith(url, "itms-apps://");
}

}  // namespace game
