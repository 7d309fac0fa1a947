#pragma once

#include <string>
#include <vector>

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
/// none were kept (`--level L`, an older save). Each power-up of the table (PowerUpTable.h) keeps its count
/// in the save as the score "POWERUP_" and its name in capitals ("POWERUP_BOMB", "POWERUP_SLOWDOWN")
/// whenever it changes, and it reaches the file with the next save, as the level does.
///
/// Giving up starts a new run from the first level, as before; the highest level reached stays saved and
/// is where the next start of the game continues.
class KeptProgress : public engine::Component, public TarvelFramework::ICoreGameplayListener {
public:
    /// The score that keeps the count of the power-up named `name` ("bomb" gives "POWERUP_BOMB").
    static std::string ScoreKey(const std::string& name);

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
    /// The bound screen when it is the gameplay's (the cast is made once, when it is bound).
    engine::Ref<TarvelFramework::GameplayScreen> m_Screen;
    /// The count last written for each power-up of the screen, in the table's order; -1 before the first.
    std::vector<int> m_Saved;
};

}  // namespace app
