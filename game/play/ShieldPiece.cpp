/*
 * Carries one ring piece from setup to removal. Init keeps pointers to the slot record, palette
 * entry and looks, and dresses the piece as blocked or normal; CheckBlocks later turns a blocked
 * piece normal through the same LoadNormalPiece. Break disables the renderer, which is what makes
 * IsUnbroken false for the neighbours, then throws the fragments, schedules the removal and only
 * at the end tells the event listeners and the ring. CheckBlocks does nothing until Init has
 * supplied the slot record.
 */
#include "game/play/ShieldPiece.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/model/Tags.h"
#include "game/play/IGameplay.h"
#include "game/play/ShieldController.h"

using namespace engine;

namespace {

// Both arguments are held by value because the coroutine outlives its caller, and references could
// dangle across the wait. Each Ref is tested afterwards, as its object may be gone by then.
Routine DestroyLater(std::vector<Ref<Rigidbody2D>> fragments, Ref<GameObject> piece) {
    co_await WaitForSeconds(2.0f);
    for (auto& f : fragments)
        if (f) f->scene().Destroy(f->gameObject());
    if (piece) piece->scene().Destroy(*piece);
}

}  // namespace

void ShieldPiece::SetTagAll(const char* tag) {
    gameObject().SetTag(tag);
    // Contacts are told apart by the tag of the collider's object.
    if (m_Collider2D) m_Collider2D->gameObject().SetTag(tag);
}

void ShieldPiece::Init(ShieldController& controller, ShieldInfo& shieldColorGroup, const GameSettings::ShieldType& shieldType,
                       const SlotInfo& slotInfo) {
    m_ShieldController = &controller;
    m_ShieldType = &shieldType;
    m_ShieldInfo = &shieldColorGroup;
    m_SlotInfo = &slotInfo;
    if (m_ShieldInfo->IsBlocked()) {
        SetTagAll(Tags::Obstacle);
        if (m_Renderer) {
            m_Renderer->SetSprite(slotInfo.m_BlockImage);
            m_Renderer->SetColor(slotInfo.m_BlockType.color);
        }
        if (m_RendererIcon) m_RendererIcon->SetSprite(slotInfo.m_BlockType.icon);
        if (m_RendererRim) m_RendererRim->SetEnabled(true);
    } else {
        LoadNormalPiece();
    }
    // Emptied first so that a repeated Init does not list a fragment twice.
    m_BrokenPieces.clear();
    if (m_BrokenPiecesContainer) {
        m_BrokenPiecesContainer->SetParent(&controller.transform(), true);
        for (Transform* child : m_BrokenPiecesContainer->children()) {
            // Fragments show the slot's palette colour, blocked pieces' too.
            if (auto* r = child->GetComponent<SpriteRenderer>()) r->material().SetColor("_Color", shieldType.color);
            if (auto* body = child->GetComponent<Rigidbody2D>()) m_BrokenPieces.emplace_back(body);
        }
    }
    gameObject().SetActive(true);
}

void ShieldPiece::LoadNormalPiece() {
    SetTagAll(Tags::Shield);
    if (m_Renderer) {
        if (m_SlotInfo) m_Renderer->SetSprite(m_SlotInfo->m_NormalImage);
        if (m_ShieldType) m_Renderer->SetColor(m_ShieldType->color);
    }
    if (m_RendererIcon && m_ShieldType) m_RendererIcon->SetSprite(m_ShieldType->icon);
    if (m_RendererRim) m_RendererRim->SetEnabled(false);
}

bool ShieldPiece::IsUnbroken() const { return !IsDestroyed() && m_Renderer && m_Renderer->enabled(); }

float ShieldPiece::FacingDegrees() const {
    const uint64_t stamp = transform().poseStamp();
    // The angle is worked out again only when the transform's pose stamp has changed.
    if (stamp != m_FacingStamp) {
        // The piece's own +x axis, in the world: Euler angles of a half-turned piece may read as flips.
        const Vector3 axis = transform().right();
        // atan2 covers the full circle: an axis of (0, 1) gives 90 and (0, -1) gives -90.
        m_Facing = std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
        m_FacingStamp = stamp;
    }
    return m_Facing;
}

