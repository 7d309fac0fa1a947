#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace TarvelFramework {
class Pool;
}
class IGameplay;
class Projectile;
class ShieldController;

/// The queue of bubbles below the ring. It keeps the queue in step with the ring: every queued bubble has
/// the colour of a piece that is still on the ring and not blocked, one bubble per such piece at most, and
/// no more bubbles than queue positions. The first bubble is the loaded one; once it has reached the launch
/// position the launcher is ready and a throw pushes it straight up.
///
/// The ring is held by a checked handle: once it is destroyed the launcher has no candidates, so its
/// queue empties at the next refill.
///
/// What it shows of itself it keeps (the launch position's animator, the slow-down effect); what is heard
/// and counted of its bubbles it raises through its gameplay's events (m_Gameplay, handed over where the
/// scene is wired), and it hands every bubble it spawns the gameplay as well.
class ProjectileLauncher : public engine::Component {
public:
    using HitCallback = std::function<void(bool)>;

    // Authored.
    engine::Ref<TarvelFramework::Pool> m_PoolController;
    /// Force of a throw (acts for one fixed step).
    float m_ThrowForce = 1.0f;
    /// Duration of every queue move and scale, and the unit of the staggered delays, seconds.
    float m_QueueMoveSpeed = 0.2f;
    float m_ProjectileScale = 0.3f;
    float m_ProjectileSelectedScale = 0.3f;
    /// Entry 0 is the launch position, entry i the place of the i-th waiting bubble; the last one is also
    /// where pooled bubbles wait. Their number is the longest the queue gets.
    std::vector<engine::Ref<engine::Transform>> m_ProjectileQueueLoaders;
    /// The effect at the launch position, driven by its bool parameter "Active"; may be empty.
    engine::Ref<engine::Animator> m_ActiveProjectileFX;
    /// Shown while the slow-down power-up is active; may be empty.
    engine::Ref<engine::GameObject> m_SlowDownEffect;
    /// The gameplay the launcher throws for; may be empty (nothing is raised then).
    engine::Ref<IGameplay> m_Gameplay;

    // Run state.
    engine::Ref<Projectile> m_ProjectileCurrent;
    std::vector<engine::Ref<Projectile>> m_ProjectileSequence;
    engine::Ref<ShieldController> m_ShieldController;
    bool m_ReadyToLaunch = false;

    void Init(ShieldController& shieldController);
    void ClearLastSetup();
    void RefreshQueue();
    bool Throw(HitCallback onHitCallback);
    /// A queued bubble becomes a rainbow bubble or a bomb (forced: the first, and ready at once; otherwise
    /// the last). With an empty queue nothing happens and false is returned.
    bool AddRainbow(bool forceToFirstBubble);
    bool AddBomb(bool forceToFirstBubble);
    void SetReadyToLaunch(bool isReady);
    /// Shows or hides the slow-down effect at the launcher.
    void SetSlowDownEffect(bool enabled);
    /// Ends every effect a level started here (a load or a restart: nothing carries into the next game or
    /// the home screen).
    void EndEffectsQuietly();

    bool ReadyToLaunch() const { return m_ReadyToLaunch; }

private:
    void Throw(float force, HitCallback onHitCallback);
    void OnLoadProjectile(Projectile* projectile);
    void OnThrowProjectile(Projectile& projectile);
    void OnDestroyProjectile(Projectile& projectile);
    void SetProjectileActiveEffect(bool enabled);
    void DespawnBubble(Projectile& projectile);
    /// Turns a queued bubble by `turn` (its SetBomb or SetRainbow): forced, the first, and ready at once;
    /// otherwise the last.
    bool TurnBubble(void (Projectile::*turn)(), bool forceToFirstBubble);
};
