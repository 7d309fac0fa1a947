#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/PoolObject.h"
#include "game/model/ColorGroup.h"
#include "game/model/GameSettings.h"
#include "game/model/ProjectileType.h"
#include "game/model/ProjectilesConfig.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine
class IGameplay;
class ShieldPiece;
enum class BubbleContact;

/// One bubble. It waits in the launcher's queue, is thrown straight up, and at the end of the frame of its
/// first contact decides what it met: a piece of its colour (a hit), a blocked piece or a spike (a miss), a
/// rainbow (a pickup), a piece of another colour or the face (misses). It reports hit or miss through the
/// callback of its throw and goes back to its pool.
///
/// The launcher that spawns it hands it the gameplay (m_Gameplay: where its outcome runs, what it raises,
/// whom a miss costs a life), where it waits while pooled (m_ParkAt) and what it does once it has finished
/// (m_OnFinished, the launcher's refill).
class Projectile : public TarvelFramework::PoolObject {
public:
    // Authored.
    engine::Ref<engine::Rigidbody2D> m_RigidBody2D;
    engine::Ref<engine::Collider2D> m_Collider;
    engine::Ref<engine::SpriteRenderer> m_Renderer;
    engine::Ref<engine::SpriteRenderer> m_RendererIcon;
    /// One look per kind.
    std::vector<ProjectilesConfig> m_Config;
    engine::Ref<engine::TrailRenderer> m_TrailRenderer;

    // Run state.
    /// Every collider touched since the last Init, in contact order.
    std::vector<engine::Ref<engine::Collider2D>> m_ColliderList;
    ColorGroup m_ColorGroup = ColorGroup::Group_A;
    const GameSettings::ShieldType* m_ShieldType = nullptr;
    std::function<void(bool)> m_OnHitCallback;
    ProjectileType m_CurrentType = ProjectileType::DEFAULT;
    const ProjectileInfo* m_CurrentInfo = nullptr;
    bool m_DidHit = false;
    std::function<void(Projectile&)> m_OnDestroyCallback;
    /// The gameplay controller's wave serial at the throw (-1 while queued). A bubble still in flight
    /// when its wave ends meets the next ring's intro, or the face: a miss then costs no life.
    int m_ThrownInWave = -1;
    /// Handed over by the launcher that spawns it.
    engine::Ref<IGameplay> m_Gameplay;
    engine::Ref<engine::Transform> m_ParkAt;
    std::function<void()> m_OnFinished;

    ColorGroup GetColorGroup() const { return m_ColorGroup; }
    ProjectileType CurrentType() const { return m_CurrentType; }
    void CurrentType(ProjectileType type) {
        m_CurrentType = type;
        UpdateStyle();
    }

    /// Prepares a freshly spawned bubble to wait in the queue with the colour of `shieldPiece`.
    void Init(const ShieldPiece& shieldPiece);
    void SetBomb();
    void SetRainbow();
    void EnableEffect();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDespawn() override;

private:
    void UpdateStyle();
    const ProjectileInfo* GetProjectileInfo(ProjectileType type) const;
    engine::Routine CheckCollisions();
    void BreakAdjacentShields(ShieldPiece& piece);
    void Explode(BubbleContact cause, engine::Vector3 position, engine::Color color);
    void Met(BubbleContact contact);
    void DestroyProjectile();
    engine::Color ShieldColor() const;
};
