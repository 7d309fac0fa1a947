#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/SceneAssembly.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "game/play/GameplayController.h"
#include "tests/support/ProgramScene.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using TarvelFramework::BaseGameManager;
using TarvelFramework::StatesType;

// The program's own scene with the built-in player at the controls, on a fresh data directory: what it
// leaves behind (the analytics log, the save file) is read as an outside program would.
class AutoplayedLevel : public testsupport::ProgramScene {
protected:
    void Build(float skill) {
        app::Options options;
        options.autoplay = skill;
        Assemble(options);
    }

    GameplayController& Controller() { return *m_Assembly->world().arena.controller; }
    std::string Marker() { return TarvelFramework::TestAutomatization::AirtestData::ReadMarker(scene()); }
    static int Lives() {
        auto* playing = dynamic_cast<TarvelFramework::BaseCoreGamePlayStateState*>(Game().CurrentState());
        return playing ? playing->m_CurrentLives : -1;
    }
    // Waves of the level still to break, the current one included.
    int WavesLeft() { return static_cast<int>(Controller().m_Waves.size()); }

    /// Plays frame by frame until `done` holds; false when `seconds` of play pass first.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int f = static_cast<int>(seconds * 60.0f); f > 0; --f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool PlayUntilState(StatesType state, float seconds) {
        return PlayUntil([state] { return State() == state; }, seconds);
    }

    std::string Read(const char* name) const {
        Settle();
        std::ifstream in(dataDir() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Events(const char* name) const {
        std::istringstream log(Read("analytics.jsonl"));
        const std::string key = std::string("\"name\":\"") + name + "\"";
        int n = 0;
        for (std::string line; std::getline(log, line);) n += line.find(key) != std::string::npos;
        return n;
    }
    /// The saved score record of `key` ("LEVEL"), as the save file on disk holds it; null when absent.
    nlohmann::json SavedScore(const char* key) const {
        const auto save = nlohmann::json::parse(Read("GlobalData.save"), nullptr, false);
        if (save.is_discarded()) return nullptr;
        const auto& scores = save["record"]["fields"]["m_Data"]["BaseScoreLoader"]["fields"]["m_SavedScores"];
        for (const auto& record : scores)
            if (record["fields"]["m_HashKey"] == TarvelFramework::IdentifierHash(key)) return record["fields"];
        return nullptr;
    }
};

TEST_F(AutoplayedLevel, ASkilledPlayerWinsTheFirstLevelLooksAtTheResultAndGoesOn) {
    Build(1.0f);
    ASSERT_TRUE(PlayUntilState(StatesType::PLAYING_STATE, 10.0f)) << "consent answered, play pressed";
    EXPECT_EQ(TarvelFramework::Game::CurrentLevel(), 1);
    ASSERT_TRUE(PlayUntilState(StatesType::LEVEL_COMPLETED_STATE, 240.0f)) << Marker();
    Frames(1);  // the marker follows the state at the end of the frame
    EXPECT_EQ(Marker(), "screen:LEVEL_COMPLETED_SCREEN");
    EXPECT_EQ(Events("level_win"), 1);
    const int loads = Events("level_reached");

    // A person takes in the result before pressing on (the rate prompt may come first; it is answered).
    int shownFrames = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (State() == StatesType::LEVEL_COMPLETED_STATE) ++shownFrames;
            return State() == StatesType::PLAYING_STATE;
        },
        30.0f));
    EXPECT_GE(shownFrames, static_cast<int>(app::AutoPlayer::LookSeconds(1.0f) * 60.0f) - 10);
    EXPECT_EQ(TarvelFramework::Game::CurrentLevel(), 2);
    EXPECT_EQ(Events("level_reached"), loads + 1) << Read("analytics.jsonl");
    // Next raises the level and saves it.
    const auto level = SavedScore("LEVEL");
    ASSERT_TRUE(level.is_object()) << Read("GlobalData.save");
    EXPECT_EQ(level["m_Score"], 2);
    EXPECT_EQ(level["m_HighestScore"], 2);
}

