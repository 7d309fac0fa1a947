/*
 * Copies a wave's authored slots on the first request, keyed by the wave's address, and afterwards
 * hands out pointers into that same heap array.
 */
#include "game/model/ShieldRunState.h"

std::array<ShieldInfo*, 8> ShieldRunState::GetShieldData(const SurfaceCircleWave& wave) {
    auto& slots = m_Slots[&wave];
    if (!slots) {
        slots = std::make_unique<std::array<ShieldInfo, 8>>();
        auto authored = wave.GetShieldData();
        for (std::size_t i = 0; i < authored.size(); ++i) (*slots)[i] = *authored[i];
    }
    std::array<ShieldInfo*, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = &(*slots)[i];
    return out;
}
