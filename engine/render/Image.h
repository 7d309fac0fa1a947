#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// An 8-bit RGBA pixel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

/// A CPU image: RGBA bytes, straight alpha, rows from the top. Screenshots are read into one.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    bool empty() const { return m_Width == 0 || m_Height == 0; }
    /// Pixel at column x, row y (row 0 is the top). Out of range reads give a transparent pixel.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    uint8_t* data() { return m_Pixels.data(); }
    const uint8_t* data() const { return m_Pixels.data(); }
    /// Bytes per row (width × 4).
    int pitch() const { return m_Width * 4; }
    void Resize(int width, int height);

    /// Writes a PNG (through SDL_image). Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
    /// Reads a PNG (any format SDL_image reads) into `out`. Returns false when it cannot.
    static bool LoadPng(const std::string& path, Image& out);

private:
    int m_Width = 0, m_Height = 0;
    std::vector<uint8_t> m_Pixels;
};

}  // namespace engine
