#include "game/model/SurfaceCircleWave.h"

std::array<const ShieldInfo*, 8> SurfaceCircleWave::GetShieldData() const {
    return {&m_Shield_1, &m_Shield_2, &m_Shield_3, &m_Shield_4, &m_Shield_5, &m_Shield_6, &m_Shield_7, &m_Shield_8};
}

std::array<ShieldInfo*, 8> SurfaceCircleWave::GetShieldData() {
    return {&m_Shield_1, &m_Shield_2, &m_Shield_3, &m_Shield_4, &m_Shield_5, &m_Shield_6, &m_Shield_7, &m_Shield_8};
}
