/*
 * Draws a canvas tree through a Painter in design pixels and converts points between the tree's
 * own coordinates, design pixels and the world units a camera shows. Root canvases register with
 * the scene's EventSystem and RenderSystem when enabled and leave both when disabled. Drawing
 * starts at DrawOverlay and recurses through DrawNode. The static conversions first look up the
 * root canvas, then use its transform or its cached WorldMap, and fall back to plain coordinates
 * when there is no canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/DesignSpace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Affine2.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// The axis-aligned box around the four transformed corners, so a rotated rectangle yields a larger
// box: a 100 × 100 square turned by 45° gives about 141 × 141.
Rect DesignBounds(const RectTransform& rt, const Affine2& worldToDesign) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    Vector2 p = worldToDesign.Apply(c[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = worldToDesign.Apply(c[i]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Components are walked twice: group alpha and masks are gathered first, so they count whatever
// the component order. `alpha` is passed by value, so it reaches the children but not the
// siblings; a 0.5 group inside a 0.5 group draws at 0.25.
void DrawNode(Painter& painter, GameObject& go, const Affine2& worldToDesign, float alpha) {
    if (!go.activeInHierarchy()) return;
    bool mask = false;
    for (const auto& c : go.components()) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* g = c->As<CanvasGroup>()) alpha *= g->alpha();
        else if (c->As<RectMask>()) mask = true;
    }
    // Alpha is only multiplied on the way down, so the whole subtree can be skipped here.
    if (alpha <= 0.0f) return;
    Affine2 model = worldToDesign * Affine2::FromTransform(go.transform());
    for (const auto& c : go.components()) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        if (auto* g = c->As<Graphic>()) {
            g->DrawGraphic(painter, model, alpha);
        } else if (auto* r = c->As<Renderer>()) {
            // A renderer draws in its own space, here the canvas tree's; the view takes that to the window.
            const Affine2 designToWindow = painter.view();
            painter.SetView(designToWindow * worldToDesign);
            r->Render(painter);
            painter.SetView(designToWindow);
        }
    }
    RectTransform* rt = go.rectTransform();
    // Pushed after the object's own components have drawn, so the mask clips the children only.
    // The pop below tests the same condition to keep the clip stack balanced.
    if (mask && rt) painter.PushClip(DesignBounds(*rt, worldToDesign));
    for (Transform* child : go.transform().children()) DrawNode(painter, child->gameObject(), worldToDesign, alpha);
    if (mask && rt) painter.PopClip();
}

Affine2 DesignToWorldMatrix(const Camera* camera) {
    if (camera) return camera->WorldToDesignMatrix().Inverse();
    // No camera: as a default one at the origin would show it.
    const float k = DesignSpace::kPixelsPerUnit;
    // The matrix takes world units to design pixels with the world origin at the centre of the
    // design area; its inverse takes design (540, 960) to world (0, 0).
    return Affine2{k, 0, 0, k, DesignSpace::kWidth * 0.5f, DesignSpace::kHeight * 0.5f}.Inverse();
}

const Camera* CameraFor(const Camera* given) { return given ? given : Camera::main(); }

/// The main camera of a canvas's own scene (Camera::main's rule), which need not be the current scene.
const Camera* MainCameraOf(Scene& scene) {
    auto* rs = scene.FindSystem<RenderSystem>();
    if (!rs || rs->cameras().empty()) return nullptr;
    // The first camera tagged MainCamera wins; with none tagged, the first in the list does.
    for (Camera* c : rs->cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return rs->cameras().front();
}

const Transform& RootOf(const Transform& t) {
    const Transform* r = &t;
    while (r->parent()) r = r->parent();
    return *r;
}

}  // namespace

// Scales and rotates, then offsets; z passes through. With scale 0.01, angle 90 and no offset,
// (100, 0) becomes (0, 1).
Vector3 CanvasWorldMap::ToWorld(Vector3 p) const {
    const float a = angle * Mathf::Deg2Rad, c = std::cos(a) * scale, s = std::sin(a) * scale;
    return {c * p.x - s * p.y + offset.x, s * p.x + c * p.y + offset.y, p.z};
}

Vector3 CanvasWorldMap::FromWorld(Vector3 p) const {
    const float a = angle * Mathf::Deg2Rad;
    // A zero scale has no inverse; k = 0 then sends every point to x = y = 0 instead of dividing
    // by zero.
    const float k = scale != 0.0f ? 1.0f / scale : 0.0f;
    const float c = std::cos(a) * k, s = std::sin(a) * k;
    const float x = p.x - offset.x, y = p.y - offset.y;
    return {c * x + s * y, -s * x + c * y, p.z};
}

CanvasWorldMap Canvas::WorldMap() const {
    const Camera* camera = worldCamera();
    if (!camera) camera = MainCameraOf(scene());
    const float cameraScale = camera ? camera->designPixelsPerUnit() : 0.0f;
    const Vector3 cameraPosition = camera ? camera->transform().position() : Vector3{};
    const uint64_t stamp = transform().poseStamp();
    // The map is rebuilt only when the canvas's pose stamp, the camera, or that camera's scale or
    // position differs from the last call.
    if (m_MapStamp == stamp && m_MapCamera == camera && m_MapCameraScale == cameraScale &&
        m_MapCameraPosition == cameraPosition)
        return m_Map;
    m_MapStamp = stamp;
    m_MapCamera = camera;
    m_MapCameraScale = cameraScale;
    m_MapCameraPosition = cameraPosition;
    // Read right to left: tree coordinates to canvas-local design pixels, then to the camera's
    // world units.
    Affine2 m = DesignToWorldMatrix(camera) * Affine2::FromTransform(transform()).Inverse();
    CanvasWorldMap map;
    map.scale = m.LinearScale();
    map.angle = std::atan2(m.b, m.a) * Mathf::Rad2Deg;
    map.offset = {m.tx, m.ty};
    m_Map = map;
    return map;
}

bool Canvas::WorldMapFor(const Transform& t, CanvasWorldMap& out) {
    Canvas* canvas = RootCanvasOf(t);
    if (!canvas) return false;
    out = canvas->WorldMap();
    return true;
}

Vector3 Canvas::WorldPositionOf(const Transform& t) {
    CanvasWorldMap map;
    if (!WorldMapFor(t, map)) return t.position();
    return map.ToWorld(t.position());
}

void Canvas::SetWorldPositionOf(Transform& t, Vector3 world) {
    CanvasWorldMap map;
    if (!WorldMapFor(t, map)) {
        t.SetPosition(world);
        return;
    }
    Vector3 p = map.FromWorld(world);
    // Only x and y are taken from `world`; the transform keeps its own depth.
    p.z = t.position().z;
    t.SetPosition(p);
}

Vector3 Canvas::DesignToWorldUnits(Vector2 design, const Camera* camera) {
    Vector2 w = DesignToWorldMatrix(CameraFor(camera)).Apply(design);
    return {w.x, w.y, 0};
}

Vector2 Canvas::WorldUnitsToDesign(Vector3 world, const Camera* camera) {
    return DesignToWorldMatrix(CameraFor(camera)).Inverse().Apply({world.x, world.y});
}

void Canvas::BringToFront() {
    // Reorders the transform only when the canvas is itself a root of the scene; under another
    // object it keeps its place among its siblings.
    if (&RootOf(transform()) == &transform()) transform().SetAsLastSibling();
    if (!m_Registered) return;
    scene().System<EventSystem>().BringToFront(*this);
    scene().System<RenderSystem>().BringToFront(*this);
}

int64_t Canvas::OverlayTieOrder() const { return RootOf(transform()).rootOrder(); }

void Canvas::SetWorldCamera(Camera* camera) { m_WorldCamera = camera; }
Camera* Canvas::worldCamera() const { return m_WorldCamera.Get(); }

// Disabled canvases among the ancestors do not count.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    RectTransform* rt = gameObject().rectTransform();
    assert(rt && "Canvas needs a RectTransform: create its object with Scene::CreateUIObject");
    return *rt;
}

void Canvas::Awake() {
    // A nested canvas keeps the layout it was given.
    if (!isRootCanvas()) return;
    // Whatever the parent, the canvas's local rectangle is the design area (0..1080, 0..1920).
    RectTransform& rt = rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({DesignSpace::kWidth, DesignSpace::kHeight});
    rt.SetAnchoredPosition({0, 0});
}

void Canvas::OnEnable() {
    if (!isRootCanvas()) return;
    scene().System<EventSystem>().Register(*this);
    scene().System<RenderSystem>().AddOverlay(*this);
    // Remembers that registration took place, so OnDisable undoes it even if the canvas has since
    // been moved under another one.
    m_Registered = true;
}

void Canvas::OnDisable() {
    if (!m_Registered) return;
    m_Registered = false;
    if (auto* es = scene().FindSystem<EventSystem>()) es->Unregister(*this);
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->RemoveOverlay(*this);
}

Vector3 Canvas::DesignToWorld(Vector2 design) const { return transform().TransformPoint({design.x, design.y, 0}); }

Vector2 Canvas::WorldToDesign(Vector3 world) const {
    Vector3 local = transform().InverseTransformPoint(world);
    return {local.x, local.y};
}

Canvas* Canvas::RootCanvasOf(const Transform& from) {
    // Asked every step for each collider on a UI object: walked once per change of the tree.
    GameObject::UpwardCache& cache = from.gameObject().upwardCache();
    const uint64_t version = from.gameObject().scene().treeVersion();
    // A null result is cached too, so objects outside any canvas are not walked again until the
    // tree version changes.
    if (cache.canvasVersion == version) return static_cast<Canvas*>(cache.rootCanvas);
    Canvas* canvas = nullptr;
    // The walk does not stop at the first match: later ones overwrite it, leaving the outermost
    // enabled canvas.
    for (const Transform* t = &from; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    cache.rootCanvas = canvas;
    cache.canvasVersion = version;
    return canvas;
}

Vector3 Canvas::DesignToWorldFor(const Transform& t, Vector2 design) {
    Canvas* canvas = RootCanvasOf(t);
    return canvas ? canvas->DesignToWorld(design) : Vector3{design.x, design.y, 0};
}

Vector2 Canvas::DesignCenterOf(const RectTransform& rect) {
    Vector3 world = rect.TransformPoint(rect.rect().center());
    Canvas* canvas = RootCanvasOf(rect);
    return canvas ? canvas->WorldToDesign(world) : Vector2{world.x, world.y};
}

void Canvas::DrawOverlay(Painter& painter) {
    // Undoes the canvas's own transform, so moving, turning or scaling the canvas does not change
    // where its content appears in the design area.
    Affine2 worldToDesign = Affine2::FromTransform(transform()).Inverse();
    DrawNode(painter, gameObject(), worldToDesign, 1.0f);
}

}  // namespace engine
