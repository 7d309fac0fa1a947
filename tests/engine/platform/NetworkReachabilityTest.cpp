/*
 * Decides from lists of network interfaces whether the machine counts as online. The first test
 * feeds hand-built addresses to the deciding function, so the result doesn't depend on the host.
 * The second sets a process-wide override and clears it at the end, so that other code gets the
 * measured state again.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"

using namespace engine;

namespace {

using Addr = NetworkReachability::InterfaceAddress;
using Status = NetworkReachability::Status;

// Copies the bytes from index 0 on without a bounds check, so the list must not be longer than the
// address array. Bytes left out keep whatever a fresh Addr holds.
Addr Make(std::string name, bool up, bool running, bool loopback, Addr::Family family,
          std::initializer_list<unsigned char> bytes) {
    Addr a;
    a.name = std::move(name);
    a.up = up;
    a.running = running;
    a.loopback = loopback;
    a.family = family;
    int i = 0;
    for (unsigned char b : bytes) a.bytes[i++] = b;
    return a;
}

TEST(PlatformNetworkReachability, OnlyARunningNonLoopbackRoutableAddressCounts) {
    const Addr lo4 = Make("lo", true, true, true, Addr::Family::IPv4, {127, 0, 0, 1});
    const Addr lo6 = Make("lo", true, true, true, Addr::Family::IPv6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    const Addr wifi = Make("wlan0", true, true, false, Addr::Family::IPv4, {192, 168, 1, 20});
    // Enabled but not running, as with a pulled cable; the next one is disabled altogether. Both
    // carry ordinary addresses, so the flags alone must rule them out.
    const Addr cableDown = Make("eth0", true, false, false, Addr::Family::IPv4, {10, 0, 0, 5});
    const Addr adminDown = Make("eth1", false, false, false, Addr::Family::IPv4, {10, 0, 0, 6});
    const Addr noAddress = Make("eth2", true, true, false, Addr::Family::Other, {});
    // 169.254.x.x is what a host gives itself when no DHCP server answers; fe80:: below is the
    // IPv6 counterpart. Neither leads beyond the local link.
    const Addr autoIp = Make("eth3", true, true, false, Addr::Family::IPv4, {169, 254, 3, 4});
    const Addr linkLocal6 = Make("eth4", true, true, false, Addr::Family::IPv6, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 1});
    const Addr global6 = Make("eth5", true, true, false, Addr::Family::IPv6, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 1});

    struct Case {
        const char* what;
        std::vector<Addr> addresses;
        Status expected;
    };
    const std::vector<Case> cases{
        {"no interfaces", {}, Status::NotReachable},
        {"loopback only", {lo4, lo6}, Status::NotReachable},
        {"cable unplugged, interface disabled", {lo4, cableDown, adminDown}, Status::NotReachable},
        {"up without an address", {noAddress}, Status::NotReachable},
        {"only self-assigned addresses", {autoIp, linkLocal6}, Status::NotReachable},
        {"wifi", {lo4, cableDown, wifi}, Status::ReachableViaLocalAreaNetwork},
        {"IPv6 only", {lo6, linkLocal6, global6}, Status::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) EXPECT_EQ(NetworkReachability::FromInterfaces(c.addresses), c.expected) << c.what;
}

TEST(PlatformNetworkReachability, AnOverrideWinsUntilCleared) {
    NetworkReachability::SetOverride(Status::NotReachable);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverride(Status::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverride(std::nullopt);
    // The host may be online or not, so the expected value is worked out from its interfaces
    // instead of being fixed.
    EXPECT_EQ(NetworkReachability::Current(), NetworkReachability::FromInterfaces(NetworkReachability::ReadInterfaces()));
}

}  // namespace
