/*
 * Holds a collider's settings and passes them to the physics world by two routes. A shape edit
 * only raises a version number, which the world compares at its next step, while a filter edit is
 * written at once to the fixtures that exist. The local shape and the owning body are cached and
 * looked up again when their version differs.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/Placement.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : m_State(std::make_unique<ColliderState>()) {}

// Defined here because unique_ptr needs the complete ColliderState to delete it, and the header
// only declares that type.
Collider2D::~Collider2D() = default;

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == m_Offset) return;
    m_Offset = offset;
    ShapeChanged();
}

// Needs no version bump: each step compares this flag with the one last built and makes or drops
// fixtures to match.
void Collider2D::SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

void Collider2D::SetLayer(uint16_t bits) {
    m_Layer = bits;
    ApplyFilter();
}

void Collider2D::SetMask(uint16_t bits) {
    m_Mask = bits;
    ApplyFilter();
}

void Collider2D::ApplyFilter() {
    // Solid fixtures filter inside Box2D too; triggers are filtered by the world's own contact search.
    for (b2Fixture* f : m_State->fixtures) {
        // Starting from the fixture's current filter keeps its group index.
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = m_Layer;
        filter.maskBits = m_Mask;
        f->SetFilterData(filter);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Asked for every collider in every step: looked up again only when the tree has changed.
    const uint64_t version = scene().treeVersion();
    // A null result is cached too, so a collider without a body does not search again until the
    // tree changes.
    if (m_BodyVersion != version) {
        m_Body = GetComponentInParent<Rigidbody2D>();
        m_BodyVersion = version;
    }
    return m_Body;
}

const Collider2D::LocalShape& Collider2D::localShape() const {
    // The versions start at 0 and 1, so the first call builds.
    if (m_LocalShapeVersion != m_ShapeVersion) {
        m_LocalShape.circle = false;
        m_LocalShape.center = {};
        m_LocalShape.radius = 0.0f;
        m_LocalShape.pieces.clear();
        BuildLocalShape(m_LocalShape);
        m_LocalShapeVersion = m_ShapeVersion;
    }
    return m_LocalShape;
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    static thread_local std::vector<ConvexPart> parts;
    // A frame at the origin with no turn leaves the parts in world space, like `position`.
    ColliderState::BuildParts(*this, b2Vec2(0, 0), 0.0f, parts);
    if (parts.empty()) {
        Vector3 centre = Placement::Of(transform()).Point(transform().TransformPoint(Vector3(m_Offset)));
        return {centre.x, centre.y};
    }
    b2Vec2 p(position.x, position.y), best = p;
    // Negative means no part measured yet; with squared distances 4, 1, 1 the second part wins and
    // the tie keeps it.
    float bestDistance = -1.0f;
    for (const ConvexPart& part : parts) {
        b2Vec2 q = part.ClosestPoint(p);
        float d = b2DistanceSquared(p, q);
        if (d == 0.0f) return position;
        if (bestDistance < 0.0f || d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return {best.x, best.y};
}

void Collider2D::OnEnable() {
    m_World = &scene().System<PhysicsWorld>();
    m_World->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (m_World) m_World->RemoveCollider(*this);
    // Makes a repeated call do nothing.
    m_World = nullptr;
}

}  // namespace engine
