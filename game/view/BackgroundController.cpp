#include "game/view/BackgroundController.h"

#include "engine/core/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Scene.h"

#include <cstdlib>

void BackgroundController::OnValidate() {
    SetBackgroundColor(m_CurrentIndex);
    SetArenaResolutioSen();
}

int BackgroundController::SchemeIndex(int backgroundIndex, int count) {
    // Through 64 bits: the magnitude of the lowest int does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(backgroundIndex));
    return static_cast<int>(magnitude % count);
}

void BackgroundController::SetBackgroundColor(int backgroundIndex) {
    if (m_BackgroundColors.empty()) {
        engine::Log::Error("Background color list is empty!");
        return;
    }
    if (!m_Renderer) return;
    const ColorGradient& scheme =
        m_BackgroundColors[static_cast<size_t>(SchemeIndex(backgroundIndex, static_cast<int>(m_BackgroundColors.size())))];
    const auto& keys = scheme.m_Gradient.colorKeys;
    const engine::Color top = keys.empty() ? engine::Color::White() : keys.front().color;
    const engine::Color bottom = keys.empty() ? engine::Color::White() : keys.back().color;
    // The quad's own material while it is the only user; a shared one set by the author is edited in place.
    engine::Material& material = m_Renderer->sharedMaterial() && !m_Renderer->HasOwnMaterial()
                                     ? *m_Renderer->sharedMaterial()
                                     : m_Renderer->material();
    material.SetColor(engine::Material::kColorTop, top);
    material.SetColor(engine::Material::kColorBottom, bottom);
    material.SetFloat(engine::Material::kCenter, scheme.m_Center);
}

engine::Vector3 BackgroundController::ArenaScale(float orthographicSize, float screenWidth, float screenHeight) {
    const float s = orthographicSize;
    const float aspect = screenHeight > 0.0f ? screenWidth / screenHeight : 0.0f;
    return {2.0f * s * aspect + BG_EXTRA_MARGIN, 2.0f * s + BG_EXTRA_MARGIN, 1.0f};
}

void BackgroundController::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (auto* render = scene().FindSystem<engine::RenderSystem>(); render && render->backend()) {
        width = render->letterbox().windowWidth;
        height = render->letterbox().windowHeight;
    }
}

void BackgroundController::SetArenaResolutioSen() {
    engine::Camera* camera = m_Camera ? m_Camera.Get() : engine::Camera::main();
    if (!camera || !m_Renderer) return;
    // The view is letterboxed to the design aspect whatever the window, so the design size is the screen;
    // a camera that fills the window shows the bars as well.
    WindowSize(m_SizedForWidth, m_SizedForHeight);
    const engine::Vector2 visible = camera->VisibleSize(m_SizedForWidth, m_SizedForHeight);
    m_Renderer->transform().SetLocalScale({visible.x + BG_EXTRA_MARGIN, visible.y + BG_EXTRA_MARGIN, 1.0f});
}

void BackgroundController::LateUpdate() {
    if (!m_FollowWindow) return;
    int width = 0, height = 0;
    WindowSize(width, height);
    if (width != m_SizedForWidth || height != m_SizedForHeight) SetArenaResolutioSen();
}
