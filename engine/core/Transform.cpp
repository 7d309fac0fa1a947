/*
 * Keeps each object's place in the tree and converts between its local values and world space.
 * Only local values and the parent link are authoritative: world position and rotation are worked
 * out up the parent chain and kept against a chain stamp, so writers must go through Assign or
 * call Touch. Setters of world values convert through the parent before storing local ones.
 * Reparenting and reordering first ask the scene, which may hold the change back while an
 * activation change is walking objects. A rect transform derives its x and y from anchors and its
 * parent's rectangle instead of storing them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::localPosition() const {
    if (m_IsRect) return static_cast<const RectTransform*>(this)->ComputeLocalPosition();
    return m_LocalPosition;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (m_IsRect) static_cast<RectTransform*>(this)->SetFromLocalPosition(p);
    else Assign(m_LocalPosition, p);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = PlaceInParent({localPosition(), m_LocalRotation, m_LocalScale}, local);
    return m_Parent ? m_Parent->TransformPoint(inParent) : inParent;
}

// Undoes the transforms from the root down: the recursion first brings the point into the parent's
// space, then translation, rotation and scale are removed here, in that order. An axis scaled to
// nearly zero cannot be inverted and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vector3 v = m_LocalRotation.Inverse() * (inParent - localPosition());
    auto safeDiv = [](float a, float b) { return std::fabs(b) > Mathf::Epsilon ? a / b : 0.0f; };
    return {safeDiv(v.x, m_LocalScale.x), safeDiv(v.y, m_LocalScale.y), safeDiv(v.z, m_LocalScale.z)};
}

Vector3 Transform::position() const {
    const uint64_t stamp = ChainStamp();
    // The stamp stands for the whole chain, so moving a parent also makes the kept value stale.
    if (stamp != m_PositionStamp) {
        m_Position = m_Parent ? m_Parent->TransformPoint(localPosition()) : localPosition();
        m_PositionStamp = stamp;
    }
    return m_Position;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    const uint64_t stamp = ChainStamp();
    if (stamp != m_RotationStamp) {
        m_Rotation = m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
        m_RotationStamp = stamp;
    }
    return m_Rotation;
}

void Transform::SetRotation(Quaternion q) {
    Assign(m_LocalRotation, (m_Parent ? m_Parent->rotation().Inverse() * q : q).Normalized());
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// A per-axis product that ignores rotation, so it is only approximate when a parent is scaled
// unevenly and a child is rotated.
Vector3 Transform::lossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left, then converts back through the parent.
    if (space == Space::Self) Assign(m_LocalRotation, (m_LocalRotation * q).Normalized());
    else SetRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

// A transform counts as a child of itself, which SetParent relies on to refuse putting one under
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_Parent) return;
    if (!ENGINE_ASSERT(!newParent || !newParent->IsChildOf(*this),
                       "SetParent: a transform cannot be put under itself or its own child"))
        return;
    Scene& scene = gameObject().scene();
    // Asked from an OnEnable/OnDisable of an activation change: applied when that change has finished.
    if (!scene.AllowReparent(*this, newParent, worldPositionStays)) return;

    // The world pose must be read before the parent link changes, since afterwards the same
    // getters would answer for the new chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    if (m_Parent) {
        auto& sib = m_Parent->m_Children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_Parent = newParent;
    Touch();
    scene.NoteTreeChange();
    if (newParent) m_RootOrder = 0;  // back at the root later, it takes the place of a new root
    if (newParent) newParent->m_Children.push_back(this);

    if (worldPositionStays) {
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        // Under a parent scaled to nearly zero the world scale is kept as the local one. Otherwise
        // world scale 2 under a parent of scale 4 gives 0.5.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > Mathf::Epsilon ? a / b : a; };
        m_LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        Touch();
        SetPosition(worldPos);
    }
    // A root has no parent to switch it off, so it is treated as being under an active one.
    gameObject().UpdateActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
    scene.ApplyHierarchyChanges();
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) {
        std::vector<GameObject*> roots;
        gameObject().scene().GetRootObjects(roots);
        return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    auto& sib = m_Parent->m_Children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) {
        // Roots are ordered by their root order (see rootOrder), so placing one renumbers around it.
        std::vector<GameObject*> roots;
        gameObject().scene().GetRootObjects(roots);
        roots.erase(std::remove(roots.begin(), roots.end(), &gameObject()), roots.end());
        const int n = static_cast<int>(roots.size());
        index = std::clamp(index, 0, n);
        if (n == 0) return;
        if (index == n) {
            // Lands above both the last root and 0: after a last order of 0 it gets 1, after -3 it
            // also gets 1.
            m_RootOrder = std::max<int64_t>(roots.back()->transform().m_RootOrder, 0) + 1;
        } else if (index == 0) {
            m_RootOrder = std::min<int64_t>(roots.front()->transform().m_RootOrder, 0) - 1;
        } else {
            // This transform takes 0 and the others are numbered around it. With four others and
            // index 2 they get -2, -1, 1, 2.
            for (int i = 0; i < n; ++i) roots[static_cast<size_t>(i)]->transform().m_RootOrder = i < index ? i - index : i - index + 1;
            m_RootOrder = 0;
        }
        return;
    }
    if (gameObject().scene().DeferHierarchyChange({Scene::HierarchyChange::SiblingIndex, &gameObject(), nullptr, false, true, index}))
        return;
    auto& sib = m_Parent->m_Children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index counts among the other siblings: moving A to 2 in A,
    // B, C gives B, C, A. SetAsLastSibling relies on the clamp.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Follows slash-separated names one level at a time, inactive children included. The first child
// with a matching name is taken without backtracking, so a later namesake holding the rest of the
// path is not tried. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_Children)
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

// --- RectTransform ---

namespace {
// Only the direct parent counts: a plain transform in between makes the rect behave as if its
// parent had zero size.
const RectTransform* RectParent(const Transform& t) {
    Transform* p = t.parent();
    return (p && p->IsRect()) ? static_cast<const RectTransform*>(p) : nullptr;
}
}  // namespace

Rect RectTransform::rect() const {
    // The rectangle is made of this transform's anchors, pivot and size and those of the rect parents above
    // it; every change of them (or of the parents) moves the chain's stamp, so an equal stamp is the same
    // rectangle as last time.
    const uint64_t stamp = poseStamp();
    if (stamp == m_RectStamp) return m_Rect;
    Vector2 parentSize{0, 0};
    if (auto* p = RectParent(*this)) parentSize = p->rect().size();
    // Anchors give a share of the parent and the size delta is added: parent width 200, anchors
    // 0.25 to 0.75 and delta 10 make 110.
    Vector2 size = Vector2::Scale(parentSize, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    // The pivot is the local origin, so width 110 with pivot 0.5 starts at x = -55.
    m_Rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    m_RectStamp = stamp;
    return m_Rect;
}

// The point, in the parent's space, from which the anchored position is measured. It lies between
// the anchors at the pivot's fraction: in a parent spanning -100 to 100, anchors 0 and 1 with
// pivot 0.5 give 0, with pivot 0 give -100.
Vector2 RectTransform::AnchorReference() const {
    auto* p = RectParent(*this);
    if (!p) return {0, 0};
    Rect r = p->rect();
    Vector2 anchor{Mathf::LerpUnclamped(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
                   Mathf::LerpUnclamped(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
    return r.min() + Vector2::Scale(r.size(), anchor);
}

Vector3 RectTransform::ComputeLocalPosition() const {
    Vector2 p = AnchorReference() + m_AnchoredPosition;
    return {p.x, p.y, m_LocalPosition.z};
}

void RectTransform::SetFromLocalPosition(Vector3 p) {
    Assign(m_AnchoredPosition, Vector2{p.x, p.y} - AnchorReference());
    // Anchors work in x and y only, so depth is the one part of the stored local position a rect
    // uses.
    Assign(m_LocalPosition.z, p.z);
}

void RectTransform::StretchToParent() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_Pivot = {0.5f, 0.5f};
    m_AnchoredPosition = {0, 0};
    m_SizeDelta = {0, 0};
    Touch();
}

// Solves the size formula of rect() for the delta, leaving anchors alone: size 150 with anchors 0
// to 1 in a parent 200 wide stores -50. Axis 0 is x, any other value is y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize{0, 0};
    if (auto* p = RectParent(*this)) parentSize = p->rect().size();
    if (axis == 0) m_SizeDelta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    Touch();
}

// Corners go round from the minimum one: min x and min y, then max y, then both max, then max x
// with min y.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space keeps the check right for rotated and scaled rects.
    Vector3 local = InverseTransformPoint(world);
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
