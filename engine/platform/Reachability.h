#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// How the machine can reach the internet; the numbers are logged.
enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

/// Reachability read from the routing tables and interface states; sends no traffic.
class Reachability {
public:
    /// The override if one is set, else what the routing tables say now.
    static NetworkReachability Current();
    /// `--offline` / `--online` (and tests): a fixed answer; nullopt goes back to the tables.
    static void SetOverride(std::optional<NetworkReachability> value) { s_override = value; }
    static std::optional<NetworkReachability> Override() { return s_override; }

    /// Decides from the text of /proc/net/route and /proc/net/ipv6_route, asking `isUp` about interfaces.
    static NetworkReachability FromRouteTables(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                               const std::function<bool(const std::string&)>& isUp);
    /// Mobile-data interfaces (wwan, rmnet, ppp, ...) count as carrier; everything else as local network.
    static bool IsCarrierInterface(const std::string& name);

private:
    static inline std::optional<NetworkReachability> s_override;
};

std::string ToString(NetworkReachability r);

}  // namespace eng
