#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/model/GameSettings.h"
#include "game/model/ShieldInfo.h"
#include "game/model/SlotInfo.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class ShieldController;

/// One of the ring's eight pieces: a normal piece of its slot's colour (tag "Shield") or a blocked one
/// (tag "Obstacle") that is released once no unbroken normal piece flanks it. Breaking it scores a point on
/// the face, hides it, throws its fragments apart and removes it all two seconds later.
///
/// Physics: the shape bubbles touch (`m_Collider2D`) sits on the piece's own object and has no body of its
/// own, so it follows the turning root and takes part in contacts whatever the piece's body
/// (`m_RigidBody2D`, on a child) is switched to. The fragments carry bodies and colliders on the fragments
/// layer (PhysicsLayers), which bubbles do not meet: they never touch a bubble.
class ShieldPiece : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::SpriteRenderer> m_Renderer;
    /// Drawn on the piece and kept upright while the ring turns.
    engine::Ref<engine::SpriteRenderer> m_RendererIcon;
    /// The bright edge around a blocked piece (drawn behind it): the block's own colour stays apart from the
    /// palette's, and the edge makes the obstacle stand out from every background. Shown only while the
    /// piece is blocked; may be empty.
    engine::Ref<engine::SpriteRenderer> m_RendererRim;
    engine::Ref<engine::Rigidbody2D> m_RigidBody2D;
    engine::Ref<engine::Collider2D> m_Collider2D;
    /// Holds the fragments: each child has a sprite renderer (hidden until the break), a rigid body and a
    /// collider on the fragments layer.
    engine::Ref<engine::Transform> m_BrokenPiecesContainer;
    /// The neighbours on the ring, normally the two adjacent slots.
    std::vector<engine::Ref<ShieldPiece>> m_AdjacentShields;

    // Set by Init.
    std::vector<engine::Ref<engine::Rigidbody2D>> m_BrokenPieces;
    engine::Ref<ShieldController> m_ShieldController;
    const GameSettings::ShieldType* m_ShieldType = nullptr;
    ShieldInfo* m_ShieldInfo = nullptr;
    const SlotInfo* m_SlotInfo = nullptr;

    const GameSettings::ShieldType* ShieldType() const { return m_ShieldType; }
    ShieldInfo* GetShieldInfo() const { return m_ShieldInfo; }

    /// Sets the piece up for a slot. `shieldColorGroup` is the run's record of the slot (a release is
    /// written into it); the palette entry and the looks must outlive the piece.
    void Init(ShieldController& controller, ShieldInfo& shieldColorGroup, const GameSettings::ShieldType& shieldType,
              const SlotInfo& slotInfo);
    /// Breaks the piece; `projectilePosition` is the world position of what broke it. A piece breaks once:
    /// later calls (a second contact in the same frame, a bomb reaching a piece already broken) do nothing.
    void Break(engine::Vector3 projectilePosition);
    /// Releases the block when no unbroken normal piece flanks it any more.
    void CheckBlocks();

    /// `Break` has run.
    bool IsBroken() const { return m_Broken; }
    /// The object exists and the body is drawn: what neighbours count.
    bool IsUnbroken() const;
    /// Where the piece's own +x axis points in the world, degrees in (-180, 180].
    float FacingDegrees() const;

    void LateUpdate() override;

private:
    void LoadNormalPiece();
    int ActiveAdjacents(ShieldPiece*& piece) const;
    void SetTagAll(const char* tag);

    bool m_Broken = false;
    // The facing as last worked out, with the pose stamp of the piece's transform it was worked out at: the
    // throw preview asks it several times a frame for every piece.
    mutable uint64_t m_FacingStamp = 0;
    mutable float m_Facing = 0.0f;
};
