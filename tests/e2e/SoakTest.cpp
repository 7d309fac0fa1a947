// A long run of the whole game under a restless player: the built-in player at a skill drawn anew for each
// level, with random taps anywhere, back presses, focus lost and regained, and the settings window opened
// now and then. Every frame the game must hold together.
//
// In CI it plays a reduced number of levels; the full soak is
//     RINGSHOT_SOAK_LEVELS=200 build/tests_e2e --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "framework/core/BaseCoreGamePlayStateState.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/core/Pool.h"
#include "framework/core/ScoreIds.h"
#include "framework/ui/BaseUIManager.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayController.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ShieldController.h"
#include "tests/support/ProgramScene.h"

namespace {

using TarvelFramework::StatesType;

// Unset, non-numeric, zero and negative values all fall back to 12, since atoi gives 0 for text it
// cannot read.
int SoakLevels() {
    const char* levels = std::getenv("RINGSHOT_SOAK_LEVELS");
    return levels && std::atoi(levels) > 0 ? std::atoi(levels) : 12;
}

class Soak : public testsupport::ProgramScene {
protected:
    /// Everything that must hold in every frame; the first fault found, or empty.
    std::string Fault() {
        // The checks run in a fixed order and stop at the first that fails, so a frame with
        // several faults names just one of them.
        std::vector<ShieldController*> rings;
        scene().FindObjectsOfType(rings);
        if (rings.size() > 1) return std::to_string(rings.size()) + " rings at once";

        for (const ProjectileLauncher* launcher : Launchers()) {
            const auto& queue = launcher->m_ProjectileSequence;
            if (queue.size() > launcher->m_ProjectileQueueLoaders.size())
                return "a queue of " + std::to_string(queue.size()) + " bubbles for " +
                       std::to_string(launcher->m_ProjectileQueueLoaders.size()) + " places";
            // The set is new for each launcher, so a repeat is looked for within one queue and not
            // between launchers. The test for a destroyed bubble comes first, because two dead
            // entries would otherwise be taken for a repeat.
            std::set<const Projectile*> seen;
            for (const auto& bubble : queue) {
                if (!bubble) return "a destroyed bubble in the queue";
                if (!seen.insert(bubble.Get()).second) return "a bubble twice in the queue";
            }
        }

        const std::size_t objects = scene().ObjectCount();
        // The ceiling stays the same for the whole run, so objects left behind by each level add
        // up until they pass it. It starts at 0 and must be set before the first call, or any
        // scene with objects in it would be a fault.
        if (objects > m_MaxObjects) return std::to_string(objects) + " objects, more than " + std::to_string(m_MaxObjects);
        std::vector<TarvelFramework::Pool*> pools;
        scene().FindObjectsOfType(pools, true);
        for (const auto* pool : pools)
            if (pool->m_PoolObjects.size() > 64) return "a pool grew to " + std::to_string(pool->m_PoolObjects.size());

        // Lives are checked only while a gameplay state is current; in other states the cast gives
        // null. Up to three above the initial number are allowed: with 5 to begin with, 0 to 8
        // pass.
        if (auto* playing = dynamic_cast<TarvelFramework::BaseCoreGamePlayStateState*>(Game().CurrentState()))
            if (playing->m_CurrentLives < 0 || playing->m_CurrentLives > playing->m_InitialLives + 3)
                return "lives at " + std::to_string(playing->m_CurrentLives);
        // The best score has to keep up within the same frame, so raising the score first and the
        // best a frame later would be caught here.
        const auto& score = TarvelFramework::Game::GetScoreElement(ScoreIds::SCORE);
        if (score.m_Score < 0 || score.m_HighestScore < score.m_Score)
            return "score " + std::to_string(score.m_Score) + " above its best " + std::to_string(score.m_HighestScore);
        if (TarvelFramework::Game::CurrentLevel() < 1 ||
            TarvelFramework::Game::HighestLevel(TarvelFramework::ScoreIds::LEVEL) < TarvelFramework::Game::CurrentLevel())
            return "level " + std::to_string(TarvelFramework::Game::CurrentLevel()) + " past the highest reached";
        return {};
    }

