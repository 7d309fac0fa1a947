/*
 * Answers whether the machine has a usable network address, by reading its interfaces and applying
 * one rule to them. Current() is the way in: a set override wins, otherwise ReadInterfaces() feeds
 * FromInterfaces() and the result is kept in a single process-wide ProbeState until it is
 * REACHABILITY_CACHE_SECONDS old. The rule takes a plain list, so it can be run on made-up
 * addresses without touching the machine.
 */
#include "engine/platform/NetworkReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <chrono>
#include <cstring>

#include "engine/platform/PlatformSettings.h"

namespace engine {

namespace {

struct ProbeState {
    std::optional<NetworkReachability::Status> override;
    NetworkReachability::Status cached = NetworkReachability::Status::NotReachable;
    // So far in the past that the first Current() finds the cache expired and reads the
    // interfaces.
    double cachedAt = -1e9;
};

ProbeState& State() {
    static ProbeState state;
    return state;
}

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsLinkLocal(const NetworkReachability::InterfaceAddress& a) {
    using F = NetworkReachability::InterfaceAddress::Family;
    if (a.family == F::IPv4) return a.bytes[0] == 169 && a.bytes[1] == 254;  // 169.254.0.0/16
    if (a.family == F::IPv6) return a.bytes[0] == 0xfe && (a.bytes[1] & 0xc0) == 0x80;  // fe80::/10
    return false;
}

}  // namespace

// One passing address settles the answer, so order does not matter; an empty list, which is also
// what a failed read gives, means NotReachable.
NetworkReachability::Status NetworkReachability::FromInterfaces(const std::vector<InterfaceAddress>& addresses) {
    for (const auto& a : addresses) {
        if (!a.up || !a.running || a.loopback) continue;
        if (a.family == InterfaceAddress::Family::Other || IsLinkLocal(a)) continue;
        return Status::ReachableViaLocalAreaNetwork;
    }
    return Status::NotReachable;
}

std::vector<NetworkReachability::InterfaceAddress> NetworkReachability::ReadInterfaces() {
    std::vector<InterfaceAddress> out;
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser's online flag is the one it has, shown as one interface.
    if (EM_ASM_INT({ return navigator.onLine ? 1 : 0; })) {
        InterfaceAddress browser;
        browser.name = "browser";
        browser.up = browser.running = true;
        browser.family = InterfaceAddress::Family::IPv4;
        // A first byte other than 169 keeps this made-up address from being taken for link-local
        // and skipped.
        browser.bytes[0] = 192;
        out.push_back(browser);
    }
    return out;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        InterfaceAddress a;
        a.name = i->ifa_name ? i->ifa_name : "";
        a.up = (i->ifa_flags & IFF_UP) != 0;
        a.running = (i->ifa_flags & IFF_RUNNING) != 0;
        a.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null, and other address families can appear too; both stay
        // Family::Other, which FromInterfaces skips.
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET) {
            a.family = InterfaceAddress::Family::IPv4;
            std::memcpy(a.bytes, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, 4);
        } else if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET6) {
            a.family = InterfaceAddress::Family::IPv6;
            std::memcpy(a.bytes, &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr, 16);
        }
        out.push_back(std::move(a));
    }
    freeifaddrs(list);
    return out;
#endif
}

NetworkReachability::Status NetworkReachability::Current() {
    ProbeState& s = State();
    if (s.override) return *s.override;
    double now = NowSeconds();
    // With a limit of one second, a read at 10.0 s still answers at 10.9 s and is repeated at 11.0
    // s. An override returns before this, leaving the cache and its age untouched.
    if (now - s.cachedAt >= PlatformSettings::REACHABILITY_CACHE_SECONDS) {
        s.cached = FromInterfaces(ReadInterfaces());
        s.cachedAt = now;
    }
    return s.cached;
}

void NetworkReachability::SetOverride(std::optional<Status> status) { State().override = status; }

void NetworkReachability::Reset() { State() = ProbeState(); }

}  // namespace engine
