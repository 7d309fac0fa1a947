/*
 * Fills the bubble queue with colours still free on the ring, slides the bubbles into place and
 * throws the front one. RefreshQueue is the hub: it runs when a ring is handed over, after a
 * throw, when a piece breaks and when a spawned bubble has finished. It matches bubbles to pieces,
 * spawns what is missing and starts the moves. The end of the front bubble's move makes the
 * launcher ready, which a throw asks for. m_ProjectileCurrent remembers the bubble last sent to
 * the launch position, so a refresh does not send it there again.
 */
#include "game/play/ProjectileLauncher.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Pool.h"
#include "game/model/Utils.h"
#include "game/play/IGameplay.h"
#include "game/play/Projectile.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

using namespace engine;

namespace {

const char* KindName(ProjectileType type) {
    switch (type) {
        case ProjectileType::DEFAULT: return "DEFAULT";
        case ProjectileType::RAINBOW: return "RAINBOW";
        case ProjectileType::BOMB: return "BOMB";
        case ProjectileType::RAINBOW_BOMB: return "RAINBOW_BOMB";
    }
    // Reached only by a value outside the four kinds; the text goes into the log and nowhere else.
    return "?";
}

}  // namespace

// From now on a breaking piece refreshes the queue. The old queue is cleared before the refill, so
// no bubble of the previous ring is kept for matching against the new one.
void ProjectileLauncher::Init(ShieldController& shieldController) {
    m_ShieldController = &shieldController;
    shieldController.m_OnBreakPieceCallback = [this] { RefreshQueue(); };
    ClearLastSetup();
    RefreshQueue();
}

// The tweens end before the bubble goes back to the pool, or they would go on moving and scaling
// it there and after its next spawn.
void ProjectileLauncher::DespawnBubble(Projectile& projectile) {
    Tweens::Kill(projectile.transform());
    projectile.Despawn();
}

