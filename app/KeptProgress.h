#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/ICoreGameplayListener.h"

namespace TarvelFramework {
class GameplayScreen;
}

namespace app {

/// Where PLAY starts and what the player holds there. A run starts at a level at its first wave with full
/// lives and the power-ups a run starting there holds: level 1 gives the initial counts (the gameplay's own
/// reset); a later level gives the counts the player kept with the progress, or the initial counts when
/// none were kept (`--level L`, an older save). The counts are kept in the save as the scores
/// "POWERUP_BOMB" and "POWERUP_SLOWDOWN" whenever they change, and reach the file with the next save, as
/// the level does.
///
/// Giving up starts a new run from the first level, as before; the highest level reached stays saved and
/// is where the next start of the game continues.
class KeptProgress : public engine::Component, public TarvelFramework::ICoreGameplayListener {
public:
    static constexpr const char* BOMB_SCORE = "POWERUP_BOMB";
    static constexpr const char* SLOWDOWN_SCORE = "POWERUP_SLOWDOWN";

    /// The level PLAY starts at: `asked` when it is set (above 0), else the highest level reached in the
    /// save (1 for a new player). Call in the creation pass, before home shows its level.
    static int StartLevel(int asked);

    /// Whether the first load of this run gives the kept counts (a continued game) or the initial ones.
    bool m_UseKeptCounts = false;

    void Start() override;
    void LateUpdate() override;

    void LoadLevel(int levelIndex) override;
    void OnRestartGame() override;
    void OnScreenBind(engine::Ref<TarvelFramework::IScreen> screen) override;
    void OnRewardAdsCompleted() override {}
    void OnPauseGame() override {}
    void OnResumeGame() override {}
    void OnNextLevelCallback() override {}
    void OnLifeNumberUpdate(int) override {}

private:
    TarvelFramework::GameplayScreen* Screen() const;
    bool m_FirstLoad = true;
    engine::Ref<TarvelFramework::IScreen> m_Screen;
    int m_SavedBomb = -1, m_SavedSlowDown = -1;
};

}  // namespace app
