/*
 * Converts between world and design space with a scale and an offset that put the camera's object
 * at the design centre. Both point conversions share WorldToDesignMatrix, so they stay inverse to
 * each other. Enabled cameras register with the scene's RenderSystem, and main() searches that
 * list.
 */
#include "engine/render/Camera.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    assert(size > 0.0f && "Camera::SetOrthographicSize needs a positive half height in world units");
    // The assert is gone in NDEBUG builds; there a bad size leaves the old one, because
    // designPixelsPerUnit divides by it.
    if (size > 0.0f) m_OrthographicSize = size;
}

Vector2 Camera::VisibleSize(int windowWidth, int windowHeight) const {
    const Vector2 view = viewSize();
    if (!m_FillsWindow || windowWidth <= 0 || windowHeight <= 0) return view;
    const Letterbox lb = Letterbox::Fit(windowWidth, windowHeight);
    // At scale 1 a window 2160 pixels wide, against 1080 design pixels, shows twice the view's
    // width.
    return {view.x * static_cast<float>(windowWidth) / (DesignSpace::kWidth * lb.scale),
            view.y * static_cast<float>(windowHeight) / (DesignSpace::kHeight * lb.scale)};
}

Vector2 Camera::WorldToDesign(Vector3 world) const { return WorldToDesignMatrix().Apply(world); }

Vector3 Camera::DesignToWorld(Vector2 design) const { return WorldToDesignMatrix().Inverse().Apply(design); }

Affine2 Camera::WorldToDesignMatrix() const {
    float k = designPixelsPerUnit();
    Vector3 p = transform().position();
    return {k, 0, 0, k, DesignSpace::kWidth * 0.5f - p.x * k, DesignSpace::kHeight * 0.5f - p.y * k};
}

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    auto* rs = scene->FindSystem<RenderSystem>();
    if (!rs || rs->cameras().empty()) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return rs->cameras().front();
}

void Camera::OnEnable() { scene().System<RenderSystem>().Register(*this); }

void Camera::OnDisable() {
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
