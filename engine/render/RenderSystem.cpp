#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem() {
    m_Renderers.reserve(256);
    m_Sorted.reserve(256);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AttachBackend(std::unique_ptr<RenderBackend> backend) {
    m_Painter.reset();
    m_Layers.clear();
    m_Recorder.reset();
    m_Backend = std::move(backend);
    if (m_Backend) {
        m_Painter = std::make_unique<Painter>(*m_Backend);
        m_Recorder = std::make_unique<CommandRecorder>(*m_Backend);
        m_Letterbox = Letterbox::Fit(m_Backend->Width(), m_Backend->Height());
    }
}

std::unique_ptr<RenderBackend> RenderSystem::DetachBackend() {
    m_Painter.reset();
    m_Layers.clear();
    m_Recorder.reset();
    return std::move(m_Backend);
}

void RenderSystem::RequestScreenshot(std::string path) { m_ScreenshotPath = std::move(path); }

// The linear search makes a repeated registration harmless: a renderer is listed once and so is
// drawn once per frame.
void RenderSystem::Register(Renderer& r) {
    if (std::find(m_Renderers.begin(), m_Renderers.end(), &r) == m_Renderers.end()) m_Renderers.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    auto it = std::find(m_Renderers.begin(), m_Renderers.end(), &r);
    if (it != m_Renderers.end()) m_Renderers.erase(it);
}

void RenderSystem::Register(Camera& c) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), &c) == m_Cameras.end()) m_Cameras.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) {
    auto it = std::find(m_Cameras.begin(), m_Cameras.end(), &c);
    if (it != m_Cameras.end()) m_Cameras.erase(it);
}

// Adding an overlay that is already listed keeps its old serial, so its place among equals does
// not change.
void RenderSystem::AddOverlay(IOverlayDrawer& o) {
    for (const auto& e : m_Overlays)
        if (e.overlay == &o) return;
    m_Overlays.push_back({&o, m_OverlaySerial++});
}

void RenderSystem::RemoveOverlay(IOverlayDrawer& o) {
    auto it = std::find_if(m_Overlays.begin(), m_Overlays.end(), [&](const OverlayEntry& e) { return e.overlay == &o; });
    if (it != m_Overlays.end()) m_Overlays.erase(it);
    auto layer = std::find_if(m_Layers.begin(), m_Layers.end(), [&](const OverlayLayer& l) { return l.overlay == &o; });
    if (layer != m_Layers.end()) m_Layers.erase(layer);
}

// Takes a fresh serial, higher than those handed out before. With overlays at serials 0, 1 and 2,
// bringing the first to front gives it 3, and it then sorts last among those of equal order and
// tie order.
void RenderSystem::BringToFront(IOverlayDrawer& o) {
    for (auto& e : m_Overlays)
        if (e.overlay == &o) e.serial = m_OverlaySerial++;
}

