#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

/// What the EventSystem knows about one pointer while it delivers an event. Positions are design pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel movement in design pixels (scroll events only), y up.
    Vector2 scrollDelta;
    /// The object under the pointer (the topmost raycast target), if any.
    Ref<GameObject> pointerCurrentRaycast;
    /// The object the press went to (the handler of pointer down, else of click).
    Ref<GameObject> pointerPress;
    /// The topmost raycast target at the press, whether or not anything handled it.
    Ref<GameObject> rawPointerPress;
    /// The object that receives the drag of this press.
    Ref<GameObject> pointerDrag;
    /// Cleared once a drag takes over the press: the release is then no click.
    bool eligibleForClick = false;
    bool dragging = false;
};

// A component takes part in pointer events by implementing one of these. An event goes to the topmost
// raycast target under the pointer and bubbles up its parents to the first object with an active, enabled
// component that implements the handler; every such component on that object receives it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
/// Pointer up goes to whatever received the press, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// A click: down and up on the same handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// The press may become a drag (a scroll view stops coasting here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