void ProjectileLauncher::ClearLastSetup() {
    for (size_t i = m_ProjectileSequence.size(); i-- > 0;) {
        if (Projectile* p = m_ProjectileSequence[i].Get()) DespawnBubble(*p);
        m_ProjectileSequence.erase(m_ProjectileSequence.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Emptied before the call below, which would otherwise report a bubble that has just been
    // despawned as loaded.
    m_ProjectileCurrent.Reset();
    SetReadyToLaunch(false);
}

void ProjectileLauncher::RefreshQueue() {
    // Bubbles destroyed behind our back (a scene teardown) leave the queue first.
    m_ProjectileSequence.erase(std::remove_if(m_ProjectileSequence.begin(), m_ProjectileSequence.end(),
                                              [](const Ref<Projectile>& p) { return !p; }),
                               m_ProjectileSequence.end());
    // Each unblocked piece allows one bubble, so two free pieces of a colour allow two bubbles of
    // it. A piece without shield info is left out.
    std::vector<ShieldPiece*> candidates;
    if (ShieldController* ring = m_ShieldController.Get()) {
        for (auto& p : ring->m_ShieldPieces)
            if (p && p->GetShieldInfo() && !p->GetShieldInfo()->IsBlocked()) candidates.push_back(p.Get());
    }
    Utils::Randomize(candidates);
    // Taken before the matching below uses up candidates. With three queue positions and eight
    // free pieces the target is 3; after a throw the two bubbles left claim two pieces, and one
    // new bubble takes its colour from the other six.
    const size_t target = std::min(m_ProjectileQueueLoaders.size(), candidates.size());

    // Walked from the back, so that an erase shifts no entry still to be visited. If two bubbles
    // share a colour with only one piece left, the one further back claims it and the other is
    // despawned.
    for (size_t i = m_ProjectileSequence.size(); i-- > 0;) {
        Projectile* bubble = m_ProjectileSequence[i].Get();
        auto match = std::find_if(candidates.begin(), candidates.end(), [&](ShieldPiece* c) {
            return c->GetShieldInfo()->m_ColorGroup == bubble->GetColorGroup();
        });
        if (match != candidates.end()) {
            candidates.erase(match);
        } else {
            DespawnBubble(*bubble);
            m_ProjectileSequence.erase(m_ProjectileSequence.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A queue longer than the target (queue positions shrank) keeps its front.
    while (m_ProjectileSequence.size() > target) {
        if (Projectile* p = m_ProjectileSequence.back().Get()) DespawnBubble(*p);
        m_ProjectileSequence.pop_back();
    }
    while (m_ProjectileSequence.size() < target && !candidates.empty() && m_PoolController) {
        auto* spawned = dynamic_cast<Projectile*>(m_PoolController->Spawn());
        if (!spawned) {
            Log::Error("ProjectileLauncher: the bubble pool gave nothing");
            break;
        }
        m_ProjectileSequence.emplace_back(spawned);
        spawned->m_Gameplay = m_Gameplay;
        spawned->m_ParkAt = m_ProjectileQueueLoaders.back();
        // A checked handle, because the bubble can finish after the launcher is gone; the refill
        // is then skipped.
        Ref<ProjectileLauncher> self = this;
        spawned->m_OnFinished = [self] {
            if (self) self->RefreshQueue();
        };
        spawned->Init(*candidates.front());
        spawned->transform().SetLocalScale(Vector3::Zero());
        // The bubble is already in the queue, so size - 1 is its own index: the third one appears
        // at entry 2, at scale zero, and the tweens below grow it.
        if (auto& at = m_ProjectileQueueLoaders[m_ProjectileSequence.size() - 1]) spawned->transform().SetPosition(at->position());
        candidates.erase(candidates.begin());
    }
    if (m_ProjectileSequence.empty()) {
        SetReadyToLaunch(false);
        return;
    }
    for (size_t i = 0; i < m_ProjectileSequence.size(); ++i) {
        Projectile& bubble = *m_ProjectileSequence[i];
        Transform* place = m_ProjectileQueueLoaders[i].Get();
        const Vector3 to = place ? place->position() : bubble.transform().position();
        if (i == 0) {
            // The bubble already sent here keeps its tweens: restarting them on every refresh
            // would put off the moment the launcher becomes ready.
            if (m_ProjectileCurrent.Get() == &bubble) continue;
            m_ProjectileCurrent = &bubble;
            Tweens::Kill(bubble.transform());
            Ref<ProjectileLauncher> self = this;
            // Delay and move take m_QueueMoveSpeed each, so at 0.2 the launcher is ready 0.4
            // seconds after the bubble is chosen. Without a place the target is the bubble's own
            // position, and the move still ends by reporting ready.
            Tweens::Move(bubble.transform(), to, m_QueueMoveSpeed).SetDelay(m_QueueMoveSpeed).OnComplete([self] {
                if (self) self->SetReadyToLaunch(true);
            });
            Tweens::Scale(bubble.transform(), m_ProjectileSelectedScale, m_QueueMoveSpeed).SetDelay(m_QueueMoveSpeed);
        } else {
            // Waiting bubbles start over on each refresh, one after the other: at 0.2, entry 1
            // sets off after 0.2 seconds and entry 2 after 0.4.
            Tweens::Kill(bubble.transform());
            Tweens::Scale(bubble.transform(), m_ProjectileScale, m_QueueMoveSpeed).SetDelay(m_QueueMoveSpeed * static_cast<float>(i));
            Tweens::Move(bubble.transform(), to, m_QueueMoveSpeed).SetDelay(m_QueueMoveSpeed * static_cast<float>(i));
        }
    }
}

void ProjectileLauncher::SetReadyToLaunch(bool isReady) {
    m_ReadyToLaunch = isReady;
    if (!isReady) SetProjectileActiveEffect(false);
    Projectile* current = m_ProjectileCurrent.Get();
    if (!current) return;
    if (current->m_TrailRenderer) {
        current->m_TrailRenderer->SetEnabled(isReady);
        // Drops the trail drawn so far, so the slide through the queue leaves no streak behind the
        // throw.
        current->m_TrailRenderer->Clear();
    }
    OnLoadProjectile(current);
}

void ProjectileLauncher::OnLoadProjectile(Projectile* projectile) {
    if (!projectile) return;
    Ref<ProjectileLauncher> self = this;
    projectile->m_OnDestroyCallback = [self](Projectile& p) {
        if (self) self->OnDestroyProjectile(p);
    };
    Log::Info(std::string("OnLoadProjectile ") + KindName(projectile->CurrentType()));
    SetProjectileActiveEffect(projectile->CurrentType() == ProjectileType::DEFAULT);
    if (m_Gameplay) m_Gameplay->Events().bubbleLoaded.Invoke(*projectile);
}

void ProjectileLauncher::OnThrowProjectile(Projectile& projectile) {
    Log::Info(std::string("OnThrowProjectile ") + KindName(projectile.CurrentType()));
    SetProjectileActiveEffect(false);
    if (m_Gameplay) m_Gameplay->Events().bubbleThrown.Invoke(projectile);
}

void ProjectileLauncher::OnDestroyProjectile(Projectile& projectile) {
    Log::Info(std::string("OnDestroyProjectile ") + KindName(projectile.CurrentType()));
    if (m_Gameplay) m_Gameplay->Events().bubbleGone.Invoke(projectile);
}

void ProjectileLauncher::SetProjectileActiveEffect(bool enabled) {
    if (m_ActiveProjectileFX) m_ActiveProjectileFX->SetBool("Active", enabled);
}

bool ProjectileLauncher::Throw(HitCallback onHitCallback) {
    // A refused throw drops the callback without calling it.
    if (!m_ReadyToLaunch || m_ProjectileSequence.empty() || !m_ProjectileSequence.front()) return false;
    Throw(m_ThrowForce, std::move(onHitCallback));
    return true;
}

void ProjectileLauncher::Throw(float force, HitCallback onHitCallback) {
    Projectile& bubble = *m_ProjectileSequence.front();
    // A body outside the simulation reports no contacts, so the pieces are switched on before the
    // bubble sets off.
    if (m_ShieldController) m_ShieldController->SetPiecesPhysicsSimulation(true);
    bubble.m_OnHitCallback = std::move(onHitCallback);
    if (m_Gameplay) bubble.m_ThrownInWave = m_Gameplay->WaveSerial();
    // It leaves the queue where it stands: its queue tweens end here.
    Tweens::Kill(bubble.transform());
    if (bubble.m_Collider) bubble.m_Collider->SetEnabled(true);
    if (bubble.m_RigidBody2D) {
        bubble.m_RigidBody2D->SetBodyType(RigidbodyType2D::Dynamic);
        bubble.m_RigidBody2D->AddForce(Vector2{0, 1} * force, ForceMode2D::Force);
    }
    OnThrowProjectile(bubble);
    m_ProjectileSequence.erase(m_ProjectileSequence.begin());
    // Emptied before SetReadyToLaunch, which would otherwise switch off the trail of the bubble in
    // flight and report it as loaded. It also lets the refill see the next bubble as new and send
    // it forward.
    m_ProjectileCurrent.Reset();
    SetReadyToLaunch(false);
    RefreshQueue();
}

bool ProjectileLauncher::TurnBubble(void (Projectile::*turn)(), bool forceToFirstBubble) {
    if (m_ProjectileSequence.empty()) return false;
    if (forceToFirstBubble) {
        (m_ProjectileSequence.front().Get()->*turn)();
        // Skips the wait for the move, and reports the bubble as loaded under its new kind.
        SetReadyToLaunch(true);
    } else {
        // Index 2 in a queue of three. A single bubble is both last and first, and is turned here
        // without a new load report.
        const size_t i = std::min(m_ProjectileSequence.size() - 1, m_ProjectileQueueLoaders.size() - 1);
        (m_ProjectileSequence[i].Get()->*turn)();
    }
    return true;
}

bool ProjectileLauncher::AddBomb(bool forceToFirstBubble) { return TurnBubble(&Projectile::SetBomb, forceToFirstBubble); }

bool ProjectileLauncher::AddRainbow(bool forceToFirstBubble) { return TurnBubble(&Projectile::SetRainbow, forceToFirstBubble); }

void ProjectileLauncher::SetSlowDownEffect(bool enabled) {
    if (m_SlowDownEffect) m_SlowDownEffect->SetActive(enabled);
    // The launch effect goes out whether the slow-down starts or ends; the next load of a DEFAULT
    // bubble lights it again.
    SetProjectileActiveEffect(false);
}

void ProjectileLauncher::EndEffectsQuietly() {
    if (m_SlowDownEffect) m_SlowDownEffect->SetActive(false);
    SetProjectileActiveEffect(false);
}
