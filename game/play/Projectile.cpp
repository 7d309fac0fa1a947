/*
 * Carries a pooled bubble from its preparation through its flight to its return to the pool. Init
 * resets it with the colour of a ring piece, and the launcher later switches on its physics. The
 * first contact starts CheckCollisions, which waits for the end of the frame, walks the collected
 * colliders and settles on one outcome. Outcomes that use up the bubble end in DestroyProjectile,
 * which despawns it and has the launcher refill its queue, so this same object may be back in the
 * queue before that call returns.
 */
#include "game/play/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/AudioIds.h"
#include "game/model/Tags.h"
#include "game/view/FXController.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalObjectRainbow.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

using namespace engine;

void Projectile::Init(const ShieldPiece& shieldPiece) {
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_RigidBody2D) {
        m_RigidBody2D->SetBodyType(RigidbodyType2D::Kinematic);
        m_RigidBody2D->SetVelocity({0, 0});
    }
    // The object is reused from the pool, so the callback of its last throw must not survive into
    // the next one.
    m_OnHitCallback = nullptr;
    m_ColorGroup = shieldPiece.GetShieldInfo() ? shieldPiece.GetShieldInfo()->m_ColorGroup : ColorGroup::Group_A;
    m_ShieldType = shieldPiece.ShieldType();
    m_CurrentType = ProjectileType::DEFAULT;
    // Comes after m_ShieldType and m_CurrentType are set, since the icon and the colours are taken
    // from both.
    UpdateStyle();
    if (m_TrailRenderer) {
        const Color c = ShieldColor().WithAlpha(0.5f);
        m_TrailRenderer->SetStartColor(c);
        m_TrailRenderer->SetEndColor(c);
        m_TrailRenderer->SetEnabled(false);
        m_TrailRenderer->Clear();
    }
    m_DidHit = false;
    m_ColliderList.clear();
    m_ThrownInWave = -1;
}

Color Projectile::ShieldColor() const { return m_ShieldType ? m_ShieldType->color : Color::White(); }

const ProjectileInfo* Projectile::GetProjectileInfo(ProjectileType type) const {
    for (const auto& c : m_Config)
        if (c.m_ProjectileType == type) return &c.m_ProjectileInfo;
    return nullptr;
}

void Projectile::UpdateStyle() {
    m_CurrentInfo = GetProjectileInfo(m_CurrentType);
    // A kind without an entry in m_Config leaves the previous look in place.
    if (!m_CurrentInfo) return;
    // Kinds may share an effect object: the others are switched off before the current one goes on.
    for (const auto& c : m_Config)
        if (c.m_ProjectileInfo.m_EffectObject && &c.m_ProjectileInfo != m_CurrentInfo) c.m_ProjectileInfo.m_EffectObject->SetActive(false);
    if (m_CurrentInfo->m_EffectObject) m_CurrentInfo->m_EffectObject->SetActive(true);
    if (m_RendererIcon) m_RendererIcon->transform().SetLocalScale(m_CurrentInfo->m_IconScale);
    // Rainbow kinds replace the piece's icon with their own and turn white; the others keep the
    // icon and colour of m_ShieldType, so a plain bomb still shows which pieces it matches.
    if (IsRainbow(m_CurrentType)) {
        if (m_RendererIcon) m_RendererIcon->SetSprite(m_CurrentInfo->m_IconSprite);
        if (m_Renderer) m_Renderer->SetColor(Color::White());
    } else {
        if (m_RendererIcon && m_ShieldType) m_RendererIcon->SetSprite(m_ShieldType->icon);
        if (m_Renderer) m_Renderer->SetColor(ShieldColor());
    }
}

void Projectile::SetBomb() {
    // A rainbow bomb made a bomb again loses its rainbow: the table of kinds says so.
    m_CurrentType = m_CurrentType == ProjectileType::RAINBOW ? ProjectileType::RAINBOW_BOMB : ProjectileType::BOMB;
    UpdateStyle();
}

