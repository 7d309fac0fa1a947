#include "game/model/GameSettings.h"

#include "game/model/Utils.h"

std::vector<const GameSettings::ShieldType*> GameSettings::ShuffledShieldTypes() const {
    std::vector<const ShieldType*> types;
    types.reserve(m_ShieldTypes.size());
    for (const auto& type : m_ShieldTypes) types.push_back(&type);
    Utils::Randomize(types);
    return types;
}
