#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessScene.h"

namespace rendertest {

/// A headless scene drawn off-screen with SDL's software renderer, and a camera at the origin.
/// Pixel look-ups take world points and map them with their own arithmetic (not the camera's), so a
/// wrong camera or letterbox shows up as wrong pixels.
class RenderScene : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        AttachOffscreen(540, 960);
        auto& cam = scene().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        m_Camera = &cam.AddComponent<engine::Camera>();
        m_Camera->SetBackgroundColor(kBackground);
    }

    void AttachOffscreen(int w, int h) {
        auto backend = engine::SdlRenderBackend::CreateOffscreen(w, h);
        ASSERT_NE(backend, nullptr);
        render().AttachBackend(std::move(backend));
        m_Width = w;
        m_Height = h;
    }

    engine::RenderSystem& render() { return scene().System<engine::RenderSystem>(); }
    engine::Camera& camera() { return *m_Camera; }

    engine::SpriteRenderer& AddSprite(const engine::Sprite& sprite, engine::Vector2 position, engine::Color color,
                                      int order = 0, const std::string& name = "Sprite") {
        auto& o = scene().CreateGameObject(name);
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetColor(color);
        r.SetSortingOrder(order);
        return r;
    }

    /// Draws the current scene state into m_Image.
    void Draw() { ASSERT_TRUE(render().RenderToImage(m_Image)); }

    /// Window pixel under a world point, for the letterboxed design area with the camera's size and position.
    engine::Color32 PixelAtWorld(engine::Vector2 world) const {
        float scale = std::min(m_Width / 1080.0f, m_Height / 1920.0f);
        float offX = (m_Width - 1080.0f * scale) / 2, offY = (m_Height - 1920.0f * scale) / 2;
        float unit = 1920.0f / (2.0f * m_Camera->orthographicSize());  // design px per world unit
        engine::Vector3 cam = m_Camera->transform().position();
        float dx = 540.0f + (world.x - cam.x) * unit, dy = 960.0f + (world.y - cam.y) * unit;
        int px = static_cast<int>(std::floor(offX + dx * scale));
        int py = static_cast<int>(std::floor(offY + (1920.0f - dy) * scale));
        EXPECT_TRUE(px >= 0 && py >= 0 && px < m_Width && py < m_Height) << "world point off the screen";
        return m_Image.GetPixel(px, py);
    }

    static bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string Str(engine::Color32 c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a) + ")";
    }

    static constexpr engine::Color kBackground{0.0f, 0.0f, 0.2f, 1.0f};
    static constexpr engine::Color32 kBackground32{0, 0, 51, 255};
    static constexpr engine::Color32 kRed{255, 0, 0, 255};
    static constexpr engine::Color32 kGreen{0, 255, 0, 255};
    static constexpr engine::Color32 kBlue{0, 0, 255, 255};

    engine::Camera* m_Camera = nullptr;
    engine::Image m_Image;
    int m_Width = 0, m_Height = 0;
};

}  // namespace rendertest