// Mirrors SetBomb: BOMB becomes RAINBOW_BOMB, while RAINBOW_BOMB turns into RAINBOW and is no
// longer a bomb.
void Projectile::SetRainbow() {
    m_CurrentType = m_CurrentType == ProjectileType::BOMB ? ProjectileType::RAINBOW_BOMB : ProjectileType::RAINBOW;
    UpdateStyle();
}

void Projectile::EnableEffect() {
    for (const auto& c : m_Config)
        if (c.m_ProjectileInfo.m_EffectObject) c.m_ProjectileInfo.m_EffectObject->SetActive(false);
    if (m_CurrentInfo && m_CurrentInfo->m_EffectObject) m_CurrentInfo->m_EffectObject->SetActive(true);
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    m_ColliderList.emplace_back(&other);
    // Further contacts are just added to the list; the check already started by the first one will
    // read them.
    if (m_DidHit) return;
    m_DidHit = true;
    if (GameplayController* gc = GameplayController::Instance())
        gc->StartCoroutine(CheckCollisions());
    else
        StartCoroutine(CheckCollisions());
}

Routine Projectile::CheckCollisions() {
    // Everything this bubble touched in this frame is in the list by the end of it.
    Ref<Projectile> self = this;
    co_await WaitForEndOfFrame();
    // The bubble may have been destroyed during the wait, and its members must not be touched
    // then.
    if (!self) co_return;
    GameplayController* gc = GameplayController::Instance();
    ShieldPiece* remembered = nullptr;
    bool touchedLive = false;
    // The size is fixed here and the entries are read by index, so a contact added while pieces
    // break is not visited and does not upset the walk.
    const size_t count = m_ColliderList.size();
    for (size_t i = 0; i < count; ++i) {
        Collider2D* c = m_ColliderList[i].Get();
        if (!c) continue;
        GameObject& o = c->gameObject();
        if (o.CompareTag(Tags::Shield)) {
            ShieldPiece* piece = o.GetComponent<ShieldPiece>();
            if (!piece) piece = o.GetComponentInParent<ShieldPiece>();
            // A piece another bubble broke in this same frame is no longer there to be hit.
            if (piece && piece->IsBroken()) continue;
            touchedLive = true;
            remembered = piece;
            // A piece of another colour does not end the walk. If a blue bubble touches a red
            // piece and then a blue one, the red is merely remembered and the blue one still makes
            // it a hit.
            if (piece && piece->GetShieldInfo() &&
                (piece->GetShieldInfo()->m_ColorGroup == m_ColorGroup || IsRainbow(m_CurrentType))) {
                GameplayController::PlayFX(AudioIds::ColorPieceCollected);
                if (m_OnHitCallback) m_OnHitCallback(true);
                piece->Break(transform().position());
                if (IsBomb(m_CurrentType)) BreakAdjacentShields(*piece);
                // Runs after the bomb's neighbours are broken too, so the ring is checked in its
                // final state for this hit.
                if (gc && gc->ShieldControllerCurrent()) gc->ShieldControllerCurrent()->CheckBlocks();
                DestroyProjectile();
                co_return;
            }
        } else if (o.CompareTag(Tags::Obstacle)) {
            ShieldPiece* piece = o.GetComponent<ShieldPiece>();
            if (piece && piece->IsBroken()) continue;
            GameplayController::PlayFX(AudioIds::EnemyCollision);
            if (m_OnHitCallback) m_OnHitCallback(false);
            Vector2 p = c->ClosestPoint(transform().position());
            Explode({p.x, p.y, 0}, ShieldColor());
            DestroyProjectile();
            co_return;
        } else if (o.CompareTag(Tags::Rainbow)) {
            OrbitalObjectRainbow* rainbow = o.GetComponent<OrbitalObjectRainbow>();
            // A rainbow another bubble collected in this same frame is gone.
            if (rainbow && rainbow->IsCollected()) continue;
            GameplayController::PlayFX(AudioIds::RainbowCollision);
            // A pickup is neither hit nor miss: m_OnHitCallback and Explode are both left out, so
            // it costs no life.
            if (rainbow) rainbow->Collect();
            DestroyProjectile();
            co_return;
        } else {
            // Any other tag counts as the face, handled below if no piece was remembered.
            touchedLive = true;
        }
    }
    if (!touchedLive && !remembered) {
        // Only things that were already gone: the bubble flies on to whatever lies behind them.
        m_DidHit = false;
        m_ColliderList.clear();
        co_return;
    }
    // A remembered piece takes precedence over the face: a bubble that touched both explodes on
    // the ring and HitFace is not called.
    if (remembered) {
        const bool blocked = remembered->GetShieldInfo() && remembered->GetShieldInfo()->IsBlocked();
        GameplayController::PlayFX(blocked ? AudioIds::DangerAreaCollision : AudioIds::WrongColorPieceCollision);
        ShieldController* ring = gc ? gc->ShieldControllerCurrent() : nullptr;
        Vector3 at = ring && ring->m_HitPoint ? ring->m_HitPoint->position() : transform().position();
        Explode(at, remembered->ShieldType() ? remembered->ShieldType()->color : ShieldColor());
    } else {
        FaceController* face = gc && gc->m_FaceController ? gc->m_FaceController.Get() : nullptr;
        Vector3 at = face && face->m_HitPoint ? face->m_HitPoint->position() : transform().position();
        Explode(at, ShieldColor());
        if (face) face->HitFace();
    }
    // Copied first because DestroyProjectile refills the queue. The pool may hand this same bubble
    // out again there, and Init would clear m_OnHitCallback.
    std::function<void(bool)> callback = m_OnHitCallback;
    DestroyProjectile();
    if (callback) callback(false);
}

