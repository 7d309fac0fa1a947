#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/IOverlayDrawer.h"

namespace engine {

class Camera;

/// A screen-space UI root drawn over the world. Its RectTransform covers the design area: in the canvas's
/// own space a point is its design-pixel position (origin bottom-left, y up), so with the canvas at the
/// origin a child's world position is its design position, and pointer events (design space) hit it there.
/// Canvases draw in ascending sorting order (equal orders: the one enabled first draws first); the pointer
/// goes to the topmost, i.e. last drawn, target. A Canvas below another Canvas is part of that one's tree.
/// Must sit on a UI object (CreateUIObject).
class Canvas : public Component, public IOverlayDrawer {
public:
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    /// The camera a screen names for its canvas. Screen-space canvases draw the same with or without one.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);

    /// No other Canvas above it.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    /// Design position → world point of this canvas's tree, and back.
    Vector3 DesignToWorld(Vector2 design) const;
    Vector2 WorldToDesign(Vector3 world) const;
    /// The root canvas above (or on) a transform, or nullptr.
    static Canvas* RootCanvasOf(const Transform& t);
    /// A design position as a world point of the tree `t` is in (unchanged outside any canvas).
    static Vector3 DesignToWorldFor(const Transform& t, Vector2 design);
    /// The design position of the centre of a UI rectangle under a canvas (where a player would tap it).
    static Vector2 DesignCenterOf(const RectTransform& rect);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int OverlayOrder() const override { return m_SortingOrder; }
    void DrawOverlay(Painter& painter) override;

private:
    int m_SortingOrder = 0;
    Ref<Camera> m_WorldCamera;
    bool m_Registered = false;
};

}  // namespace engine
