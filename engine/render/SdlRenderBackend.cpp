/*
 * Turns the engine's drawing calls into SDL2 calls on one SDL renderer, which a factory makes
 * either for a window or over an off-screen surface. The name SDL reports for that renderer
 * decides at creation whether triangles take the software path, which reworks them in scratch
 * buffers before sending them on. Textures are handed out as numbers and looked up in a list
 * sorted by id that the backend owns. The draw blend mode is shared state: it is blending between
 * calls, and a method that changes it puts it back. A frame starts with BeginFrame, which
 * refreshes the size, and ends with Present; pixels are read back before that.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include "engine/platform/detail/SdlCalls.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/Image.h"

namespace engine {

// DrawTriangles casts RenderVertex arrays to SDL_Vertex without converting them, so size and
// member offsets have to agree. Changing RenderVertex stops the build here instead of garbling
// vertices at run time.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color), "RenderVertex colour offset");
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord), "RenderVertex uv offset");

// Builds the target in steps, each undone by hand on failure until the backend object exists and
// its destructor takes over.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Off-screen renderer: size must be positive");
        return nullptr;
    }
    // SDL has to be open before the first SDL call below.
    if (std::string why; !SdlLibrary::Open(SdlLibrary::Part::Core, &why)) {
        Log::Error("Off-screen renderer: SDL2 cannot be opened: " + why);
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as r, g, b, a on either byte order, the same layout
    // textures are uploaded in and pixels are read back in.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Off-screen renderer: cannot create the surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Off-screen renderer: ") + SDL_GetError());
        // No backend owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. Once the two pointers are stored,
    // the destructor frees both.
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->m_Surface = surface;
    b->m_Renderer = renderer;
    b->m_Width = width;
    b->m_Height = height;
    // Sets the blend mode the drawing methods count on between calls; a new SDL renderer starts
    // without blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    b->QueryName();
    return b;
}

// Tries an accelerated renderer with vsync first and falls back to the software one, so `software`
// false does not promise acceleration. The window is only borrowed, and m_Surface stays null,
// which is how isOffscreen tells the two kinds apart.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, bool software) {
    if (!window) {
        Log::Error("Window renderer: no window");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Window renderer: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->m_Window = window;
    b->m_Renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Takes the size in output pixels, which on a high-density display can be larger than the
    // window's size in screen units.
    SDL_GetRendererOutputSize(renderer, &b->m_Width, &b->m_Height);
    b->QueryName();
    Log::Info("Renderer: " + b->m_RendererName);
    return b;
}

// The order matters: destroying an SDL renderer also frees its textures, so they go first while
// their handles are still valid. The surface goes last because the software renderer draws into
// it. The window is left to its owner.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, tex] : m_Textures) SDL_DestroyTexture(tex);
    m_Textures.clear();
    if (m_LayerTarget) SDL_DestroyTexture(m_LayerTarget);
    if (m_White) SDL_DestroyTexture(m_White);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

void SdlRenderBackend::QueryName() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0 && info.name) m_RendererName = info.name;
    // Goes by the reported name and not by what was asked for, so a window that fell back to
    // software gets the triangle rework too. If the query fails the name stays empty and this is
    // false.
    m_Software = m_RendererName == "software";
}

// A window may have been resized since the last frame; an off-screen target keeps the size it was
// made with.
void SdlRenderBackend::BeginFrame() {
    if (m_Window) SDL_GetRendererOutputSize(m_Renderer, &m_Width, &m_Height);
}

// SDL clears the whole target whatever the clip is, so this cannot be used to clear part of it;
// FillRect can.
void SdlRenderBackend::Clear(Color c) {
    Color32 q = Color32::From(c);
    SDL_SetRenderDrawColor(m_Renderer, q.r, q.g, q.b, q.a);
    SDL_RenderClear(m_Renderer);
}

void SdlRenderBackend::FillRect(const PixelRect& rect, Color c) {
    Color32 q = Color32::From(c);
    // The test is on the quantised alpha, so a colour too faint to reach 1 of 255 is skipped as
    // well.
    if (q.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque colour replaces what is below it, so reading and blending the target would be
    // wasted work.
    SDL_SetRenderDrawBlendMode(m_Renderer, q.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, q.r, q.g, q.b, q.a);
    SDL_RenderFillRect(m_Renderer, &r);
    // Untextured triangles are drawn with this same renderer-wide mode, so leaving it off would
    // make later translucent ones opaque.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Null removes the clip. The rectangle is in output pixels and stays in force until the next call
// or a DrawLayer, which removes it.
void SdlRenderBackend::SetClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

// Draws one indexed batch, three indices per triangle. Other renderers get the caller's arrays as
// they are; the software one gets copies changed in m_FixVertices and m_FixIndices, so the
// caller's data is never written.
void SdlRenderBackend::DrawTriangles(const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                     TextureId texture) {
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = Find(texture);
        // A texture id that is no longer live draws nothing; going on with a null texture would
        // paint plain coloured triangles instead.
        if (!tex) return;
    }
    if (m_Software) {
        // SDL's software renderer turns two consecutive triangles that share two indices into one filled
        // rectangle, and gets that wrong for many pairs that are not an axis-aligned rectangle (a diamond's
        // quarters, a rotated quad). Giving the second triangle its own copy of a shared vertex keeps every
        // triangle a triangle.
        // It also drops the fraction of every vertex position; moving them by half a pixel first turns that
        // into rounding, so edges land on the nearest pixel instead of half a pixel up and left.
        // Room for one copied vertex per triangle, with headroom so that a slightly busier frame than any
        // before does not reallocate.
        const size_t need = static_cast<size_t>(vertexCount + indexCount / 3);
        if (m_FixVertices.capacity() < need) m_FixVertices.reserve(need + need / 4);
        const size_t indexNeed = static_cast<size_t>(indexCount);
        if (m_FixIndices.capacity() < indexNeed) m_FixIndices.reserve(indexNeed + indexNeed / 4);
        m_FixVertices.assign(vertices, vertices + vertexCount);
        for (RenderVertex& v : m_FixVertices) {
            v.x += 0.5f;
            v.y += 0.5f;
        }
        m_FixIndices.assign(indices, indices + indexCount);
        // Each triangle is compared with the one before it, starting at the second. For a quad
        // 0,1,2, 0,2,3 the two share 0 and 2, so vertex 0 is copied to index 4 and the second
        // becomes 4,2,3, sharing only one index.
        for (int t = 3; t + 2 < indexCount; t += 3) {
            int* cur = &m_FixIndices[static_cast<size_t>(t)];
            const int* prev = cur - 3;
            int common = 0;
            for (int j = 0; j < 3; ++j)
                if (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]) ++common;
            // Only exactly two shared indices trigger the merging, and one copy is enough to break
            // the pair.
            if (common != 2) continue;
            for (int k = 0; k < 3; ++k)
                if (cur[k] == prev[0] || cur[k] == prev[1] || cur[k] == prev[2]) {
                    m_FixVertices.push_back(m_FixVertices[static_cast<size_t>(cur[k])]);
                    cur[k] = static_cast<int>(m_FixVertices.size()) - 1;
                    break;
                }
        }
        const SDL_Vertex* fixed = reinterpret_cast<const SDL_Vertex*>(m_FixVertices.data());
        const int fixedCount = static_cast<int>(m_FixVertices.size());
        // Textured batches need no further splitting, since SDL blends those straight into the
        // target.
        if (tex || m_BlendEveryTriangle) {
            SDL_RenderGeometry(m_Renderer, tex, fixed, fixedCount, m_FixIndices.data(), indexCount);
            return;
        }
        // SDL draws an untextured blended triangle into a new cleared surface of its bounding box and blits
        // that (a surface made, mapped and freed per triangle; a long thin one touches many times its own
        // pixels). An opaque triangle blends to its own colour, so runs of opaque triangles are drawn
        // straight into the target unblended; the others as textured by one white pixel, which SDL blends
        // pixel by pixel into the target (rounding up to a few levels differently). Runs keep the batch's order.
        auto opaque = [&](int t) {
            for (int k = 0; k < 3; ++k)
                if (m_FixVertices[static_cast<size_t>(m_FixIndices[static_cast<size_t>(t + k)])].a != 255) return false;
            return true;
        };
        // Made once and kept until the destructor. If creation fails it stays null, and the next
        // untextured batch tries again.
        if (!m_White) {
            m_White = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
            const uint32_t white = 0xffffffffu;
            if (m_White) {
                SDL_UpdateTexture(m_White, nullptr, &white, 4);
                SDL_SetTextureBlendMode(m_White, SDL_BLENDMODE_BLEND);
            }
        }
        // Points every vertex at the middle of the single white pixel, so the result is the vertex
        // colour alone. Only the copies change.
        for (RenderVertex& v : m_FixVertices) v.u = v.v = 0.5f;
        // Groups neighbouring triangles that are alike. With two opaque triangles, then a
        // translucent one, the first call sends indices 0 to 5 and the second 6 to 8.
        for (int start = 0; start + 2 < indexCount;) {
            const bool run = opaque(start);
            int end = start + 3;
            while (end + 2 < indexCount && opaque(end) == run) end += 3;
            if (run) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(m_Renderer, run ? nullptr : m_White, fixed, fixedCount, m_FixIndices.data() + start,
                               end - start);
            if (run) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
            start = end;
        }
        return;
    }
    SDL_RenderGeometry(m_Renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

void SdlRenderBackend::DrawTextureRect(TextureId texture, const PixelRect& dst, Color tint) {
    SDL_Texture* tex = Find(texture);
    if (!tex) return;
    Color32 q = Color32::From(tint);
    // SDL keeps these values with the texture, not with the draw, so they are set back to white
    // and full alpha after the copy.
    SDL_SetTextureColorMod(tex, q.r, q.g, q.b);
    SDL_SetTextureAlphaMod(tex, q.a);
    SDL_Rect r{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopy(m_Renderer, tex, nullptr, &r);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

// `rgba` holds width * 4 bytes per row with no padding. A failure is logged and gives an empty id.
TextureId SdlRenderBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    SDL_Texture* tex = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        Log::Error(std::string("Texture: ") + SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(tex, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Ids start at 1, leaving 0 for no texture. They rise, so appending keeps the list sorted,
    // which the binary searches depend on.
    uint32_t id = m_NextTexture++;
    m_Textures.emplace_back(id, tex);
    return {id};
}

TextureId SdlRenderBackend::CreateOpaqueTexture(int width, int height, const uint8_t* rgba) {
    const TextureId id = CreateTexture(width, height, rgba);
    if (id) SDL_SetTextureBlendMode(Find(id), SDL_BLENDMODE_NONE);
    return id;
}

// The search gives the first id not below the wanted one, so it must still be compared: with ids
// 1, 3 and 7, looking for 5 stops at 7 and returns null.
SDL_Texture* SdlRenderBackend::Find(TextureId texture) const {
    auto it = std::lower_bound(m_Textures.begin(), m_Textures.end(), texture.value,
                               [](const auto& entry, uint32_t id) { return entry.first < id; });
    return it != m_Textures.end() && it->first == texture.value ? it->second : nullptr;
}

// An unknown id is ignored, so destroying twice does no harm. Erasing keeps the others in order.
void SdlRenderBackend::DestroyTexture(TextureId texture) {
    auto it = std::lower_bound(m_Textures.begin(), m_Textures.end(), texture.value,
                               [](const auto& entry, uint32_t id) { return entry.first < id; });
    if (it == m_Textures.end() || it->first != texture.value) return;
    SDL_DestroyTexture(it->second);
    m_Textures.erase(it);
}

bool SdlRenderBackend::ReadPixels(Image& out) {
    // Resizes only on a change of size, so a caller that passes the same image again reuses its
    // memory.
    if (out.width() != m_Width || out.height() != m_Height) out.Resize(m_Width, m_Height);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
        Log::Error(std::string("Reading the frame: ") + SDL_GetError());
        return false;
    }
    // A frame is opaque; blending rounds the target's alpha down a little, which a PNG would keep.
    uint8_t* p = out.data();
    for (size_t i = 3, n = static_cast<size_t>(out.pitch()) * static_cast<size_t>(m_Height); i < n; i += 4) p[i] = 255;
    return true;
}

// Lets `draw` paint on a transparent target as large as the output, so it uses the same
// coordinates as on screen, then copies only `region` into `out`. Returns false when SDL cannot
// make, select or read the target.
bool SdlRenderBackend::DrawLayer(const std::function<void(RenderBackend&)>& draw, const PixelRect& region,
                                 Image& out) {
    if (!m_LayerTarget || m_LayerWidth != m_Width || m_LayerHeight != m_Height) {
        if (m_LayerTarget) SDL_DestroyTexture(m_LayerTarget);
        m_LayerTarget =
            SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_Width, m_Height);
        m_LayerWidth = m_Width;
        m_LayerHeight = m_Height;
        // The null target makes the next call try again although the size was noted.
        if (!m_LayerTarget) return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    if (SDL_SetRenderTarget(m_Renderer, m_LayerTarget) != 0) return false;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    // Starts from transparent black and, unlike ReadPixels, keeps the alpha. Blending onto it
    // leaves colours multiplied by their alpha: white at alpha 128 reads back as about 128 in all
    // four channels.
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    draw(*this);
    if (out.width() != region.w || out.height() != region.h) out.Resize(region.w, region.h);
    const SDL_Rect r{region.x, region.y, region.w, region.h};
    const bool ok = SDL_RenderReadPixels(m_Renderer, &r, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) == 0;
    // Runs whether or not the read worked, so later drawing goes to the earlier target again. The
    // clip is removed, so a caller that had one must set it anew.
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    return ok;
}

// Off-screen there is nothing to show, but SDL may still hold queued commands; flushing carries
// them out so that the surface has the picture.
void SdlRenderBackend::Present() {
    if (m_Window) SDL_RenderPresent(m_Renderer);
    else SDL_RenderFlush(m_Renderer);
}

}  // namespace engine
