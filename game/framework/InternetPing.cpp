#include "game/framework/InternetPing.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "game/framework/Constants.h"
#include "game/framework/UtilityClass.h"

namespace game {

namespace {
// An answer to a ping is empty; anything bigger is not the endpoint we asked for.
constexpr size_t kMaxPingBytes = 1024;
}  // namespace

void InternetPing::Check(std::function<void(bool connected)> done, float timeoutSeconds) {
    if (!done) return;
    if (!UtilityClass::IsConnectedToInternet()) return done(false);
    const std::string url = CONSTANTS::PingUrl;
    if (url.empty()) return done(true);
    eng::Http::Get(
        url,
        [done = std::move(done)](const eng::HttpResult& r) {
            // A captive portal answers 200 with its own page; only the empty 204 means the way is open.
            const bool connected = r.status == 204;
            if (!connected) eng::Log::Info("InternetPing: {} answered {} {}", r.url, r.status, r.error);
            done(connected);
        },
        timeoutSeconds, kMaxPingBytes);
}

}  // namespace game
