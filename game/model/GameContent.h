#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "game/model/GameSettings.h"
#include "game/model/ScoreData.h"
#include "game/model/SlotInfo.h"
#include "game/model/SurfaceCircleAnimationPattern.h"
#include "game/model/SurfaceCircleWave.h"

/// The game's authored content, loaded and checked once before the scene is built, read-only from then on:
/// the settings with the palette and the progression, the score values, the ring's piece looks, the
/// rotation patterns and the waves. Waves and patterns are held here and referred to by address; the
/// progression's pools and the waves point into this object, so it outlives every ring.
///
/// Play keeps its own state beside it (the released blocks are `ShieldRunState`).
class GameContent {
public:
    /// The files it reads below the content folder.
    static constexpr std::array<const char*, 5> FILES = {"settings.json", "palette.json", "patterns.json",
                                                         "waves.json", "progression.json"};

    /// Reads and checks every file of `FILES` through `loader`. Each problem is added to `loader.report()`
    /// as "content/<file>: <key path> <what is wrong>", all of them in one pass (across files too: a palette
    /// too short for the waves, a wave naming an unknown pattern, a progression that could hang its draw).
    /// Returns null when any of them was found; the game must not start then.
    ///
    ///     engine::ContentLoader loader(contentRoot);
    ///     auto content = GameContent::Load(loader);   // --check-content: print loader.report().problems
    static std::unique_ptr<const GameContent> Load(engine::ContentLoader& loader);
    /// `Load` with a loader of its own over `contentRoot`, for a check that needs nothing else: appends the
    /// problems to `problems` and logs the warnings. ("--check-content": `GameContent::Check(root, problems);`)
    static std::unique_ptr<const GameContent> Check(const std::filesystem::path& contentRoot,
                                                    std::vector<std::string>& problems);

    GameContent() = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    const SurfaceCircleWave* FindWave(std::string_view name) const;
    /// The fastest any wave's ring turns, in degrees per second at gameplay time scale 1 (a level's speed
    /// multiplier and the slow-down scale multiply it). For tests that sweep bubbles past the ring.
    float FastestRingDegreesPerSecond() const;
    /// The largest |spike speed| × the wave's orbital multiplier of any wave (the orbit turns this many times
    /// its base rate at gameplay time scale 1).
    float FastestSpikeSpeed() const;
    const SurfaceCircleAnimationPattern* FindPattern(std::string_view name) const;

    GameSettings m_GameSettings;
    ScoreData m_ScoreData;
    /// Piece looks for the ring template.
    SlotInfo m_SlotInfo;
    std::vector<std::unique_ptr<SurfaceCircleAnimationPattern>> m_Patterns;
    std::vector<std::unique_ptr<SurfaceCircleWave>> m_Waves;
};