    std::vector<ProjectileLauncher*> Launchers() {
        std::vector<ProjectileLauncher*> launchers;
        scene().FindObjectsOfType(launchers);
        return launchers;
    }

    /// Now and then, something a restless player or the desktop does.
    void Disturb(std::mt19937& random) {
        // One roll a frame out of 10,000 picks at most one disturbance: a tap in 40 cases, back in
        // 6, a focus change in 3, settings in 2. At 60 frames a second that is a tap about every
        // four seconds and the settings about every 83.
        std::uniform_int_distribution<int> roll(0, 9999);
        const int r = roll(random);
        if (r < 40) {
            std::uniform_real_distribution<float> x(0.0f, 1080.0f), y(0.0f, 1920.0f);
            engine::Input::QueueTap({x(random), y(random)});
        } else if (r < 46) {
            engine::Input::QueueKeyDown(engine::KeyCode::Escape);
            engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        } else if (r < 49) {
            engine::Application::QueueFocus(false);
            // Both changes are queued at once, so the game is not left without focus, which could
            // hold up the run.
            engine::Application::QueueFocus(true);
        } else if (r < 51 && Game().m_BaseUiManager) {
            Game().m_BaseUiManager->OpenSettings();
        }
    }

    std::size_t m_MaxObjects = 0;
};

TEST_F(Soak, LevelAfterLevelUnderARestlessPlayerTheGameHoldsTogether) {
    app::Options options;
    options.autoplay = 1.0f;
    options.seed = 11;
    Assemble(options);
    std::vector<app::AutoPlayer*> players;
    // Exactly one player must exist, because the loop changes the skill through this one reference
    // and a second player would keep its old one.
    scene().FindObjectsOfType(players);
    ASSERT_EQ(players.size(), 1u);
    app::AutoPlayer& player = *players[0];

    // Disturbances and skills draw from this one generator, so adding or removing a draw changes
    // everything that follows it.
    std::mt19937 random(20240501);
    const float skills[] = {0.0f, 0.35f, 0.7f, 0.9f, 1.0f};
    const int wanted = SoakLevels();
    int ended = 0, won = 0;
    StatesType last = State();
    long frames = 0;
    // The scene's size once it is built, with room for a level's bubbles, effects and popups.
    m_MaxObjects = scene().ObjectCount() + 1500;
    while (ended < wanted) {
        // Input is queued before the frame runs and the state is examined after it, so a fault is
        // reported with the number of the frame that showed it.
        Disturb(random);
        Frames(1);
        ++frames;
        const std::string fault = Fault();
        ASSERT_TRUE(fault.empty()) << fault << " (frame " << frames << ", level " << ended + 1 << ")";
        const StatesType now = State();
        // Only the change into an end state counts. The state lasts for many frames, and without
        // the comparison one level would be counted again in each of them.
        if (now != last && (now == StatesType::LEVEL_COMPLETED_STATE || now == StatesType::GAME_LOST_STATE)) {
            ++ended;
            won += now == StatesType::LEVEL_COMPLETED_STATE;
            // The new skill applies to the level that follows; the first is played at the 1.0 set
            // in the options.
            player.m_Skill = skills[random() % std::size(skills)];
        }
        last = now;
        // The limit covers the run as a whole: 43,200 frames a level, or 518,400 for twelve. It
        // ends the test if the game gets stuck in a state, where the loop would otherwise go on
        // forever.
        ASSERT_LT(frames, 60L * 60 * 12 * wanted) << "a level took more than twelve minutes of play";
    }
    // A run of nothing but losses would never have exercised the way from a completed level to the
    // next.
    EXPECT_GT(won, 0);
    RecordProperty("frames", static_cast<int>(frames));
    RecordProperty("levels_won", won);
}

}  // namespace
