#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// The SDL2 backend. Either draws into a window (accelerated when the platform offers it, the software
/// renderer otherwise), or off-screen into a surface with SDL's software renderer, which needs no video
/// driver at all (screenshots of headless runs, tests, benchmarks).
class SdlRenderBackend : public RenderBackend {
public:
    /// An off-screen target of `width` × `height` pixels. Returns null (and logs) on failure.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
    /// A renderer for an existing window (owned by the platform layer, which must outlive this backend).
    /// `software` forces SDL's software renderer. Returns null (and logs) on failure.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool software = false);
    ~SdlRenderBackend() override;

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void BeginFrame() override;
    void Clear(Color color) override;
    void FillRect(const PixelRect& rect, Color color) override;
    void SetClip(const PixelRect* clip) override;
    void DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       TextureId texture) override;
    void DrawTextureRect(TextureId texture, const PixelRect& dst, Color tint) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateOpaqueTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    bool ReadPixels(Image& out) override;
    void Present() override;
    bool DrawLayer(const std::function<void(RenderBackend&)>& draw, const PixelRect& region, Image& out) override;

    bool isOffscreen() const { return m_Surface != nullptr; }
    /// The SDL renderer's name ("software", "opengl", ...).
    const std::string& rendererName() const { return m_RendererName; }
    int textureCount() const { return static_cast<int>(m_Textures.size()); }
    /// Software only: send every untextured batch as it is, one blended call (the plain way, which benchmarks
    /// measure against the usual one: runs of opaque triangles unblended, the rest blended as textured by
    /// one white pixel; the picture is the same to a few levels of rounding).
    void SetBlendEveryTriangle(bool on) { m_BlendEveryTriangle = on; }

private:
    SdlRenderBackend() = default;
    void QueryName();

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;  // off-screen only
    SDL_Window* m_Window = nullptr;    // windowed only, not owned
    int m_Width = 0, m_Height = 0;
    std::string m_RendererName;
    /// Live textures by id, ids rising (new ones go at the end): looked up by halving, and a label whose text
    /// changes makes and drops a texture without allocating once the list has grown to its size.
    std::vector<std::pair<uint32_t, SDL_Texture*>> m_Textures;
    SDL_Texture* Find(TextureId texture) const;
    SDL_Texture* m_LayerTarget = nullptr;  // what DrawLayer draws on, remade when the output's size changes
    int m_LayerWidth = 0, m_LayerHeight = 0;
    bool m_Software = false;
    bool m_BlendEveryTriangle = false;
    SDL_Texture* m_White = nullptr;  // one white pixel, made at the first untextured batch on a software target
    std::vector<RenderVertex> m_FixVertices;
    std::vector<int> m_FixIndices;
    uint32_t m_NextTexture = 1;
};

}  // namespace engine