void Projectile::BreakAdjacentShields(ShieldPiece& piece) {
    // Walked as a copy, so a Break that alters the piece's own list cannot disturb the loop.
    // Neighbours break whatever their colour, but the blast goes no further than this one list.
    std::vector<Ref<ShieldPiece>> neighbours = piece.m_AdjacentShields;
    for (auto& n : neighbours) {
        if (!n || n->IsBroken() || n->gameObject().CompareTag(Tags::Obstacle)) continue;
        n->Break(transform().position());
    }
}

void Projectile::Explode(Vector3 position, Color color) {
    if (FXController* fx = FXController::Instance()) fx->PlayFX(FXController::FXType::BallHit, position, color);
    GameplayController* gc = GameplayController::Instance();
    // A bubble thrown at a wave that has ended since (its ring is gone) costs no life.
    if (gc && (m_ThrownInWave < 0 || m_ThrownInWave == gc->WaveSerial())) gc->Kill();
}

void Projectile::DestroyProjectile() {
    // Despawned before the refill, so the bubble is already back when RefreshQueue asks the pool
    // for one.
    Despawn();
    if (m_OnDestroyCallback) m_OnDestroyCallback(*this);
    if (GameplayController* gc = GameplayController::Instance())
        if (gc->m_ProjectileLauncher) gc->m_ProjectileLauncher->RefreshQueue();
}

void Projectile::OnDespawn() {
    PoolObject::OnDespawn();
    // The trail goes off before the move at the end, so the jump back to the queue draws no
    // streak.
    if (m_TrailRenderer) {
        m_TrailRenderer->SetEnabled(false);
        m_TrailRenderer->Clear();
    }
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_RigidBody2D) {
        m_RigidBody2D->SetBodyType(RigidbodyType2D::Kinematic);
        m_RigidBody2D->SetVelocity({0, 0});
    }
    if (GameplayController* gc = GameplayController::Instance())
        if (gc->m_ProjectileLauncher && !gc->m_ProjectileLauncher->m_ProjectileQueueLoaders.empty())
            if (auto& last = gc->m_ProjectileLauncher->m_ProjectileQueueLoaders.back()) transform().SetPosition(last->position());
}
