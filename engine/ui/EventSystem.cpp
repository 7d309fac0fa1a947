/*
 * Turns pointer events and wheel movement into handler calls on UI objects. OnInput passes the
 * frame's events to Process, which hands them to Press, Move or Release with the state kept for
 * that pointer id. A raycast over the registered canvases finds the graphic hit, and a walk up its
 * parents finds the handler. What Press records (press target, drag target, click eligibility)
 * decides what Move and Release send later. Handlers can change the tree or re-enter this system,
 * so state is looked up again by id and objects are held by reference across calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/WalkGuard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSettings.h"

namespace engine {

namespace {

bool IsLive(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

/// The first object from `go` up its parents with a live component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->As<H>() && IsLive(*c)) return &t->gameObject();
    return nullptr;
}

/// Calls `fn` on every live component of `go` implementing H. Collected first: a handler may add or
/// remove components.
template <class H, class F>
bool Execute(GameObject* go, F fn) {
    if (!go) return false;
    // A pointer handler of this object is running: freeing its tree now is refused.
    WalkGuard guard(WalkKind::Objects, go, "a pointer handler", go);
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (c->As<H>() && IsLive(*c)) targets.emplace_back(c.get());
    // Checked a second time, since an earlier handler in this loop may have destroyed or disabled
    // a later one.
    for (auto& r : targets)
        if (Component* c = r.Get(); c && IsLive(*c)) fn(*c->As<H>());
    return !targets.empty();
}

/// Execute on the handler of `go`'s hierarchy; the handler is returned as a reference (it may be gone).
template <class H, class F>
Ref<GameObject> ExecuteHierarchy(GameObject* go, F fn) {
    Ref<GameObject> handler(GetEventHandler<H>(go));
    Execute<H>(handler.Get(), fn);
    return handler;
}

// Searches in reverse drawing order: children from last to first, then the object's own graphics,
// so the first hit is the topmost one. Returning null here drops the whole subtree, which is how a
// group that does not block raycasts lets the pointer through to what lies beneath.
Graphic* RaycastNode(GameObject& go, Vector2 world) {
    if (!go.activeInHierarchy()) return nullptr;
    bool clipped = false;
    for (const auto& c : go.components()) {
        // A disabled group or mask has no effect on the search.
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* g = c->As<CanvasGroup>(); g && !g->blocksRaycasts()) return nullptr;
        if (c->As<RectMask>()) {
            RectTransform* rt = go.rectTransform();
            clipped = rt && !rt->ContainsWorldPoint(world);
        }
    }
    if (clipped) return nullptr;  // neither the mask's own rectangle nor anything clipped to it is hit
    const auto& children = go.transform().children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = RaycastNode(children[i]->gameObject(), world)) return hit;
    const auto& comps = go.components();
    for (size_t i = comps.size(); i-- > 0;)
        if (auto* g = comps[i]->As<Graphic>(); g && g->enabled() && !g->IsDestroyed() &&
                                                               g->raycastTarget() && g->Raycast(world))
            return g;
    return nullptr;
}

}  // namespace

void EventSystem::Register(Canvas& canvas) {
    // Registering a canvas again keeps its existing serial, and so its place among equals.
    for (auto& e : m_Canvases)
        if (e.canvas == &canvas) return;
    m_Canvases.push_back({&canvas, ++m_Serial});
}

void EventSystem::BringToFront(Canvas& canvas) {
    // The newest serial is the highest, so the canvas sorts last among those with equal sorting
    // and root order.
    for (auto& e : m_Canvases)
        if (e.canvas == &canvas) e.serial = ++m_Serial;
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase_if(m_Canvases, [&](const CanvasEntry& e) { return e.canvas == &canvas; });
}

Graphic* EventSystem::RaycastTop(Vector2 designPosition) const {
    m_Sorted = m_Canvases;
    // The drawing order (see Canvas): serials are unique, so the order is total.
    std::sort(m_Sorted.begin(), m_Sorted.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        int64_t ra = a.canvas->OverlayTieOrder(), rb = b.canvas->OverlayTieOrder();
        return ra != rb ? ra < rb : a.serial < b.serial;
    });
    // Asked from the last drawn backwards: with sorting orders 0, 0 and 5, the canvas at 5 comes
    // first, then the later of the two at 0.
    for (size_t i = m_Sorted.size(); i-- > 0;) {
        Canvas& c = *m_Sorted[i].canvas;
        if (!c.isActiveAndEnabled()) continue;
        // Canvases may sit at different places, so the design position is converted separately for
        // each tree.
        Vector3 world = c.DesignToWorld(designPosition);
        if (Graphic* hit = RaycastNode(c.gameObject(), {world.x, world.y})) return hit;
    }
    return nullptr;
}

GameObject* EventSystem::RaycastObject(Vector2 designPosition) const {
    Graphic* g = RaycastTop(designPosition);
    return g ? &g->gameObject() : nullptr;
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    for (auto& s : m_Pointers)
        if (s->id == pointerId) return *s;
    auto& s = m_Pointers.emplace_back(std::make_unique<PointerState>());
    s->id = pointerId;
    return *s;
}

void EventSystem::SetEnabled(bool v) {
    m_Enabled = v;
    // Only the id survives. No up or end-drag call is sent, and a later Up for the pointer finds
    // it unpressed and does nothing.
    if (!v)
        for (auto& s : m_Pointers) *s = PointerState{s->id, false, {}};
}

void EventSystem::OnInput() {
    if (!m_Enabled) return;
    for (const PointerEvent& e : Input::PointerEvents()) Process(e);
    Vector2 wheel = Input::ScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) ProcessScroll(Input::PointerPosition(), wheel);
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            PointerState& s = State(e.pointerId);
            if (s.pressed) Release(s, s.data.position);  // the release was lost (focus change): end that press
            Press(State(e.pointerId), e.position);
            break;
        }
        case PointerPhase::Move: Move(State(e.pointerId), e.position); break;
        case PointerPhase::Up: Release(State(e.pointerId), e.position); break;
    }
}

void EventSystem::Press(PointerState& s, Vector2 position) {
    const int id = s.id;
    PointerEventData& d = s.data;
    // Starts from blank data so that nothing of the previous press, such as its drag flag, carries
    // over.
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    GameObject* hit = RaycastObject(position);
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    s.pressed = true;

    // Handlers may destroy objects: everything is held by reference and read again after each call.
    Ref<GameObject> hitRef(hit);
    // Handlers get a copy, so a nested event that changes the stored state does not alter the one
    // being delivered.
    PointerEventData data = d;
    // Asked before the call, because the handler may remove itself while running.
    bool hadDownHandler = GetEventHandler<IPointerDownHandler>(hit) != nullptr;
    Ref<GameObject> press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler, the click handler becomes the press target, so an object that handles
    // only clicks can still be clicked. If a down handler was found on a different object than the
    // click handler, Release sees two different objects and sends no click.
    if (!hadDownHandler) press = GetEventHandler<IPointerClickHandler>(hitRef.Get());
    Ref<GameObject> drag(GetEventHandler<IDragHandler>(hitRef.Get()));
    PointerState& now = State(id);
    now.data.pointerPress = press;
    now.data.pointerDrag = drag;
    if (drag) {
        data = now.data;
        Execute<IInitializePotentialDragHandler>(drag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::Move(PointerState& s, Vector2 position) {
    // Movement without a press is ignored, so there is no hover handling here.
    if (!s.pressed) return;
    const int id = s.id;
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* drag = d.pointerDrag.Get();
    // Measured from the press position, not the last one, so small steps add up: two moves of 0.6
    // times the threshold in one direction start the drag on the second. Without a drag handler no
    // drag starts and the press stays eligible for a click.
    if (drag && !d.dragging && (position - d.pressPosition).Magnitude() >= UiSettings::DRAG_THRESHOLD) {
        d.dragging = true;
        PointerEventData data = d;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        PointerEventData& after = State(id).data;
        GameObject* press = after.pointerPress.Get();
        if (press && press != after.pointerDrag.Get()) {
            // The drag takes over: what was pressed is released without a click.
            data = after;
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send a second OnPointerUp. When press and drag
            // target are the same object, it keeps the press and gets its up call at the release.
            State(id).data.pointerPress.Reset();
        }
        State(id).data.eligibleForClick = false;
    }
    // Read afresh, as the handlers above may have ended the press. Otherwise the move that begins
    // a drag also delivers the first OnDrag.
    PointerEventData& cur = State(id).data;
    if (cur.dragging && (drag = cur.pointerDrag.Get())) {
        PointerEventData data = cur;
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerState& s, Vector2 position) {
    if (!s.pressed) return;
    const int id = s.id;
    // A release away from the last known position counts as a move first, so a quick flick can
    // still start a drag and the drag handler sees the final position.
    if (position != s.data.position) Move(s, position);
    PointerState& st = State(id);
    // The stored state is cleared before any handler runs, so a nested event for this pointer
    // meets an unpressed pointer. The rest works on the copy.
    st.pressed = false;
    PointerEventData data = st.data;
    st.data = PointerEventData{};
    st.data.pointerId = id;

    GameObject* hit = RaycastObject(position);
    data.pointerCurrentRaycast = hit;
    data.position = position;
    GameObject* press = data.pointerPress.Get();
    Ref<GameObject> hitRef(hit);
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Read again because OnPointerUp may have destroyed the target. The click handler is likewise
    // looked up after that call.
    press = data.pointerPress.Get();
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hitRef.Get());
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // A press that became a drag lost its click eligibility in Move, so it ends with OnEndDrag
    // instead of a click.
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::ProcessScroll(Vector2 designPosition, Vector2 notches) {
    // Wheel events use data of their own and leave the pointer states alone, so scrolling during a
    // press does not disturb it.
    PointerEventData data;
    data.position = designPosition;
    data.scrollDelta = notches * UiSettings::SCROLL_WHEEL_STEP;
    GameObject* hit = RaycastObject(designPosition);
    data.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
