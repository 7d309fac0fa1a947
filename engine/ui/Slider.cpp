/*
 * Holds a number in a range and mirrors it in the anchors of a fill and a handle. Value changes go
 * through Set, which clamps, stores, moves the anchors and then raises the event. Pointer input
 * takes the opposite path: a press or drag becomes a fraction of the parent rectangle, and
 * SetNormalizedValue turns that into a value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Slider::ClampValue(float v) const {
    v = Mathf::Clamp(v, m_MinValue, m_MaxValue);
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    // A minimum raised past the maximum pulls the maximum along, so the range can become empty but
    // not inverted.
    if (m_MaxValue < m_MinValue) m_MaxValue = m_MinValue;
    // Clamps the stored value to the new range, which may change it and notify listeners.
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    if (m_MinValue > m_MaxValue) m_MinValue = m_MaxValue;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    // Compared after clamping: setting 5 on a 0..1 slider that already stands at 1 raises nothing.
    bool changed = clamped != m_Value;
    m_Value = clamped;
    // Done before the event, so listeners find the anchors matching the new value.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(m_Value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (m_MaxValue <= m_MinValue) return 0.0f;
    return (m_Value - m_MinValue) / (m_MaxValue - m_MinValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(m_MinValue, m_MaxValue, Mathf::Clamp01(t))); }

void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float t = normalizedValue();
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // A reversed fill grows from the far edge: at t = 0.25 it spans anchors 0.75 to 1 and the
        // handle sits at 0.75. Only the slider's axis is written; the other keeps its anchors.
        if (reversed) {
            set(mn, 1.0f - t);
            set(mx, 1.0f);
        } else {
            set(mn, 0.0f);
            set(mx, t);
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        float at = reversed ? 1.0f - t : t;
        set(mn, at);
        set(mx, at);
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(Vector2 designPosition) {
    RectTransform* area = nullptr;
    // The handle's parent is preferred, then the fill's, then the slider's own rectangle, since
    // anchors are fractions of the parent and the pointer must be measured in the same space.
    if (RectTransform* h = m_HandleRect.Get(); h && h->parent() && h->parent()->IsRect())
        area = static_cast<RectTransform*>(h->parent());
    else if (RectTransform* f = m_FillRect.Get(); f && f->parent() && f->parent()->IsRect())
        area = static_cast<RectTransform*>(f->parent());
    else
        area = gameObject().rectTransform();
    if (!area) return;
    Vector3 world = Canvas::DesignToWorldFor(*area, designPosition);
    Vector3 local = area->InverseTransformPoint(world);
    Rect r = area->rect();
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    // Subtracting the rectangle's origin makes the fraction independent of the pivot: with x =
    // -100, width 200 and local.x = 50 it is 150 / 200 = 0.75, or 0.25 once reversed. A side
    // without length gives 0 rather than a division by zero.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Checked again because a press listener raised by the base call may have turned interaction
    // off.
    if (IsInteractable()) UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateDrag(data.position);
}

}  // namespace engine
