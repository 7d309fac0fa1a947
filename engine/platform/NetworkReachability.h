#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Whether the machine has a network connection, judged from its interfaces: any interface that is up and
/// running, is not the loopback, and has an IPv4 or IPv6 address that is not link-local. It cannot tell
/// whether the internet beyond is reachable (neither can the phone APIs this stands in for).
class NetworkReachability {
public:
    enum class Status { NotReachable, ReachableViaLocalAreaNetwork };

    /// One interface address as the probe sees it.
    struct InterfaceAddress {
        std::string name;
        bool up = false, running = false, loopback = false;
        enum class Family { Other, IPv4, IPv6 } family = Family::Other;
        unsigned char bytes[16] = {};  // the address, network order (4 bytes used for IPv4)
    };

    /// The current state, from an override when one is set, otherwise from the interfaces (read at most once
    /// per PlatformSettings::REACHABILITY_CACHE_SECONDS of real time).
    static Status Current();
    static bool IsReachable() { return Current() != Status::NotReachable; }

    /// Pins the answer (tests, `--offline` style runs); std::nullopt goes back to the interfaces.
    static void SetOverride(std::optional<Status> status);
    /// Back to how a fresh process starts: no override, nothing probed yet.
    static void Reset();

    /// The rule applied to a list of interface addresses.
    static Status FromInterfaces(const std::vector<InterfaceAddress>& addresses);
    /// Reads the machine's interface addresses (empty when they cannot be read).
    static std::vector<InterfaceAddress> ReadInterfaces();
};

}  // namespace engine
