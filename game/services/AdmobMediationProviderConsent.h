#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// What one mediation network's adapter is told about consent: the network, its consent values by
/// key as the network's own interface names them, and the line the provider logs.
struct NetworkConsent {
    std::string network;
    std::vector<std::pair<std::string, std::string>> values;
    std::string logLine;
    bool operator==(const NetworkConsent&) const = default;
};

/// The consent for the adapter whose class name contains a network's key, the first matching network
/// winning; none for an adapter of a network without a consent interface here.
std::optional<NetworkConsent> NetworkConsentFor(const std::string& adapterClassName, bool consent,
                                                bool trackingAllowed);

}  // namespace game
