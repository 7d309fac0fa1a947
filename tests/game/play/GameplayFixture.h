#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gameplay/GameplayTemplates.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/Game.h"
#include "framework/core/StatesType.h"
#include "framework/core/Pool.h"
#include "game/model/GameContent.h"
#include "game/model/Tags.h"
#include "game/view/FXController.h"
#include "game/view/GameplaySound.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalController.h"
#include "game/play/OrbitalObjectRainbow.h"
#include "game/play/Projectile.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"
#include "tests/framework/support/FrameworkFixture.h"

namespace playtest {

/// Slot records for a test wave: a colour group per slot, blocked where the group is negative.
inline SurfaceCircleWave MakeWave(const std::array<int, 8>& groups, std::vector<const SurfaceCircleAnimationPattern*> patterns = {},
                                  std::vector<float> spikes = {}) {
    SurfaceCircleWave w;
    w.m_Name = "test";
    std::array<ShieldInfo*, 8> slots = w.GetShieldData();
    for (size_t i = 0; i < 8; ++i) {
        slots[i]->m_ColorGroup = static_cast<ColorGroup>(groups[i] < 0 ? -groups[i] : groups[i]);
        slots[i]->m_IsBlocked = groups[i] < 0;
    }
    w.m_CircleAnimations = std::move(patterns);
    w.m_OrbitingSpikes = std::move(spikes);
    return w;
}

/// The framework spine with the game's content, the gameplay arena and its templates, headless.
class GameplayFixture : public fwtest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::ContentLoader loader(std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content");
        m_Content = GameContent::Load(loader);
        ASSERT_TRUE(m_Content);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        m_Content.reset();
    }

    /// Builds the spine and the arena, then runs the first frame (the controller registers then).
    void BuildGame(int lives = 20) {
        Build([this, lives] {
            m_Playing->m_InitialLives = lives;
            m_Arena = app::BuildArena(scene(), *m_Content);
            m_Arena.sound->m_OnSoundPlayed = [this](const std::string& id) { m_Sounds.push_back(id); };
        });
        Frames(1);
    }
    /// Into the playing state (which loads level 0), then plays `waves` instead of the drawn ones, and
    /// waits until the first ring stands and the launcher is ready.
    void PlayWaves(std::vector<const SurfaceCircleWave*> waves, float speed = 1.0f) {
        Manager().ChangeState(TarvelFramework::StatesType::PLAYING_STATE);
        Frames(1);
        Controller().PlayWaves(std::move(waves), speed);
        WaitReady();
    }
    void WaitReady(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !(Launcher().ReadyToLaunch() && !Controller().InputLocked()); ++i) Frames(1);
    }

    GameplayController& Controller() { return *m_Arena.controller; }
    ProjectileLauncher& Launcher() { return *m_Arena.launcher; }
    ShieldController* Ring() { return Controller().ShieldControllerCurrent(); }
    ShieldPiece& Slot(int index) { return *m_Slots.at(static_cast<size_t>(index)); }
    /// The pieces of the current ring by slot, taken while they are all there.
    void TakeSlots() {
        m_Slots.clear();
        for (auto& p : Ring()->m_ShieldPieces) m_Slots.push_back(p.Get());
    }
    int Lives() { return m_Playing->m_CurrentLives; }
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(m_Sounds.begin(), m_Sounds.end(), sound));
    }

    /// The loaded bubble made to match `group`, taken out of the queue as a throw would, with a
    /// callback that records its outcome.
    Projectile& Thrown(ColorGroup group, ProjectileType type = ProjectileType::DEFAULT) {
        Projectile& p = *Launcher().m_ProjectileSequence.front();
        p.m_ColorGroup = group;
        p.CurrentType(type);
        EXPECT_TRUE(Launcher().Throw([this](bool hit) { m_Results.push_back(hit); }));
        return p;
    }
    /// Reports contacts to `bubble` as the physics step would in one frame, then runs that frame.
    void Contact(Projectile& bubble, std::vector<engine::Collider2D*> colliders) {
        for (auto* c : colliders) bubble.OnTriggerEnter2D(*c);
        Frames(1);
    }
    engine::Collider2D* FaceCollider() { return m_Arena.face->GetComponent<engine::Collider2D>(); }

    std::unique_ptr<const GameContent> m_Content;
    app::GameplayArena m_Arena;
    std::vector<std::string> m_Sounds;
    std::vector<bool> m_Results;
    std::vector<ShieldPiece*> m_Slots;
};

}  // namespace playtest
