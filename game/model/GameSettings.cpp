/*
 * Hands out a level's palette as a shuffled list of pointers into the settings' own entries, and
 * looks up a colour group in such a list by its number.
 */
#include "game/model/GameSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "game/model/Utils.h"

std::vector<const GameSettings::ShieldType*> GameSettings::ShuffledShieldTypes() const {
    std::vector<const ShieldType*> types;
    types.reserve(m_ShieldTypes.size());
    for (const auto& type : m_ShieldTypes) types.push_back(&type);
    Utils::Randomize(types);
    return types;
}

const GameSettings::ShieldType* GameSettings::EntryFor(const std::vector<const ShieldType*>& levelPalette,
                                                       ColorGroup group) {
    const auto index = static_cast<std::size_t>(group);
    // The size test comes first, so a group past the end or a null entry reaches the logged error.
    if (index < levelPalette.size() && levelPalette[index]) return levelPalette[index];
    engine::Log::Error("The palette has " + std::to_string(levelPalette.size()) + " entries, too few for " +
                       std::string(ColorGroupName(group)));
    return nullptr;
}
