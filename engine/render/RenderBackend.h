#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Image;

/// One vertex as the backend draws it: window pixels (origin top-left, y down), a straight-alpha colour and
/// texture coordinates (0..1). The layout matches SDL_Vertex so the SDL backend passes it through unchanged.
struct RenderVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// Pixel rectangle on the output, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Names a texture that lives in a backend; 0 is "no texture".
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

/// Where frames go: the window's renderer, or an off-screen image. Everything above it (painter, renderers,
/// UI) talks to this interface only and never sees an SDL type. Alpha blending is always on.
class RenderBackend {
public:
    RenderBackend() : m_Alive(std::make_shared<char>(0)) {}
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    /// Output size in pixels, as of the last BeginFrame.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Starts a frame (re-reads the output size, e.g. after a window resize).
    virtual void BeginFrame() = 0;
    /// Fills the whole output (ignores the clip).
    virtual void Clear(Color color) = 0;
    /// Fills a pixel rectangle (within the clip), blended when the colour is not opaque.
    virtual void FillRect(const PixelRect& rect, Color color) = 0;
    /// Restricts drawing to a rectangle; nullptr removes the restriction.
    virtual void SetClip(const PixelRect* clip) = 0;
    /// Draws indexed triangles, textured when `texture` names one (its colour is modulated by the vertices').
    virtual void DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                               TextureId texture) = 0;
    /// Copies a whole texture onto a pixel rectangle, tinted (an unrotated label).
    virtual void DrawTextureRect(TextureId texture, const PixelRect& dst, Color tint) = 0;
    /// A texture from straight-alpha RGBA rows (top first). Returns an empty id on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    /// As CreateTexture, for pixels that are all opaque: copied over what is below instead of blended.
    virtual TextureId CreateOpaqueTexture(int width, int height, const uint8_t* rgba) {
        return CreateTexture(width, height, rgba);
    }
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Copies what has been drawn so far in this frame into `out` (output size). False when not possible.
    virtual bool ReadPixels(Image& out) = 0;
    /// Shows the frame (a window swaps; an off-screen target keeps its pixels for ReadPixels).
    virtual void Present() = 0;

    /// Runs `draw` against a transparent layer of the output's size instead of the output, and copies the
    /// layer's `region` into `out` (colours premultiplied by their alpha, as blending onto transparency leaves
    /// them). The clip is reset afterwards. False when the backend cannot (nothing is drawn then).
    virtual bool DrawLayer(const std::function<void(RenderBackend&)>& /*draw*/, const PixelRect& /*region*/,
                           Image& /*out*/) {
        return false;
    }
    /// The backend textures made through this one belong to (itself, or the one a recorder stands for).
    virtual RenderBackend& Owner() { return *this; }
    const RenderBackend& Owner() const { return const_cast<RenderBackend*>(this)->Owner(); }

    /// Expires when the backend is destroyed; cached textures hold it so they never call a dead backend.
    std::weak_ptr<void> Liveness() const { return m_Alive; }

private:
    std::shared_ptr<char> m_Alive;
};

/// Owns one backend texture (move-only) and frees it when dropped, if its backend still exists.
class Texture {
public:
    Texture() = default;
    Texture(RenderBackend& backend, TextureId id, int width, int height)
        : m_Backend(&backend.Owner()), m_Alive(backend.Owner().Liveness()), m_Id(id), m_Width(width), m_Height(height) {}
    ~Texture() { Reset(); }
    Texture(Texture&& o) noexcept { *this = std::move(o); }
    Texture& operator=(Texture&& o) noexcept {
        if (this != &o) {
            Reset();
            m_Backend = o.m_Backend;
            m_Alive = std::move(o.m_Alive);
            m_Id = o.m_Id;
            m_Width = o.m_Width;
            m_Height = o.m_Height;
            o.m_Backend = nullptr;
            o.m_Id = {};
        }
        return *this;
    }

    /// Frees the texture now.
    void Reset() {
        if (m_Id && !m_Alive.expired()) m_Backend->DestroyTexture(m_Id);
        m_Backend = nullptr;
        m_Id = {};
        m_Alive.reset();
        m_Width = m_Height = 0;
    }
    /// The texture exists and belongs to `backend` (a cache re-creates it when the backend changed).
    bool ValidFor(const RenderBackend& backend) const {
        return m_Id && m_Backend == &backend.Owner() && !m_Alive.expired();
    }
    TextureId id() const { return m_Id; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }

private:
    RenderBackend* m_Backend = nullptr;
    std::weak_ptr<void> m_Alive;
    TextureId m_Id;
    int m_Width = 0, m_Height = 0;
};

}  // namespace engine
