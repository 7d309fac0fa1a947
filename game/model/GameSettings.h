#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "framework/ui/FeedbackDescriptors.h"
#include "game/model/ColorGroup.h"
#include "game/model/LevelProgressionSettings.h"

/// The game's settings: progression, combo feedback, rainbow and power-up values and the colour palette.
/// Held by `GameContent`; pieces, bubbles and the level's palette point at its `m_ShieldTypes`, so it is not
/// copied once play has started.
struct GameSettings {
    /// One palette entry: a colour and the icon shape drawn on pieces and bubbles of that colour, so colours
    /// can be told apart without colour vision.
    struct ShieldType {
        /// The authored name ("orange"), for logs and content messages.
        std::string m_Name;
        engine::Color color = engine::Color::White();
        engine::Sprite icon;
    };

    LevelProgressionSettings m_LevelProgressionSettings;
    /// The combo feedback table handed to the congratulation widget.
    TarvelFramework::FeedbackDescriptors m_FeedbackDescriptors;
    /// A rainbow spawns each time the combo count reaches a positive multiple of this (at least 1).
    int32_t m_RainbowAP = 2;
    /// Seconds a spawned rainbow lives.
    float m_RainbowLifeTimeInSeconds = 40.0f;
    /// The gameplay time scale while the slow-down power-up is active.
    float m_SlowDownPowerupSpeed = 0.2f;
    /// Orbital speed factor of a spawned rainbow.
    float m_RainbowSpeed = 0.5f;
    /// Lives granted by a continue after a rewarded ad.
    int32_t m_ContinueLivesValue = 2;
    /// The palette, indexed through a per-level shuffle by colour-group number: it needs one more entry than
    /// the highest group any wave uses.
    std::vector<ShieldType> m_ShieldTypes;

    /// A level's palette: the entries of `m_ShieldTypes` in a fresh order (`Utils::Randomize`). Entry g is
    /// the look of colour group g; the pointers stay valid as long as these settings.
    std::vector<const ShieldType*> ShuffledShieldTypes() const;
    /// Entry `group` of a level's palette, or null (with an error logged) when the palette is too short for
    /// it, which content validation refuses.
    static const ShieldType* EntryFor(const std::vector<const ShieldType*>& levelPalette, ColorGroup group);
};
