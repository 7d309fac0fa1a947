#pragma once

#include <string>

#include "app/gameplay/GameplayWiring.h"
#include "framework/core/IdentifierHash.h"
#include "game/view/GameplayScreen.h"
#include "game/view/PowerUpUI.h"
#include "tests/game/play/GameplayFixture.h"

namespace viewtest {

/// The gameplay arena with the real playing screen as the playing state's screen.
class GameplayScreenFixture : public playtest::GameplayFixture {
protected:
    void BuildGameWithScreen(int lives = 20) {
        Build([this, lives] {
            m_Playing->m_InitialLives = lives;
            m_Arena = app::BuildArena(scene(), *m_Content);
            m_Playing->m_Template = app::WiredGameplayScreen(m_Arena, m_Kinds);
            m_Arena.sound->m_OnSoundPlayed = [this](const std::string& id) { m_Sounds.push_back(id); };
        });
        Frames(1);
    }
    TarvelFramework::GameplayScreen& Screen() {
        auto* screen = ScreenOf<TarvelFramework::GameplayScreen>(*m_Playing);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    /// The face as the screen draws it.
    FaceView& ScreenFace() { return *Screen().m_FaceView; }
    TarvelFramework::PowerUpController& Bomb() { return *Screen().m_PowerupBomb; }
    TarvelFramework::PowerUpController& SlowDown() { return *Screen().m_PowerupTime; }
    /// The button's view of `p`.
    static TarvelFramework::PowerUpUI& UI(TarvelFramework::PowerUpController& p) {
        return *p.GetComponent<TarvelFramework::PowerUpUI>();
    }
    static bool Usable(TarvelFramework::PowerUpController& p) { return UI(p).m_Button->interactable(); }
    /// The rewarded ad of `p`'s popup is ready: its ad check has finished.
    static void AdReady(TarvelFramework::PowerUpController& p) { UI(p).m_CheckAdsViability->SetEnabled(false); }
    /// The power-ups the screen is built with (the game's table unless a test adds its own rows first).
    std::vector<const PowerUpKind*> m_Kinds = PowerUpTable();
    int PopupsShown(const std::string& id) const {
        return static_cast<int>(std::count(m_Popups->shown.begin(), m_Popups->shown.end(), TarvelFramework::IdentifierHash(id)));
    }
};

}  // namespace viewtest