void RenderSystem::DrawFrame() {
    RenderBackend& backend = *m_Backend;
    Painter& painter = *m_Painter;
    backend.BeginFrame();
    m_Letterbox = Letterbox::Fit(backend.Width(), backend.Height());
    painter.ResetStats();
    m_Stats = {};

    backend.SetClip(nullptr);
    const Letterbox& lb = m_Letterbox;
    Camera* camera = nullptr;
    for (Camera* c : m_Cameras)
        if (c->gameObject().CompareTag("MainCamera")) {
            camera = c;
            break;
        }
    if (!camera && !m_Cameras.empty()) camera = m_Cameras.front();
    Color background = camera ? camera->backgroundColor() : RenderSettings::kLetterboxColor;
    background.a = 1.0f;  // the window has nothing behind it to show through
    const bool fillWindow = camera && camera->fillsWindow();
    if (fillWindow) {
        // The camera's view reaches into the bars: the whole window is its background.
        backend.Clear(background);
    } else {
        // Only the bars are cleared: the design area is filled right after, by the camera's background.
        const int w = backend.Width(), h = backend.Height();
        // Rounded as the painter rounds the design area's fill, so bars and area meet without a gap.
        const int left = static_cast<int>(std::lround(lb.offsetX)), top = static_cast<int>(std::lround(lb.offsetY));
        const int right = static_cast<int>(std::lround(lb.offsetX + DesignSpace::kWidth * lb.scale));
        const int bottom = static_cast<int>(std::lround(lb.offsetY + DesignSpace::kHeight * lb.scale));
        const Color bar = RenderSettings::kLetterboxColor;
        if (left > 0) backend.FillRect({0, 0, left, h}, bar);
        if (right < w) backend.FillRect({right, 0, w - right, h}, bar);
        if (top > 0) backend.FillRect({0, 0, w, top}, bar);
        if (bottom < h) backend.FillRect({0, bottom, w, h - bottom}, bar);
    }
    // Design space (y up, origin bottom-left) → window pixels (y down).
    const Affine2 designToWindow{lb.scale, 0, 0, -lb.scale, lb.offsetX, lb.offsetY + DesignSpace::kHeight * lb.scale};
    const Rect designArea{0, 0, DesignSpace::kWidth, DesignSpace::kHeight};
    // The whole window in design units (the design area plus the bars).
    const Rect windowArea{-lb.offsetX / lb.scale, -lb.offsetY / lb.scale, static_cast<float>(backend.Width()) / lb.scale,
                          static_cast<float>(backend.Height()) / lb.scale};
    painter.SetView(designToWindow);
    painter.PushClip(fillWindow ? windowArea : designArea);
    if (!fillWindow) painter.FillRect(designArea, Affine2::Identity(), background);
    if (camera) {
        painter.SetView(designToWindow * camera->WorldToDesignMatrix());
        m_Sorted.assign(m_Renderers.begin(), m_Renderers.end());
        // Creation keys are unique, so this order is total and needs no stable (allocating) sort.
        std::sort(m_Sorted.begin(), m_Sorted.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            return a->creationKey() < b->creationKey();
        });
        for (Renderer* r : m_Sorted) {
            // Renderers on UI objects draw with their canvas, in its order.
            if (!r->isActiveAndEnabled() || r->transform().IsRect()) continue;
            r->Render(painter);
            m_Stats.renderers++;
        }
        painter.SetView(designToWindow);
    }
    // The UI keeps to the design area.
    if (fillWindow) {
        painter.PopClip();
        painter.PushClip(designArea);
    }

    m_SortedOverlays.assign(m_Overlays.begin(), m_Overlays.end());
    std::sort(m_SortedOverlays.begin(), m_SortedOverlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        int oa = a.overlay->OverlayOrder(), ob = b.overlay->OverlayOrder();
        if (oa != ob) return oa < ob;
        int64_t ta = a.overlay->OverlayTieOrder(), tb = b.overlay->OverlayTieOrder();
        return ta != tb ? ta < tb : a.serial < b.serial;
    });
    for (const OverlayEntry& e : m_SortedOverlays) {
        painter.SetView(designToWindow);
        const bool wholeWindow = e.overlay->OverlayFillsWindow();
        if (wholeWindow) {
            painter.PopClip();
            painter.PushClip(windowArea);
        }
        if (m_OverlayLayers) {
            auto layer = std::find_if(m_Layers.begin(), m_Layers.end(),
                                      [&](const OverlayLayer& l) { return l.overlay == e.overlay; });
            if (layer == m_Layers.end()) {
                m_Layers.emplace_back().overlay = e.overlay;
                layer = m_Layers.end() - 1;
            }
            DrawOverlayLayered(*layer, painter);
        } else {
            e.overlay->DrawOverlay(painter);
        }
        if (wholeWindow) {
            painter.PopClip();
            painter.PushClip(designArea);
        }
        m_Stats.overlays++;
    }
    painter.SetView(designToWindow);
    painter.PopClip();
    painter.Flush();
    m_Stats.painter = painter.stats();
}

