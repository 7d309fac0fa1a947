#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

/// Placement of a scene object: local position, rotation and scale relative to its parent, and the ordered
/// list of children. World values are derived from the parent chain on demand.
class Transform : public Component {
public:
    Transform() { Touch(); }

    // Local placement.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { Assign(m_LocalRotation, q.Normalized()); }
    Vector3 localEulerAngles() const {
        // Read several times a frame for a turning ring (before and after its turn, by the spin sound): worked
        // out again only for another rotation.
        if (!m_EulerKnown || std::memcmp(&m_EulerOf, &m_LocalRotation, sizeof(Quaternion)) != 0) {
            m_Euler = m_LocalRotation.EulerAngles();
            m_EulerOf = m_LocalRotation;
            m_EulerKnown = true;
        }
        return m_Euler;
    }
    void SetLocalEulerAngles(Vector3 e) { Assign(m_LocalRotation, Quaternion::Euler(e)); }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { Assign(m_LocalScale, s); }

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    /// Product of the scales up the chain (exact when no parent is rotated against a non-uniform scale).
    Vector3 lossyScale() const;

    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }

    /// Turns by Euler angles (degrees), in the object's own axes or the world's.
    void Rotate(Vector3 euler, Space space = Space::Self);
    /// Turns about the view axis (z) by `degrees`, counter-clockwise positive.
    void RotateZ(float degrees) { Rotate({0, 0, degrees}); }
    void Translate(Vector3 delta, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    /// One placement of a chain: a transform's local position, rotation and scale.
    struct Link {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    /// A point of a transform's own space in its parent's: what TransformPoint does at each step up.
    static Vector3 PlaceInParent(const Link& link, Vector3 local) {
        return link.position + link.rotation * Vector3::Scale(link.scale, local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const { return m_Parent; }
    /// Re-parents (nullptr = scene root). With `worldPositionStays` the world placement is kept,
    /// otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const { return m_Children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_Children; }
    /// Place among the parent's children; for a root object, among the scene's roots (see rootOrder).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Brings the object to the front of its siblings (a root: in front of every other root, where it stays
    /// when roots are created later, as a popup over screens or an automation marker kept last).
    void SetAsLastSibling();
    /// Orders the scene's roots: ascending root order, then creation order. A new root has order 0; placing a
    /// root with SetAsLastSibling / SetAsFirstSibling / SetSiblingIndex gives it (and, for a place in the
    /// middle, the roots around it) an order. Canvases of equal sorting order draw in their roots' order.
    int64_t rootOrder() const { return m_RootOrder; }
    bool IsChildOf(const Transform& other) const;
    /// The child with this name, or a path "a/b/c" of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    Transform& root();

    bool IsRect() const { return m_IsRect; }
    /// Grows whenever anything the world placement is made from changes, here or up the chain (equal
    /// stamps: the same position, rotation and scale as before).
    uint64_t poseStamp() const { return ChainStamp(); }

protected:
    /// Marks a change of anything the world placement of this transform (or one below it) is made from.
    void Touch() { m_PoseVersion = ++s_PoseClock; }
    /// Sets a field the placement is made from, marking a change only when it is one: setting the same
    /// value again (an animation holding still, a tween at rest) leaves what was worked out from it valid.
    /// Bit for bit, so that even a zero's sign counts.
    template <class T>
    void Assign(T& field, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Touch();
    }

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale{1, 1, 1};
    bool m_IsRect = false;

private:
    friend class GameObject;
    friend class Scene;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    int64_t m_RootOrder = 0;
    // World position and rotation, kept with the newest change of the chain up to the root they were
    // made from (changes are numbered by one clock for every transform, so a change anywhere up the chain
    // gives a newer number): read again without any of them moving, they are not worked out again.
    inline static uint64_t s_PoseClock = 0;
    uint64_t m_PoseVersion = 0;
    mutable uint64_t m_PositionStamp = 0;
    mutable uint64_t m_RotationStamp = 0;
    mutable Vector3 m_Position;
    mutable Quaternion m_Rotation;
    // localEulerAngles() as last worked out, with the local rotation it was worked out from.
    mutable bool m_EulerKnown = false;
    mutable Quaternion m_EulerOf;
    mutable Vector3 m_Euler;
    uint64_t ChainStamp() const {
        uint64_t stamp = 0;
        for (const Transform* t = this; t; t = t->m_Parent) stamp = std::max(stamp, t->m_PoseVersion);
        return stamp;
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    /// The smallest axis-aligned rectangle holding `count` points (count >= 1).
    static Rect Enclosing(const Vector2* points, int count) {
        float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, points[i].x);
            x1 = std::max(x1, points[i].x);
            y0 = std::min(y0, points[i].y);
            y1 = std::max(y1, points[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// A UI placement: anchors (fractions of the parent's rectangle), pivot (fraction of its own rectangle),
/// anchored position (offset of the pivot from the anchor reference point) and size delta, in design pixels,
/// y up. Under a parent that is not a RectTransform the anchored position is the local position.
class RectTransform : public Transform {
public:
    RectTransform() { m_IsRect = true; }

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 v) { Assign(m_AnchorMin, v); }
    void SetAnchorMax(Vector2 v) { Assign(m_AnchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Assign(m_AnchorMin, min);
        Assign(m_AnchorMax, max);
    }
    void SetPivot(Vector2 v) { Assign(m_Pivot, v); }
    void SetAnchoredPosition(Vector2 v) { Assign(m_AnchoredPosition, v); }
    void SetSizeDelta(Vector2 v) { Assign(m_SizeDelta, v); }
    /// Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    /// Own rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    /// Sets the size along one axis by changing the size delta (0 = horizontal, 1 = vertical).
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// The four world corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Whether a world point lies inside the rectangle (rotation and scale taken into account).
    bool ContainsWorldPoint(Vector2 world) const;

    /// Local position that the anchors and anchored position put the pivot at.
    Vector3 ComputeLocalPosition() const;
    void SetFromLocalPosition(Vector3 p);

private:
    Vector2 AnchorReference() const;
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};
    // rect() as last worked out, with the chain's stamp it was worked out at.
    mutable uint64_t m_RectStamp = 0;
    mutable Rect m_Rect{};
};

}  // namespace engine