void ShieldPiece::Break(Vector3 projectilePosition) {
    if (m_Broken) return;
    // Set before any call out, so a Break that re-enters through a listener or the ring returns at
    // once.
    m_Broken = true;
    IGameplay* gameplay = m_ShieldController ? m_ShieldController->m_Gameplay.Get() : nullptr;
    if (gameplay) gameplay->Point(m_ShieldType);
    if (m_Renderer) m_Renderer->SetEnabled(false);
    if (m_RendererIcon) m_RendererIcon->SetEnabled(false);
    if (m_RendererRim) m_RendererRim->SetEnabled(false);
    if (m_Collider2D) m_Collider2D->SetEnabled(false);

    const float force = m_ShieldController ? m_ShieldController->m_BrokenForce : 1.0f;
    if (m_BrokenPiecesContainer) {
        m_BrokenPiecesContainer->SetPositionAndRotation(transform().position(), transform().rotation());
        // Needs the parent, so it must run before the piece is detached further down.
        if (transform().parent()) m_BrokenPiecesContainer->SetLocalScale(transform().parent()->localScale());
    }
    for (auto& body : m_BrokenPieces) {
        if (!body) continue;
        Transform& t = body->transform();
        // Out of the hierarchy, the fragment no longer turns with the ring.
        t.SetParent(nullptr, true);
        if (auto* r = body->GetComponent<SpriteRenderer>()) r->SetEnabled(true);
        body->SetSimulated(true);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        // The offset shifts the random point downwards before it is normalised: (0.3, -0.4) has
        // length 0.5 and gives u = (0.6, -0.8). A zero length falls back to straight down instead
        // of dividing by zero.
        Vector2 c = Random::InsideUnitCircle() + Vector2{0.0f, -0.5f};
        const float len = c.Magnitude();
        Vector3 u = len > 0 ? Vector3{c.x / len, c.y / len, 0} : Vector3{0, -1, 0};
        Vector3 f = (u + (-projectilePosition - t.position())) * -force;
        body->AddForce({f.x, f.y}, ForceMode2D::Impulse);
    }
    transform().SetParent(nullptr, true);

    Ref<GameObject> self = &gameObject();
    // The removal runs on the gameplay, so it outlives the ring.
    if (gameplay)
        gameplay->StartRoutine(DestroyLater(m_BrokenPieces, self));
    else
        StartCoroutine(DestroyLater(m_BrokenPieces, self));
    if (gameplay) gameplay->Events().pieceBroken.Invoke(*this);
    if (m_ShieldController) m_ShieldController->Break(*this);
}

// `piece` ends as the last unbroken neighbour found, or null, so it identifies the only one just
// when the count is 1.
int ShieldPiece::ActiveAdjacents(ShieldPiece*& piece) const {
    int count = 0;
    piece = nullptr;
    for (const auto& a : m_AdjacentShields) {
        if (a && a->IsUnbroken()) {
            ++count;
            piece = a.Get();
        }
    }
    return count;
}

void ShieldPiece::CheckBlocks() {
    if (!m_ShieldInfo || !m_ShieldInfo->IsBlocked() || m_Broken) return;
    ShieldPiece* neighbour = nullptr;
    const int n = ActiveAdjacents(neighbour);
    // With no unbroken neighbour the block is released; with exactly one, only if that one is
    // blocked too. Two or more hold it, whatever their kind. `neighbour` is non-null whenever n is
    // 1.
    const bool release = n == 0 || (n == 1 && neighbour->m_ShieldInfo && neighbour->m_ShieldInfo->IsBlocked());
    if (!release) return;
    // Raised before the record changes, so listeners still see the slot as blocked.
    if (IGameplay* gameplay = m_ShieldController ? m_ShieldController->m_Gameplay.Get() : nullptr)
        gameplay->Events().blockReleased.Invoke(*this);
    m_ShieldInfo->IsBlocked(false);
    LoadNormalPiece();
    if (m_Renderer && m_ShieldType) {
        // Overrides the colour LoadNormalPiece has just set, so the tween starts from white and
        // bounces into the palette colour over one second.
        m_Renderer->SetColor(Color::White());
        Tweens::Color(*m_Renderer, m_ShieldType->color, 1.0f).SetEase(Ease::OutBounce);
    }
}

void ShieldPiece::LateUpdate() {
    if (m_RendererIcon) m_RendererIcon->transform().SetRotation(Quaternion::Identity());
}
