/*
 * Runs one bubble from its set-up with a ring piece's colour to its return to the pool. Trigger
 * contacts are gathered during a frame and judged together at its end by CheckCollisions, which
 * settles on one outcome: a broken piece, an obstacle, a rainbow, a miss, or flying on. Outcomes
 * are announced through Met, misses also go through Explode, which may cost a life, and
 * DestroyProjectile ends the flight. Bubbles are reused, so Init must reset whatever the last
 * flight left behind.
 */
#include "game/play/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/Tags.h"
#include "game/play/FaceController.h"
#include "game/play/IGameplay.h"
#include "game/play/OrbitalObjectRainbow.h"
#include "game/play/ShieldController.h"
#include "game/play/ShieldPiece.h"

using namespace engine;

// Leaves the bubble at rest, with its collider off and its trail hidden. Without shield info the
// colour group falls back to Group_A. The m_ThrownInWave value of -1 means that no wave is
// recorded yet.
void Projectile::Init(const ShieldPiece& shieldPiece) {
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_RigidBody2D) {
        m_RigidBody2D->SetBodyType(RigidbodyType2D::Kinematic);
        m_RigidBody2D->SetVelocity({0, 0});
    }
    m_OnHitCallback = nullptr;
    m_ColorGroup = shieldPiece.GetShieldInfo() ? shieldPiece.GetShieldInfo()->m_ColorGroup : ColorGroup::Group_A;
    m_ShieldType = shieldPiece.ShieldType();
    m_CurrentType = ProjectileType::DEFAULT;
    // The style depends on the shield type and the current kind, so both are set before this call.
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

// The result points into m_Config, which lets UpdateStyle recognise the current entry by its
// address. With duplicate entries for a kind, the first wins.
const ProjectileInfo* Projectile::GetProjectileInfo(ProjectileType type) const {
    for (const auto& c : m_Config)
        if (c.m_ProjectileType == type) return &c.m_ProjectileInfo;
    return nullptr;
}

void Projectile::UpdateStyle() {
    m_CurrentInfo = GetProjectileInfo(m_CurrentType);
    // A kind without an entry in m_Config leaves the previous look as it was.
    if (!m_CurrentInfo) return;
    // Kinds may share an effect object: the others are switched off before the current one goes on.
    for (const auto& c : m_Config)
        if (c.m_ProjectileInfo.m_EffectObject && &c.m_ProjectileInfo != m_CurrentInfo) c.m_ProjectileInfo.m_EffectObject->SetActive(false);
    if (m_CurrentInfo->m_EffectObject) m_CurrentInfo->m_EffectObject->SetActive(true);
    if (m_RendererIcon) m_RendererIcon->transform().SetLocalScale(m_CurrentInfo->m_IconScale);
    // A rainbow shows its kind's own icon on white, as it matches any colour group; other kinds
    // show the icon and colour of their shield type.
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

// Mirrors SetBomb: a bomb becomes a rainbow bomb, while a rainbow bomb becomes a plain rainbow.
void Projectile::SetRainbow() {
    m_CurrentType = m_CurrentType == ProjectileType::BOMB ? ProjectileType::RAINBOW_BOMB : ProjectileType::RAINBOW;
    UpdateStyle();
}

// All effect objects go off before the current one goes on, so one shared between kinds ends up
// active.
void Projectile::EnableEffect() {
    for (const auto& c : m_Config)
        if (c.m_ProjectileInfo.m_EffectObject) c.m_ProjectileInfo.m_EffectObject->SetActive(false);
    if (m_CurrentInfo && m_CurrentInfo->m_EffectObject) m_CurrentInfo->m_EffectObject->SetActive(true);
}

// The first contact starts the routine; later ones in the frame only join the list it will read.
void Projectile::OnTriggerEnter2D(Collider2D& other) {
    m_ColliderList.emplace_back(&other);
    if (m_DidHit) return;
    m_DidHit = true;
    // The outcome runs on the gameplay: the bubble goes back to its pool before the outcome is over.
    if (IGameplay* gameplay = m_Gameplay.Get())
        gameplay->StartRoutine(CheckCollisions());
    else
        StartCoroutine(CheckCollisions());
}

Routine Projectile::CheckCollisions() {
    // Everything this bubble touched in this frame is in the list by the end of it.
    Ref<Projectile> self = this;
    co_await WaitForEndOfFrame();
    // The bubble may have been destroyed during the wait, and a routine run by the gameplay would
    // still resume.
    if (!self) co_return;
    ShieldPiece* remembered = nullptr;
    bool touchedLive = false;
    const size_t count = m_ColliderList.size();
    // Contacts are judged in list order. A matching piece, an obstacle or a rainbow settles the
    // outcome at once, but a wrong piece is only remembered. If the list holds a wrong piece and
    // then a matching one, the matching one breaks and no life is lost.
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
            if (piece && piece->GetShieldInfo() &&
                (piece->GetShieldInfo()->m_ColorGroup == m_ColorGroup || IsRainbow(m_CurrentType))) {
                Met(BubbleContact::Piece);
                if (m_OnHitCallback) m_OnHitCallback(true);
                // The ring is taken from the piece before Break, so the later call doesn't depend
                // on what breaking does to the piece.
                Ref<ShieldController> ring = piece->m_ShieldController;
                piece->Break(transform().position());
                if (IsBomb(m_CurrentType)) BreakAdjacentShields(*piece);
                // The ring is checked after the bomb's neighbours are broken too, so it sees the
                // whole result of the hit.
                if (ring) ring->CheckBlocks();
                DestroyProjectile();
                co_return;
            }
        } else if (o.CompareTag(Tags::Obstacle)) {
            ShieldPiece* piece = o.GetComponent<ShieldPiece>();
            if (piece && piece->IsBroken()) continue;
            // Blocked pieces and spikes share the tag; only a piece carries a ShieldPiece.
            const BubbleContact contact = piece ? BubbleContact::Obstacle : BubbleContact::Spike;
            Met(contact);
            if (m_OnHitCallback) m_OnHitCallback(false);
            // The burst appears on the obstacle's edge nearest to the bubble, not at the bubble's
            // centre.
            Vector2 p = c->ClosestPoint(transform().position());
            Explode(contact, {p.x, p.y, 0}, ShieldColor());
            DestroyProjectile();
            co_return;
        } else if (o.CompareTag(Tags::Rainbow)) {
            OrbitalObjectRainbow* rainbow = o.GetComponent<OrbitalObjectRainbow>();
            // A rainbow another bubble collected in this same frame is gone.
            if (rainbow && rainbow->IsCollected()) continue;
            // Collecting uses up the bubble but isn't a miss: Explode is not called, so no life is
            // lost here.
            Met(BubbleContact::Rainbow);
            if (rainbow) rainbow->Collect();
            DestroyProjectile();
            co_return;
        } else {
            // Any other tag counts as the face, unless something else in the list settles the
            // outcome.
            touchedLive = true;
        }
    }
    if (!touchedLive && !remembered) {
        // Only things that were already gone: the bubble flies on to whatever lies behind them.
        m_DidHit = false;
        // With the flag down and the list empty, the next contact starts a new check.
        m_ColliderList.clear();
        co_return;
    }
    // With several wrong pieces, the last one touched decides the contact kind and the colour of
    // the burst. The position comes from the ring's hit point, or from the bubble if there is
    // none.
    if (remembered) {
        const bool blocked = remembered->GetShieldInfo() && remembered->GetShieldInfo()->IsBlocked();
        const BubbleContact contact = blocked ? BubbleContact::BlockedPiece : BubbleContact::WrongPiece;
        Met(contact);
        ShieldController* ring = remembered->m_ShieldController.Get();
        Vector3 at = ring && ring->m_HitPoint ? ring->m_HitPoint->position() : transform().position();
        Explode(contact, at, remembered->ShieldType() ? remembered->ShieldType()->color : ShieldColor());
    } else {
        Met(BubbleContact::Face);
        FaceController* face = m_Gameplay ? m_Gameplay->Face() : nullptr;
        Vector3 at = face && face->m_HitPoint ? face->m_HitPoint->position() : transform().position();
        Explode(BubbleContact::Face, at, ShieldColor());
        if (face) face->HitFace();
    }
    // Copied first, because DestroyProjectile can lead to this bubble being set up again, and Init
    // clears m_OnHitCallback.
    std::function<void(bool)> callback = m_OnHitCallback;
    DestroyProjectile();
    if (callback) callback(false);
}

