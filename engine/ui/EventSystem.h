#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

/// Delivers this frame's pointer events to the UI, in frame step 1 (after the input became current,
/// before Start and Update). Each event goes to the topmost raycast target under the pointer only (the last
/// drawn: later siblings over earlier ones, canvases in the order they draw, see Canvas), and
/// from there up the parents to the first handler (see PointerEventData.h). So a panel over a button takes
/// the press even when the panel handles nothing. A click is a press and a release on the same handler with
/// no drag between; moving a pressed pointer past UiSettings::DRAG_THRESHOLD starts a drag, which ends the
/// press of anything that is not the drag's handler. Canvases register themselves; the scene creates this
/// system when the first canvas is enabled.
class EventSystem : public SceneSystem {
public:
    /// Off: pointer events are ignored (presses already under way are released silently).
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool v);

    /// The topmost graphic that takes the pointer at a design position, or nullptr.
    Graphic* RaycastTop(Vector2 designPosition) const;
    /// Whether a design position is over a UI raycast target.
    bool IsPointerOverUI(Vector2 designPosition) const { return RaycastTop(designPosition) != nullptr; }

    /// Delivers one event now (the frame step does this for Input::PointerEvents()).
    void Process(const PointerEvent& event);
    /// Delivers a wheel movement (notches) at a design position.
    void ProcessScroll(Vector2 designPosition, Vector2 notches);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// A registered canvas takes the pointer before every other one of the same sorting and root order.
    void BringToFront(Canvas& canvas);

    void OnInput() override;

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        PointerEventData data;
    };
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t serial;
    };
    PointerState& State(int pointerId);
    GameObject* RaycastObject(Vector2 designPosition) const;
    void Press(PointerState& s, Vector2 position);
    void Move(PointerState& s, Vector2 position);
    void Release(PointerState& s, Vector2 position);

    std::vector<CanvasEntry> m_Canvases;
    mutable std::vector<CanvasEntry> m_Sorted;
    // Each pointer's state stays where it is while the list grows: a handler may bring in a new pointer
    // (a second finger, a synthetic press) while a reference to another pointer's state is in use.
    std::vector<std::unique_ptr<PointerState>> m_Pointers;
    uint64_t m_Serial = 0;
    bool m_Enabled = true;
};

}  // namespace engine
