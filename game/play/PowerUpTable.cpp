/*
 * Builds one fixed row of data and functions for each power-up and hands out pointers to them. The
 * functions capture nothing: they reach the launcher and the settings through the gameplay passed
 * to them, and test the launcher before using it, since it may be absent.
 */
#include "game/play/PowerUpTable.h"

#include "game/model/AnalyticsEvents.h"
#include "game/model/AudioIds.h"
#include "game/model/PopupsIds.h"
#include "game/play/GameplayController.h"
#include "game/play/Projectile.h"
#include "game/play/ProjectileLauncher.h"

namespace {

// Start sound, end sound and m_EndAtThrow stay empty, so the throw has nothing of the bomb's to
// undo.
PowerUpKind Bomb() {
    PowerUpKind kind;
    kind.m_Name = PowerUpNames::bomb;
    kind.m_AnalyticsKey = AnalyticsEvents::use_bomb;
    kind.m_PopupID = PopupsIds::ADD_BOMB;
    kind.m_AdID = "Hurricane";
    kind.m_LoopSound = AudioIds::BombActiveLoop;
    // The bombed bubble's own loop carries on while it flies and stops when it is gone.
    kind.m_LoopEndsWithUse = false;
    // A bomb turns the loaded bubble: there must be one, and one that is a bomb already buys nothing.
    kind.m_CanStart = [](const GameplayController& gameplay, bool) {
        const ProjectileLauncher* launcher = gameplay.m_ProjectileLauncher.Get();
        if (!launcher || launcher->m_ProjectileSequence.empty() || !launcher->m_ProjectileSequence.front()) return false;
        return !IsBomb(launcher->m_ProjectileSequence.front()->CurrentType());
    };
    kind.m_Start = [](GameplayController& gameplay) {
        if (ProjectileLauncher* launcher = gameplay.m_ProjectileLauncher.Get()) launcher->AddBomb(true);
    };
    kind.m_Button = {"BombPowerUp", engine::Sprite::StarShape(8, 100, 0.55f), -420.0f};
    return kind;
}

PowerUpKind SlowDown() {
    PowerUpKind kind;
    kind.m_Name = PowerUpNames::slowdown;
    kind.m_AnalyticsKey = AnalyticsEvents::use_slowdown;
    kind.m_PopupID = PopupsIds::ADD_SLOW_DOWN;
    kind.m_AdID = "AddMoreBalls";
    kind.m_StartSound = AudioIds::SlowDownStart;
    kind.m_LoopSound = AudioIds::SlowDownLoop;
    kind.m_EndSound = AudioIds::SlowDownStop;
    // The settings are required here because m_Start reads the slow-down speed from them without a
    // test of its own; a start must follow a successful check.
    kind.m_CanStart = [](const GameplayController& gameplay, bool inEffect) {
        return gameplay.m_GameSettings != nullptr && !inEffect;
    };
    kind.m_Start = [](GameplayController& gameplay) {
        gameplay.SetTimeScale(gameplay.m_GameSettings->m_SlowDownPowerupSpeed);
        if (ProjectileLauncher* launcher = gameplay.m_ProjectileLauncher.Get()) launcher->SetSlowDownEffect(true);
    };
    // This switches off the launcher's effect and leaves the time scale alone.
    kind.m_EndAtThrow = [](GameplayController& gameplay) {
        if (ProjectileLauncher* launcher = gameplay.m_ProjectileLauncher.Get()) launcher->SetSlowDownEffect(false);
    };
    kind.m_Button = {"SlowDownPowerUp", engine::Sprite::RingShape(50, 36), 420.0f};
    return kind;
}

}  // namespace

// The rows are built on the first call and are static, as the table stores their addresses. A new
// row needs its own static declared before the table.
const std::vector<const PowerUpKind*>& PowerUpTable() {
    static const PowerUpKind bomb = Bomb();
    static const PowerUpKind slowDown = SlowDown();
    static const std::vector<const PowerUpKind*> table = {&bomb, &slowDown};
    return table;
}