void RenderSystem::DrawOverlayLayered(OverlayLayer& layer, Painter& painter) {
    RenderBackend& backend = *m_Backend;
    // The overlay draws into a list; the clip it starts under is the list's first command.
    layer.current.Clear();
    m_Recorder->RecordInto(layer.current);
    painter.SetBackend(*m_Recorder);
    painter.ReapplyClip();
    layer.overlay->DrawOverlay(painter);
    painter.Flush();
    painter.SetBackend(backend);
    // The layer holds the first `cachedCount` commands as they were drawn when it was made; it serves as long
    // as this frame starts with the same ones. When it does not, the commands this frame shares with the one
    // before (drawn the same twice running) become the new layer.
    bool valid = layer.usable && layer.current.SharedPrefix(layer.cached, layer.cachedCount) == layer.cachedCount;
    if (!valid) {
        layer.texture.Reset();
        layer.usable = false;
        layer.cachedCount = 0;
        const size_t shared = layer.current.SharedPrefix(layer.last, layer.current.commands.size());
        if (shared > RenderSettings::kLayerMinCommands) valid = MakeLayer(layer, shared);
    }
    if (valid) {
        if (layer.texture.id()) backend.DrawTextureRect(layer.texture.id(), layer.bounds, Color::White());
        layer.current.Replay(backend, layer.cachedCount);
        m_Stats.layered++;
    } else {
        layer.current.Replay(backend);
    }
    std::swap(layer.current, layer.last);
}

bool RenderSystem::MakeLayer(OverlayLayer& layer, size_t commands) {
    RenderBackend& backend = *m_Backend;
    layer.cached.CopyPrefix(layer.current, commands);
    layer.bounds = layer.cached.Bounds(backend.Width(), backend.Height());
    layer.cachedCount = commands;
    layer.usable = true;
    if (layer.bounds.w <= 0 || layer.bounds.h <= 0) return true;  // nothing drawn: nothing to copy
    layer.usable = false;
    if (!backend.DrawLayer([&](RenderBackend& target) { layer.cached.Replay(target); }, layer.bounds, m_LayerPixels))
        return false;
    // Blending onto transparency leaves colours multiplied by their alpha: divided back out, the layer blends
    // onto the frame as its pieces did.
    const int w = m_LayerPixels.width(), h = m_LayerPixels.height();
    for (int y = 0; y < h; ++y) {
        uint8_t* row = m_LayerPixels.data() + static_cast<size_t>(y) * m_LayerPixels.pitch();
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + 4 * x;
            const int a = p[3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
        }
    }
    if (TextureId id = backend.CreateTexture(w, h, m_LayerPixels.data())) {
        layer.texture = Texture(backend, id, w, h);
        layer.usable = true;
    }
    return layer.usable;
}

// The request is cleared before the attempt, so a failed screenshot is logged once and not retried
// on the next frame.
void RenderSystem::TakeScreenshot() {
    if (!m_ScreenshotPath) return;
    std::string path = std::move(*m_ScreenshotPath);
    m_ScreenshotPath.reset();
    bool ok = m_Backend->ReadPixels(m_ScreenshotImage) && m_ScreenshotImage.SavePng(path);
    if (ok) Log::Info("Screenshot written: " + path);
    else Log::Error("Screenshot failed: " + path);
    m_LastScreenshotOk = ok;
}

// The screenshot is taken before Present because SDL does not guarantee the back buffer's contents
// after a swap.
void RenderSystem::OnRender() {
    if (!m_Backend) return;
    if (m_OnlyForScreenshots && !m_ScreenshotPath) return;
    DrawFrame();
    TakeScreenshot();
    m_Backend->Present();
}

// Draws a full extra frame, which also refreshes the letterbox and the frame statistics. A pending
// screenshot request stays pending.
bool RenderSystem::RenderToImage(Image& out) {
    if (!m_Backend) return false;
    DrawFrame();
    return m_Backend->ReadPixels(out);
}

}  // namespace engine