// Works on a copy, so the loop holds even if a break alters the piece's list. Blocked neighbours,
// which carry the Obstacle tag, survive the bomb.
void Projectile::BreakAdjacentShields(ShieldPiece& piece) {
    std::vector<Ref<ShieldPiece>> neighbours = piece.m_AdjacentShields;
    for (auto& n : neighbours) {
        if (!n || n->IsBroken() || n->gameObject().CompareTag(Tags::Obstacle)) continue;
        n->Break(transform().position());
    }
}

void Projectile::Met(BubbleContact contact) {
    if (IGameplay* gameplay = m_Gameplay.Get()) gameplay->Events().bubbleMet.Invoke(*this, contact);
}

void Projectile::Explode(BubbleContact cause, Vector3 position, Color color) {
    IGameplay* gameplay = m_Gameplay.Get();
    if (!gameplay) return;
    // The miss is announced even when it costs no life. A bubble thrown at serial 3 that misses at
    // serial 4 raises this event but skips Kill; one with a negative serial always costs a life.
    gameplay->Events().missed.Invoke(cause, position, color);
    // A bubble thrown at a wave that has ended since (its ring is gone) costs no life.
    if (m_ThrownInWave < 0 || m_ThrownInWave == gameplay->WaveSerial()) gameplay->Kill();
}

// The bubble is despawned before the callbacks run, so they find it already out of play.
void Projectile::DestroyProjectile() {
    Despawn();
    if (m_OnDestroyCallback) m_OnDestroyCallback(*this);
    // Copied: the launcher's refill may hand this bubble a new one.
    if (std::function<void()> finished = m_OnFinished) finished();
}

void Projectile::OnDespawn() {
    PoolObject::OnDespawn();
    // The trail is switched off and cleared before the move to m_ParkAt, so that the jump leaves
    // no streak across the screen.
    if (m_TrailRenderer) {
        m_TrailRenderer->SetEnabled(false);
        m_TrailRenderer->Clear();
    }
    if (m_Collider) m_Collider->SetEnabled(false);
    if (m_RigidBody2D) {
        m_RigidBody2D->SetBodyType(RigidbodyType2D::Kinematic);
        m_RigidBody2D->SetVelocity({0, 0});
    }
    if (m_ParkAt) transform().SetPosition(m_ParkAt->position());
}
