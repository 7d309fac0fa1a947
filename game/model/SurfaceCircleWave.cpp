#include "game/model/SurfaceCircleWave.h"

#include <algorithm>
#include <cmath>
#include <set>

std::array<const ShieldInfo*, 8> SurfaceCircleWave::GetShieldData() const {
    return {&m_Shield_1, &m_Shield_2, &m_Shield_3, &m_Shield_4, &m_Shield_5, &m_Shield_6, &m_Shield_7, &m_Shield_8};
}

std::array<ShieldInfo*, 8> SurfaceCircleWave::GetShieldData() {
    return {&m_Shield_1, &m_Shield_2, &m_Shield_3, &m_Shield_4, &m_Shield_5, &m_Shield_6, &m_Shield_7, &m_Shield_8};
}

namespace {

/// A pattern as the coverage check sees it: the turn it spans and where it leaves the ring, clockwise.
struct Burst {
    float least = 0.0f, most = 0.0f, net = 0.0f, duration = 0.0f;
};


/// Whether the ring, standing `from` degrees clockwise and turning through `burst`, passes `target` (mod 360).
bool Passes(double from, const Burst& burst, double target) {
    constexpr double EPSILON = 1e-3;
    const double low = from + burst.least - EPSILON, high = from + burst.most + EPSILON;
    return target + 360.0 * std::ceil((low - target) / 360.0) <= high;
}

double Wrap(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace

float SurfaceCircleWave::TurnBringingSlotBelowLauncher(int slot) {
    // Slot 1 stands at the top: half a turn brings it down; each later slot stands one spacing further round.
    return static_cast<float>(Wrap(180.0 - ModelSettings::SLOT_SPACING_DEGREES * (slot - 1)));
}

std::vector<int> SurfaceCircleWave::SlotsNeverBelowLauncher(float seconds) const {
    std::vector<Burst> bursts;
    for (const auto* pattern : m_CircleAnimations) {
        if (!pattern) continue;
        Burst b;
        pattern->TurnRange(b.least, b.most);
        b.net = pattern->NetRotation();
        b.duration = pattern->Duration();
        bursts.push_back(b);
    }
    std::array<bool, 8> below{};
    auto sweep = [&](double from, const Burst& burst) {
        for (int i = 0; i < 8; ++i)
            if (!below[static_cast<std::size_t>(i)] && Passes(from, burst, TurnBringingSlotBelowLauncher(i + 1)))
                below[static_cast<std::size_t>(i)] = true;
    };
    auto allBelow = [&] { return std::all_of(below.begin(), below.end(), [](bool b) { return b; }); };

    // Bounds on the walk for patterns that barely move or barely take time.
    constexpr std::size_t MAX_BURSTS = 100000, MAX_STANCES = 36000;
    if (bursts.empty()) {
        sweep(0.0, Burst{});
    } else if (m_PlayAnimationsInSequence) {
        double at = 0.0, time = 0.0;
        for (std::size_t n = 0; n < MAX_BURSTS && time < seconds && !allBelow(); ++n) {
            const Burst& burst = bursts[n % bursts.size()];
            sweep(at, burst);
            at = Wrap(at + burst.net);
            time += burst.duration;
        }
    } else {
        // The first pattern is always the first of the list; from there on any pattern may follow any stance
        // the ring can reach between bursts (kept to a hundredth of a degree).
        std::set<long> seen;
        std::vector<double> open;
        auto reach = [&](double stance) {
            if (seen.insert(std::lround(stance * 100.0) % 36000).second) open.push_back(stance);
        };
        sweep(0.0, bursts[0]);
        reach(Wrap(bursts[0].net));
        while (!open.empty() && !allBelow() && seen.size() < MAX_STANCES) {
            const double from = open.back();
            open.pop_back();
            for (const Burst& burst : bursts) {
                sweep(from, burst);
                reach(Wrap(from + burst.net));
            }
        }
    }
    std::vector<int> never;
    for (int i = 0; i < 8; ++i)
        if (!below[static_cast<std::size_t>(i)]) never.push_back(i + 1);
    return never;
}
