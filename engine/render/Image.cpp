/*
 * Holds an image as 8-bit r, g, b, a bytes, row after row without gaps, and reads and writes it as
 * a file through SDL2_image. Resize sets the dimensions and the buffer together, and the other
 * methods rely on the two matching. Both file methods open SDL2_image through SdlLibrary before
 * calling it and return false on failure.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include "engine/platform/detail/SdlCalls.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

Color32 Color32::From(Color c) {
    // Adding 0.5 rounds to nearest, as the cast cuts off: 0.5 gives 127.5, then 128.
    auto q = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Image::Image(int width, int height, Color32 fill) {
    Resize(width, height);
    // Copies the colour as raw bytes, so Color32 must stay four bytes in the order r, g, b, a.
    for (int i = 0; i < width * height; ++i) std::memcpy(&m_Pixels[static_cast<size_t>(i) * 4], &fill, 4);
}

// Negative sizes become 0. The old content is not kept: each pixel becomes transparent black.
void Image::Resize(int width, int height) {
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    m_Pixels.assign(static_cast<size_t>(m_Width) * m_Height * 4, 0);
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Screenshot: nothing to write to " + path);
        return false;
    }
    if (std::string why; !SdlLibrary::Open(SdlLibrary::Part::Image, &why)) {
        Log::Error("Screenshot: cannot write " + path + ": SDL2_image cannot be opened: " + why);
        return false;
    }
    // The surface uses m_Pixels directly without copying, so the buffer must not change size until
    // the surface is freed. Freeing it leaves the buffer alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_Pixels.data()), m_Width, m_Height, 32,
                                                        pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot: cannot wrap the pixels: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// `out` changes only once the file is decoded and converted. A file that cannot be read returns
// false without a log entry, unlike a library that does not open.
bool Image::LoadPng(const std::string& path, Image& out) {
    if (std::string why; !SdlLibrary::Open(SdlLibrary::Part::Image, &why)) {
        Log::Error("Image: cannot read " + path + ": SDL2_image cannot be opened: " + why);
        return false;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // The surface's pitch can include padding, so each row is copied on its own.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * out.pitch(), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
