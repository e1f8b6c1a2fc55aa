/*
 * Works out how the machine can reach a network from Linux's own records, without sending
 * anything. Current returns the override when one is set; otherwise it reads both routing tables
 * and hands their text to FromRouteTables with a check of each interface's state. FromRouteTables
 * opens no files itself, so it can be run on made-up tables. It keeps the interfaces that carry a
 * default route, and a local network wins over a carrier one.
 */
#include "engine/platform/Reachability.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace eng {

namespace {

// Bits of the hexadecimal flags column. A default route counts only with the first set and the
// second clear: 0003 passes, 0201 does not.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

// A file that cannot be opened gives an empty string, which leads to no rows, or to an interface
// that counts as down.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::vector<std::string>> Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;)
            row.push_back(w);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// Text without a leading hex digit, or too large a number, gives 0, which lacks kRouteUp, so the
// row is dropped.
unsigned Hex(const std::string& s) {
    try {
        return static_cast<unsigned>(std::stoul(s, nullptr, 16));
    } catch (...) {
        return 0;
    }
}

// Works for any length, so it fits 8-digit IPv4 addresses, 32-digit IPv6 ones and 2-digit prefix
// lengths.
bool AllZero(const std::string& s) {
    return !s.empty() && s.find_first_not_of('0') == std::string::npos;
}

}  // namespace

bool Reachability::IsCarrierInterface(const std::string& name) {
    for (const char* prefix : {"wwan", "wwp", "rmnet", "ppp", "ccmni", "usb"})
        if (name.starts_with(prefix)) return true;
    return false;
}

NetworkReachability Reachability::FromRouteTables(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                                  const std::function<bool(const std::string&)>& isUp) {
    // Default routes by interface: IPv4 "Iface Destination Gateway Flags ... Mask ...",
    // IPv6 "dest destlen src srclen nexthop metric refcnt use flags iface".
    std::vector<std::string> interfaces;
    // The heading row drops out because "Destination" is not all zeros. Both destination and mask
    // must be zero, as in "eth0 00000000 0101A8C0 0003 0 0 100 00000000".
    for (const auto& row : Rows(ipv4Routes))
        if (row.size() >= 8 && AllZero(row[1]) && AllZero(row[7]) && (Hex(row[3]) & kRouteUp) &&
            !(Hex(row[3]) & kRouteReject))
            interfaces.push_back(row[0]);
    for (const auto& row : Rows(ipv6Routes))
        if (row.size() >= 10 && AllZero(row[0]) && AllZero(row[1]) && (Hex(row[8]) & kRouteUp) &&
            !(Hex(row[8]) & kRouteReject))
            interfaces.push_back(row[9]);
    bool carrier = false;
    for (const auto& name : interfaces) {
        if (name == "lo" || !isUp(name)) continue;
        // One local interface settles the answer, while a carrier is only remembered, since a
        // later row may still be local: wwan0 followed by eth0 gives local.
        if (!IsCarrierInterface(name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::Current() {
    if (s_override) return *s_override;
    auto isUp = [](const std::string& name) {
        std::string state = ReadAll("/sys/class/net/" + name + "/operstate");
        // Tunnels and some virtual devices never report "up", only "unknown".
        return state.starts_with("up") || state.starts_with("unknown");
    };
    return FromRouteTables(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"), isUp);
}

std::string ToString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "NotReachable";
}

}  // namespace eng
