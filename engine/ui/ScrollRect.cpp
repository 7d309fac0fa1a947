/*
 * Moves a content rectangle within a viewport by dragging, wheel, inertia or a normalized
 * position. Edges are compared in the viewport's local space: CalculateOffset returns the
 * correction that brings a proposed move back to the edges, and SetContentAnchoredPosition writes
 * the result along the enabled axes. Drag and wheel handlers move the content at once; LateUpdate
 * measures the drag's speed, coasts once the drag has ended and tells listeners about changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return gameObject().rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = m_Content.Get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // Content that waits for a layout pass has no size yet; settle it first.
    LayoutRebuilder::RebuildIfMarked(*c);
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The box starts inverted so that the first corner sets both ends. Taking all four corners
    // also covers rotated or scaled content.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const auto& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view = ViewBounds(), content = ContentBounds();
    float viewMin = axis == 0 ? view.min.x : view.min.y;
    float contentMin = axis == 0 ? content.min.x : content.min.y;
    float hidden = axis == 0 ? content.size().x - view.size().x : content.size().y - view.size().y;
    // Content that fits has no scroll range, so the answer is just 0 or 1 and the division by a
    // size near zero is avoided.
    if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // 0 shows the content's left or bottom edge, 1 its right or top. A view from 0 to 100 over
    // content from -150 to 150 hides 200, giving 150 / 200 = 0.75.
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = axis == 0 ? content.size().x - view.size().x : content.size().y - view.size().y;
    if (hidden <= 0.0f) return;
    float viewMin = axis == 0 ? view.min.x : view.min.y;
    float contentMin = axis == 0 ? content.min.x : content.min.y;
    // The inverse of NormalizedPosition: with a view from 0 to 100, content from -150 to 150 and
    // value 0.25, the content's minimum belongs at -50, so it moves by 100.
    float delta = (viewMin - value * hidden) - contentMin;
    Vector2 p = c->anchoredPosition();
    (axis == 0 ? p.x : p.y) += delta;
    SetContentAnchoredPosition(p);
    m_PrevPosition = p;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(0, p.x);
    SetNormalizedPosition(1, p.y);
}

// Returns what to add to `delta` to stay within the edges, zero if it already does. With a view
// from 0 to 100 and content from -150 to 150, a delta of 200 puts the left edge at 50, so the
// offset is -50 and the move ends at 150.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    content.min += delta;
    content.max += delta;
    if (m_Horizontal) {
        // Content narrower than the view keeps its left edge at the view's.
        if (content.size().x <= view.size().x || content.min.x > view.min.x) offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) offset.x = view.max.x - content.max.x;
    }
    if (m_Vertical) {
        // Content shorter than the view keeps its top edge at the view's.
        if (content.size().y <= view.size().y || content.max.y < view.max.y) offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) offset.y = view.min.y - content.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!m_Horizontal) p.x = cur.x;
    if (!m_Vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

// Measured against the viewport, not the content, so moving the content during a drag does not
// change the pointer's reading.
Vector2 ScrollRect::ViewportLocal(Vector2 designPosition) const {
    RectTransform* v = viewport();
    if (!v) return designPosition;
    Vector3 local = v->InverseTransformPoint(Canvas::DesignToWorldFor(*v, designPosition));
    return {local.x, local.y};
}

// Touching the content stops its coasting even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_Velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!m_Content) return;
    // From the press, not from where the drag threshold was crossed: the page stays under the finger.
    m_PointerStartLocal = ViewportLocal(data.pressPosition);
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_Dragging || !m_Content) return;
    // Computed from the start of the drag rather than summed from steps: a pointer that went 50
    // past an edge has to come back 50 before the content moves again.
    Vector2 target = m_ContentStartPosition + (ViewportLocal(data.position) - m_PointerStartLocal);
    Vector2 cur = m_Content->anchoredPosition();
    target += CalculateOffset(target - cur);
    SetContentAnchoredPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_Dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!m_Content) return;
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the user shows what is above
    // A view that scrolls one way also accepts the wheel's other axis when that is the larger:
    // vertical only, (3, 1) scrolls by 3.
    if (m_Vertical && !m_Horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (m_Horizontal && !m_Vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 cur = m_Content->anchoredPosition();
    Vector2 target = cur + delta * m_ScrollSensitivity;
    target += CalculateOffset(target - cur);
    SetContentAnchoredPosition(target);
    m_Velocity = {};
}

void ScrollRect::OnEnable() {
    if (m_Content) m_PrevPosition = m_Content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    // OnDrag does nothing without this flag, so a drag cut off here resumes only with a new
    // OnBeginDrag.
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    // The speed measurement below divides by dt.
    if (dt <= 0.0f) return;
    if (!m_Dragging && (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f)) {
        Vector2 cur = c->anchoredPosition();
        // Raising the rate to dt makes the slowdown independent of the frame rate: at a rate of
        // 0.25, one step of 1 s and two of 0.5 s both leave a quarter of the speed.
        float keep = std::pow(m_DecelerationRate, dt);
        m_Velocity *= keep;
        // Decay alone only approaches zero, so slow movement is cut off here.
        if (std::fabs(m_Velocity.x) < UiSettings::SCROLL_STOP_SPEED) m_Velocity.x = 0;
        if (std::fabs(m_Velocity.y) < UiSettings::SCROLL_STOP_SPEED) m_Velocity.y = 0;
        Vector2 target = cur + m_Velocity * dt;
        Vector2 offset = CalculateOffset(target - cur);
        // Coasting into an edge stops there.
        if (offset.x != 0.0f) m_Velocity.x = 0;
        if (offset.y != 0.0f) m_Velocity.y = 0;
        SetContentAnchoredPosition(target + offset);
    }
    Vector2 pos = c->anchoredPosition();
    if (m_Dragging && m_Inertia) {
        Vector2 measured = (pos - m_PrevPosition) / dt;
        // Smoothing evens out uneven input, and a pointer held still lets the speed sink towards
        // zero, so letting go later does not fling the content.
        m_Velocity = Vector2::Lerp(m_Velocity, measured, dt * UiSettings::SCROLL_VELOCITY_SMOOTHING);
    }
    if (!m_Inertia) m_Velocity = {};
    m_PrevPosition = pos;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    // Without listeners the bounds, and the layout they may trigger, are not computed.
    if (onValueChanged.GetListenerCount() == 0) return;
    Vector2 n = normalizedPosition();
    if (n != m_LastNotified) {
        m_LastNotified = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace engine
