#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/model/ColorGroup.h"
#include "game/model/ModelSettings.h"
#include "game/model/ShieldInfo.h"
#include "game/model/SurfaceCircleAnimationPattern.h"

/// One ring configuration, that is one wave: eight slots, the rotation patterns and the orbiting spikes.
/// Waves are content: loaded once, held by `GameContent`, referred to by address (a level never plays the
/// same wave asset twice in a row) and never written.
struct SurfaceCircleWave {
    using ColorGroup = ::ColorGroup;

    /// The authored name ("easy_07"), for logs.
    std::string m_Name;
    ShieldInfo m_Shield_1;
    ShieldInfo m_Shield_2;
    ShieldInfo m_Shield_3;
    ShieldInfo m_Shield_4;
    ShieldInfo m_Shield_5;
    ShieldInfo m_Shield_6;
    ShieldInfo m_Shield_7;
    ShieldInfo m_Shield_8;
    /// The rotation patterns of the ring; the patterns belong to the content, like the wave.
    std::vector<const SurfaceCircleAnimationPattern*> m_CircleAnimations;
    /// True: the patterns play in list order, cycling; false: each next one is drawn at random.
    bool m_PlayAnimationsInSequence = true;
    /// Factor on every orbiting object's own speed while this wave is played.
    float m_OrbitalSpeedMultiplier = 1.0f;
    /// One spike per entry: its orbital speed, the sign giving the direction.
    std::vector<float> m_OrbitingSpikes;

    /// The eight authored slots, slot 1 at index 0. A new array each call, holding the records themselves.
    /// Play uses the run's records instead (`ShieldRunState::GetShieldData`).
    std::array<const ShieldInfo*, 8> GetShieldData() const;
    std::array<ShieldInfo*, 8> GetShieldData();

    /// The slots (1 to 8, ascending) whose middle the wave's patterns never bring below the launcher, where
    /// bubbles fly straight up: their pieces could never be broken and the wave never completed. Patterns in
    /// sequence are followed for `seconds` of gameplay time at time scale 1; patterns drawn at random count
    /// with every order the draw can make after the first (each order comes up sooner or later), so a draw of
    /// swings that all end where they began does not come round either. A wave without patterns stands with
    /// slot 5 below the launcher.
    std::vector<int> SlotsNeverBelowLauncher(float seconds = ModelSettings::MAX_SECONDS_TO_COME_ROUND) const;
    /// The clockwise turn, in degrees from the ring's starting stance within [0, 360), that stands the middle
    /// of slot `slot` (1 to 8) straight below the ring's centre, where bubbles pass.
    static float TurnBringingSlotBelowLauncher(int slot);
    /// No slot is left out by `SlotsNeverBelowLauncher`.
    bool EverySlotComesRound() const { return SlotsNeverBelowLauncher().empty(); }
};
