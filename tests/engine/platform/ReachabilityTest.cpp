/*
 * Feeds hand-written IPv4 and IPv6 routing tables to the route parser and checks which kind of
 * network it reports, then checks that a forced value replaces the live answer. The first test
 * passes both tables and the interface check as arguments, so its result does not depend on the
 * machine's network. The second works on static state and has to clear it before it ends.
 */
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"

namespace eng {
namespace {

const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Only the fields that vary between cases are parameters. Numbers are hex as the kernel prints
// them, with IPv4 masks byte-swapped on little-endian machines: 00FFFFFF is 255.255.255.0. In the
// flags, bit 1 means up and bit 2 means gateway, so 0003 is a live gateway route and 0002 is one
// that is not up.
std::string Route(const std::string& iface, const std::string& dest, const std::string& flags,
                  const std::string& mask) {
    return iface + "\t" + dest + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

// An all-zero destination with prefix length 00 makes this the default route; the last number,
// 00000003, is the flags (up and gateway).
const std::string kV6DefaultWlan =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     wlan0\n";
// The kernel's unreachable default on lo: flagged as a reject route.
const std::string kV6RejectOnLo =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

TEST(ReachabilityTest, Reachability_FollowsTheDefaultRouteAndItsInterface) {
    struct Case {
        const char* name;
        std::string v4, v6;
        // Interfaces that isUp reports as up; a default route through one missing here must not
        // count.
        std::vector<std::string> up;
        NetworkReachability expected;
    } cases[] = {
        {"default via ethernet",
         Route("eth0", "00000000", "0003", "00000000"),
         "",
         {"eth0"},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"default via mobile data",
         Route("wwan0", "00000000", "0003", "00000000"),
         "",
         {"wwan0"},
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"local network wins over mobile data",
         Route("rmnet0", "00000000", "0003", "00000000") + Route("wlan0", "00000000", "0003", "00000000"),
         "",
         {"rmnet0", "wlan0"},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"only a subnet route",
         Route("eth0", "000200C0", "0001", "00FFFFFF"),
         "",
         {"eth0"},
         NetworkReachability::NotReachable},
        {"default route on a downed interface",
         Route("eth0", "00000000", "0003", "00000000"),
         "",
         {},
         NetworkReachability::NotReachable},
        {"default route not up",
         Route("eth0", "00000000", "0002", "00000000"),
         "",
         {"eth0"},
         NetworkReachability::NotReachable},
        {"IPv6 only", "", kV6DefaultWlan, {"wlan0"}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"reject route on loopback", "", kV6RejectOnLo, {"lo"}, NetworkReachability::NotReachable},
        {"no tables at all", "", "", {}, NetworkReachability::NotReachable},
    };
    for (const auto& c : cases) {
        auto isUp = [&](const std::string& name) {
            return std::find(c.up.begin(), c.up.end(), name) != c.up.end();
        };
        // The IPv4 text has its header line even when c.v4 is empty, while the IPv6 table has none
        // and can be entirely empty.
        EXPECT_EQ(Reachability::FromRouteTables(kRouteHeader + c.v4, c.v6, isUp), c.expected) << c.name;
    }
}

TEST(ReachabilityTest, Reachability_OverrideWinsUntilCleared) {
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // The override outlives this test unless cleared. Override() is checked here instead of
    // Current(), whose answer without an override is not fixed by the test.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::Override(), std::nullopt);
}

}  // namespace
}  // namespace eng
