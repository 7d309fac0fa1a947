#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/IOverlayDrawer.h"

namespace engine {

class Camera;

/// How the tree of a root canvas lies in the world: a point of the canvas tree (its objects' `position()`,
/// design pixels while the canvas sits at the origin) maps to world units through the canvas's design
/// space and its camera (`worldCamera`, else the main camera, else a default camera at the origin).
/// A similarity: world = R(angle) · scale · p + offset.
struct CanvasWorldMap {
    float scale = 1.0f;   // world units per canvas-tree unit
    float angle = 0.0f;   // degrees, counter-clockwise
    Vector2 offset{};     // world units
    /// A canvas-tree point → world units (z kept).
    Vector3 ToWorld(Vector3 treePoint) const;
    /// World units → a canvas-tree point (z kept).
    Vector3 FromWorld(Vector3 worldPoint) const;
};

/// A screen-space UI root drawn over the world. Its RectTransform covers the design area: in the canvas's
/// own space a point is its design-pixel position (origin bottom-left, y up), so with the canvas at the
/// origin a child's world position is its design position, and pointer events (design space) hit it there.
/// Canvases draw in ascending sorting order; equal orders go by their root objects' order among the scene's
/// roots (`Transform::SetAsLastSibling` on a root brings it to the front), then the one enabled (or brought
/// to the front with BringToFront) last draws last. The pointer goes to the topmost, i.e. last drawn,
/// target. A Canvas below another Canvas is part of that one's tree.
/// Renderers on UI objects (particles, trails, sprites) draw with their canvas, in its tree order, in the
/// canvas tree's own units (design pixels), instead of in the world pass; masks clip them, a canvas group
/// at alpha 0 hides them, a partial group alpha does not fade them.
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

    // World and screen meet: a UI element has a place in the world too, where the camera shows it.
    /// This canvas tree's map onto the world (see CanvasWorldMap).
    CanvasWorldMap WorldMap() const;
    /// The map of the root canvas above (or on) `t`; false (and `out` untouched) outside any canvas.
    static bool WorldMapFor(const Transform& t, CanvasWorldMap& out);
    /// Where an object is in the world, in world units: for a UI object under a canvas, the world point the
    /// camera shows at the element's pivot; for any other object its plain `position()`.
    static Vector3 WorldPositionOf(const Transform& t);
    /// Moves an object so that `WorldPositionOf(t)` reads `world` (world units). A UI object keeps its
    /// anchors; its anchored position follows.
    static void SetWorldPositionOf(Transform& t, Vector3 world);
    /// The world point (world units) under a design position, through `camera` (else the main camera,
    /// else a default camera at the origin).
    static Vector3 DesignToWorldUnits(Vector2 design, const Camera* camera = nullptr);
    /// The design position that shows a world point (world units); the inverse of DesignToWorldUnits.
    static Vector2 WorldUnitsToDesign(Vector3 world, const Camera* camera = nullptr);

    /// Puts this root canvas in front of every other canvas of the same sorting order: it draws over them
    /// and takes the pointer before them. (The sorting order still comes first.)
    void BringToFront();

    /// A canvas that fills the window draws over the bars beside the design area too (its objects may
    /// reach beyond the design area there); every other canvas keeps to the design area.
    bool fillsWindow() const { return m_FillsWindow; }
    void SetFillsWindow(bool fills) { m_FillsWindow = fills; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int OverlayOrder() const override { return m_SortingOrder; }
    /// The root order of the scene root this canvas sits under (Transform::rootOrder).
    int64_t OverlayTieOrder() const override;
    void DrawOverlay(Painter& painter) override;
    bool OverlayFillsWindow() const override { return m_FillsWindow; }

private:
    int m_SortingOrder = 0;
    Ref<Camera> m_WorldCamera;
    bool m_Registered = false;
    bool m_FillsWindow = false;
    // The last WorldMap and what it was made from (colliders on UI objects ask for it every step).
    mutable const Camera* m_MapCamera = nullptr;
    mutable float m_MapCameraScale = 0.0f;
    mutable Vector3 m_MapCameraPosition;
    mutable uint64_t m_MapStamp = 0;
    mutable CanvasWorldMap m_Map;
};

}  // namespace engine
