#pragma once

#include <functional>

namespace game {

/// Whether the internet answers: the platform's reachability first and, when `CONSTANTS::PingUrl` is
/// set, an empty 204 from that address as well, so a network that is up but leads nowhere counts as
/// offline. The answer comes on the game thread: at once without an address, otherwise in a later frame.
struct InternetPing {
    static constexpr float kTimeoutSeconds = 5.f;

    static void Check(std::function<void(bool connected)> done, float timeoutSeconds = kTimeoutSeconds);
};

}  // namespace game
