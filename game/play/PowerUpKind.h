#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"

class GameplayController;

/// The names of the game's power-ups (the rows of PowerUpTable()).
struct PowerUpNames {
    static constexpr const char* bomb = "bomb";
    static constexpr const char* slowdown = "slowdown";
};

/// One kind of power-up, as data: a row of the power-up table (PowerUpTable.h). The gameplay runs every
/// kind the same way: a press with items starts the kind's use when it can start (a wave is up and the
/// kind says so), the next throw ends it, a level's end ends it quietly. A new kind is a row, the content
/// entries its keys name, and the button the screen builds from the row.
struct PowerUpKind {
    /// Names the kind ("bomb", "slowdown") for the run's figures, the screen's effect and tools.
    std::string m_Name;

    // Content keys.
    /// The analytics event posted on each use ("use_bomb").
    std::string m_AnalyticsKey;
    /// The popup that offers a recharge for a rewarded ad ("ADD_BOMB"; a record of content/popups.json).
    std::string m_PopupID;
    /// The ad placement that offer shows ("Hurricane"); the button shows a loading sign until it is ready.
    std::string m_AdID;
    /// Sounds of content/sounds.json: played when a use starts (may be empty), looped while it lasts (may be
    /// empty), and played when the throw ends it (may be empty).
    std::string m_StartSound;
    std::string m_LoopSound;
    std::string m_EndSound;
    /// The loop stops when the use ends; otherwise what the use made stops it (a bomb's loop lasts as
    /// long as its bubble flies).
    bool m_LoopEndsWithUse = true;

    // What a use does.
    /// Whether a use can start now, told whether an earlier use is still in effect; without one, when none
    /// is. A press that cannot start spends nothing.
    std::function<bool(const GameplayController&, bool inEffect)> m_CanStart;
    /// What a use starts.
    std::function<void(GameplayController&)> m_Start;
    /// What the throw after a use ends (the gameplay time scale goes back at every throw anyway); may be empty.
    std::function<void(GameplayController&)> m_EndAtThrow;

    // Its button.
    struct Button {
        /// The button object's name on the gameplay screen ("BombPowerUp").
        std::string m_Name;
        engine::Sprite m_Icon;
        /// Design pixels from the middle of the launcher row: the buttons sit at its two ends.
        float m_X = 0.0f;
    } m_Button;

    bool CanStart(const GameplayController& gameplay, bool inEffect) const {
        return m_CanStart ? m_CanStart(gameplay, inEffect) : !inEffect;
    }
};