TEST_F(AutoplayedLevel, AnUnskilledPlayerContinuesOnceThroughTheAdThenGivesUpAndTheLevelStartsOver) {
    Build(0.0f);
    ASSERT_TRUE(PlayUntilState(StatesType::PLAYING_STATE, 10.0f));
    const int initialLives = Lives();
    const int wavesInLevel = WavesLeft();
    ASSERT_GT(initialLives, 0);
    ASSERT_GT(wavesInLevel, 1);

    // The lives run out and the lost screen offers the way on.
    ASSERT_TRUE(PlayUntilState(StatesType::GAME_LOST_STATE, 300.0f)) << "lives " << Lives();
    const int level = TarvelFramework::Game::CurrentLevel();
    const int wavesLeft = WavesLeft();
    const int loads = Events("level_reached");
    std::vector<app::AutoPlayControl> offered;
    m_Assembly->world().view->Controls(offered);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front().name, "CONTINUE");

    // The player presses it; the rewarded ad runs to its end and the same level goes on where it stood,
    // with the lives a continue grants.
    ASSERT_TRUE(PlayUntilState(StatesType::PLAYING_STATE, 60.0f));
    EXPECT_EQ(Events("ads_KeepPlaying"), 1) << Read("analytics.jsonl");
    EXPECT_EQ(TarvelFramework::Game::CurrentLevel(), level);
    EXPECT_EQ(Events("level_reached"), loads) << "resumed, not loaded again";
    EXPECT_EQ(WavesLeft(), wavesLeft);
    EXPECT_EQ(Lives(), Controller().m_GameSettings->m_ContinueLivesValue);

    // Lost again: no second continue; giving up goes home and the level starts over.
    // (The continued run may have won its level first: what counts is the loads from this loss on.)
    ASSERT_TRUE(PlayUntilState(StatesType::GAME_LOST_STATE, 300.0f));
    const int loadsAtGivingUp = Events("level_reached");
    EXPECT_GE(loadsAtGivingUp, loads);
    ASSERT_TRUE(PlayUntilState(StatesType::HOME_STATE, 30.0f));
    EXPECT_EQ(Events("level_loss"), 1);
    EXPECT_EQ(TarvelFramework::Game::CurrentLevel(), 1);
    ASSERT_TRUE(PlayUntilState(StatesType::PLAYING_STATE, 30.0f)) << "the player presses play again";
    EXPECT_EQ(Events("level_reached"), loadsAtGivingUp + 1);
    EXPECT_EQ(Lives(), initialLives);
    EXPECT_EQ(WavesLeft(), wavesInLevel) << "from the first wave";
    EXPECT_EQ(Events("ads_KeepPlaying"), 1);
}

// A window over the play (a message, an offer of more bombs) is read, answered through its buttons, and the
// player goes back to throwing.
TEST_F(AutoplayedLevel, AWindowOverThePlayIsAnsweredAndPlayGoesOn) {
    Build(1.0f);
    ASSERT_TRUE(PlayUntilState(StatesType::PLAYING_STATE, 10.0f));
    auto front = [] {
        auto* popup = Game().m_BaseUiManager->PopupManager()->NewestVisiblePopup();
        return popup ? popup->ShownPopupID() : std::string();
    };
    const auto& player = *scene().FindObjectOfType<app::AutoPlayer>();
    struct Case {
        const char* popup;
        const char* event;  // what the answer leaves in the analytics log; null for none
    };
    for (const Case& c : {Case{"ADS_LOADING_ERROR", nullptr}, Case{"ADD_BOMB", "ads_Hurricane"}}) {
        SCOPED_TRACE(c.popup);
        RunFor(3.0f);  // the rewarded placement is loaded by now
        TarvelFramework::Game::ShowPopup(c.popup);
        Frames(1);
        ASSERT_EQ(front(), c.popup);
        ASSERT_TRUE(PlayUntil([&] { return front().empty() && !TarvelFramework::BasePopup::AdInFlight(); }, 40.0f));
        EXPECT_EQ(State(), StatesType::PLAYING_STATE);
        if (c.event) {
            EXPECT_EQ(Events(c.event), 1) << "the offer was taken and its ad watched";
        }
        const int throws = player.throwsMade();
        ASSERT_TRUE(PlayUntil([&] { return player.throwsMade() > throws; }, 30.0f)) << "play goes on";
    }
}

// Two program runs on one fresh data directory: the level reached in the first is the second's highest
// level, read back from the save on disk.
class AutoplayedRestart : public ::testing::Test {
protected:
    testsupport::ProgramRun Run(const std::string& args) {
        return testsupport::RunProgram("--headless --summary --data-dir '" + m_Dir.string() + "' " + args);
    }
    testsupport::TempFolder m_Folder;
    const std::filesystem::path m_Dir = m_Folder.path();
};

TEST_F(AutoplayedRestart, TheHighestLevelSurvivesARestart) {
    const auto first = Run("--autoplay=1 --frames 7200 --seed 1");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto played = first.Summary();
    ASSERT_TRUE(played.is_object()) << first.out;
    ASSERT_GE(played["levels_completed"].get<int>(), 1) << played.dump();
    const int highest = played["highest_level"].get<int>();
    ASSERT_GE(highest, 2);

    const auto second = Run("--frames 60");
    ASSERT_EQ(second.status, 0) << second.err;
    const auto again = second.Summary();
    EXPECT_EQ(again["state"], "HOME_STATE");
    EXPECT_EQ(again["marker"], "screen:HOME_SCREEN") << "no consent asked a second time";
    EXPECT_EQ(again["highest_level"], highest);
}

}  // namespace
