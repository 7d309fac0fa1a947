#pragma once

#include "engine/render/Sprite.h"
#include "game/model/GameSettings.h"

/// How a ring draws its pieces: one per ring, authored in content/settings.json.
struct SlotInfo {
    /// Body of a normal piece.
    engine::Sprite m_NormalImage;
    /// Body of a blocked piece.
    engine::Sprite m_BlockImage;
    /// Colour and icon of a blocked piece.
    GameSettings::ShieldType m_BlockType;
};
