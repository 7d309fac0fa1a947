/*
 * Builds the arena together with the real playing screen and gives the view tests short ways to
 * reach its parts. A test calls BuildGameWithScreen once; the accessors find the screen through
 * the playing state, so they need that state to have created it first. Sounds and popups are
 * recorded by the fixture and can be counted afterwards.
 */
#pragma once

#include <string>

#include "app/gameplay/GameplayScreenTemplate.h"
#include "framework/core/IdentifierHash.h"
#include "game/view/GameplayScreen.h"
#include "tests/game/play/GameplayFixture.h"

namespace viewtest {

/// The gameplay arena with the real playing screen as the playing state's screen.
class GameplayScreenFixture : public playtest::GameplayFixture {
protected:
    void BuildGameWithScreen(int lives = 20) {
        Build([this, lives] {
            m_Playing->m_InitialLives = lives;
            m_Playing->m_Template = app::GameplayScreenTemplate();
            m_Arena = app::BuildArena(scene(), *m_Content);
            // Ids are appended in the order they are played, with repeats kept, so tests can
            // compare counts before and after an action.
            m_Arena.controller->m_OnSoundPlayed = [this](const std::string& id) { m_Sounds.push_back(id); };
        });
        Frames(1);
    }
    TarvelFramework::GameplayScreen& Screen() {
        auto* screen = ScreenOf<TarvelFramework::GameplayScreen>(*m_Playing);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    TarvelFramework::PowerUpController& Bomb() { return *Screen().m_PowerupBomb; }
    TarvelFramework::PowerUpController& SlowDown() { return *Screen().m_PowerupTime; }
    static bool Usable(TarvelFramework::PowerUpController& p) { return p.m_UI->m_Button->interactable(); }
    /// The rewarded ad of `p`'s popup is ready: its ad check has finished.
    static void AdReady(TarvelFramework::PowerUpController& p) { p.m_UI->m_CheckAdsViability->SetEnabled(false); }
    int PopupsShown(const std::string& id) const {
        // Shown popups are stored as hashes, so the id is hashed the same way before counting.
        return static_cast<int>(std::count(m_Popups->shown.begin(), m_Popups->shown.end(), TarvelFramework::IdentifierHash(id)));
    }
};

}  // namespace viewtest
