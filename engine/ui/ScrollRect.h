#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSettings.h"

namespace engine {

/// A scroll view: its content rectangle moves inside the viewport (its own rectangle unless one is set;
/// give the viewport a RectMask to clip) when dragged, flung or wheeled. The position is also readable and
/// settable as a normalised position per axis: 0 = left / bottom edge of the content in view, 1 = right /
/// top edge in view. Coasting uses real time, so it keeps going while the game's time scale is 0.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* r) { m_Content = r; }
    /// The viewport; defaults to this object's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { m_Viewport = r; }

    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType t) { m_MovementType = t; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool v) { m_Inertia = v; }
    /// Fraction of the fling velocity left after one second.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float r) { m_DecelerationRate = r; }
    /// Multiplier of the wheel step.
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }

    /// Design pixels per second the content coasts at.
    Vector2 velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool dragging() const { return m_Dragging; }

    /// Raised with the normalised position whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    /// How far the content must move after a move by `delta` to stay inside the rules.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    Vector2 ViewportLocal(Vector2 designPosition) const;
    void NotifyIfMoved();

    Ref<RectTransform> m_Content, m_Viewport;
    bool m_Horizontal = true, m_Vertical = true;
    MovementType m_MovementType = MovementType::Clamped;
    bool m_Inertia = true;
    float m_DecelerationRate = UiSettings::SCROLL_DECELERATION_RATE;
    float m_ScrollSensitivity = 1.0f;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocal, m_ContentStartPosition;
    Vector2 m_PrevPosition;
    Vector2 m_LastNotified{-1, -1};
};

}  // namespace engine
