/*
 * Draws the game's icon off screen and saves it as a PNG with transparency. PieceColors supplies
 * the ring's colours from the palette, and Write passes them to Paint twice, over black and over
 * white, because a frame reads back opaque. Comparing the two pictures recovers each pixel's alpha
 * and its own colour. Failures travel back as false or an empty list with `error` filled, often
 * from the last log message captured during the step.
 */
#include "app/AppIcon.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderBackend.h"

namespace app {

namespace {

constexpr int kPieces = 8;
// The icon is laid out on a 100-unit tile, centre at the origin, y up.
constexpr float kTile = 100.0f;
constexpr engine::Color kSkyTop{0.16f, 0.13f, 0.34f};
constexpr engine::Color kSkyBottom{0.05f, 0.04f, 0.12f};
constexpr engine::Color kFace{1.0f, 0.86f, 0.42f};
constexpr engine::Color kFaceInk{0.16f, 0.10f, 0.20f};

}  // namespace

const std::vector<int>& AppIcon::Sizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::vector<engine::Color> AppIcon::PieceColors(const std::filesystem::path& contentRoot, std::string& error) {
    engine::ContentLoader loader(contentRoot);
    std::vector<engine::Color> palette;
    loader.Root("palette.json").Array("m_ShieldTypes", [&](engine::ContentReader& type) {
        engine::Color c;
        // An entry whose colour cannot be parsed is left out, so the positions in `palette` can
        // differ from those in the file. Only a list with no usable colour at all is an error.
        if (engine::Color::FromHex(type.String("color").c_str(), c)) palette.push_back(c);
    });
    if (palette.empty()) {
        error = "no colours in " + (contentRoot / "palette.json").string();
        return {};
    }
    std::vector<engine::Color> pieces;
    // A palette shorter than the ring repeats a colour; the repeat goes opposite its first, never beside it.
    const int n = static_cast<int>(palette.size());
    for (int i = 0; i < kPieces; ++i) pieces.push_back(palette[static_cast<size_t>((i < n ? i : i - kPieces / 2) % n)]);
    return pieces;
}

namespace {

// Draws the icon over an opaque `backdrop` and reads it back (frames read back opaque).
bool Paint(const std::vector<engine::Color>& pieces, int size, engine::Color backdrop, engine::Image& out,
           std::string& error) {
    // The capture has to exist before the backend is created, since the last message it holds
    // becomes the error text when creation or the read-back fails.
    engine::Log::Capture quiet(false);
    auto backend = engine::SdlRenderBackend::CreateOffscreen(size, size);
    if (!backend) {
        error = quiet.Entries().empty() ? "no off-screen renderer" : quiet.Entries().back().message;
        return false;
    }
    backend->BeginFrame();
    backend->Clear(backdrop);
    engine::Painter painter(*backend);
    const float scale = static_cast<float>(size) / kTile;
    // Maps tile units to pixels and flips y. At size 64 the scale is 0.64, so the tile's corner
    // (50, 50) lands on pixel position (64, 0), the top right.
    painter.SetView({scale, 0, 0, -scale, size * 0.5f, size * 0.5f});
    const engine::Affine2 at = engine::Affine2::Identity();

    engine::Sprite tile = engine::Sprite::RoundedBox({kTile, kTile}, kTile * 0.22f);
    tile.gradient = true;
    tile.gradientTop = kSkyTop;
    tile.gradientBottom = kSkyBottom;
    painter.DrawSprite(tile, at, engine::Color::White());

    // Small icons get thicker pieces and wider gaps, or the ring blurs into a disc.
    const bool small = size <= 32;
    const float gap = small ? 7.0f : 4.0f;
    const float outer = 44.0f, inner = small ? 27.0f : 30.0f;
    const float sweep = 360.0f / kPieces;
    for (int i = 0; i < kPieces; ++i) {
        // Each piece has a 45 degree slot and gives up half the gap at either end. With a gap of
        // 4, piece 0 spans 47 to 88 degrees and piece 1 spans 2 to 43, which leaves 4 degrees
        // between them.
        const float start = 90.0f - sweep * static_cast<float>(i + 1) + gap * 0.5f;
        engine::Sprite piece = engine::Sprite::RingSectorShape(outer, inner, start, sweep - gap);
        // The remainder lets a list shorter than the ring start over. `pieces` must not be empty,
        // or this divides by zero, so callers have to check the result of PieceColors first.
        painter.DrawSprite(piece, at, pieces[static_cast<size_t>(i) % pieces.size()]);
    }

    const float face = small ? 40.0f : 36.0f;
    painter.DrawSprite(engine::Sprite::Circle(face), at, kFace);
    // At 16 pixels an eye of 6.4 units would come to about one pixel, so the smallest icon has a
    // plain face.
    if (size >= 24) {
        const float eye = face * 0.16f;
        for (float side : {-1.0f, 1.0f})
            painter.DrawSprite(engine::Sprite::Circle(eye),
                               engine::Affine2::Translation({side * face * 0.2f, face * 0.1f}), kFaceInk);
        // The arc runs from 200 to 340 degrees, centred on 270, which points down because y is up
        // here; that makes it a smile.
        engine::Sprite smile = engine::Sprite::RingSectorShape(face * 0.3f, face * 0.22f, 200.0f, 140.0f);
        painter.DrawSprite(smile, engine::Affine2::Translation({0, -face * 0.02f}), kFaceInk);
    }
    painter.Flush();
    if (!backend->ReadPixels(out)) {
        error = quiet.Entries().empty() ? "cannot read the icon back" : quiet.Entries().back().message;
        return false;
    }
    return true;
}

}  // namespace

bool AppIcon::Write(const std::vector<engine::Color>& pieces, int size, const std::string& pngPath, std::string& error) {
    // The same picture over black and over white tells each pixel's coverage: over black it is a·colour,
    // over white a·colour + (1 − a).
    engine::Image black, white;
    if (!Paint(pieces, size, engine::Color::Black(), black, error) ||
        !Paint(pieces, size, engine::Color::White(), white, error))
        return false;
    engine::Image icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const engine::Color32 b = black.GetPixel(x, y), w = white.GetPixel(x, y);
            // Green alone is enough, as the backdrop adds the same amount to each channel. Colour
            // 200 at alpha 128 reads about 100 over black and 227 over white, giving 255 - 127 =
            // 128. The clamp absorbs rounding that would push the result out of range.
            const int alpha = std::clamp(255 - (w.g - b.g), 0, 255);
            auto unmix = [alpha](uint8_t v) {
                // Undoes the multiplication by alpha, rounding to nearest: 100 at alpha 128 gives
                // (25500 + 64) / 128 = 199, close to the 200 drawn. Alpha 0 is handled apart to
                // avoid dividing by zero, and the cap stops rounding errors from wrapping in the
                // byte.
                return static_cast<uint8_t>(alpha == 0 ? 0 : std::min(255, (v * 255 + alpha / 2) / alpha));
            };
            icon.SetPixel(x, y, {unmix(b.r), unmix(b.g), unmix(b.b), static_cast<uint8_t>(alpha)});
        }
    engine::Log::Capture quiet(false);
    if (!icon.SavePng(pngPath)) {
        error = "cannot write " + pngPath + (quiet.Entries().empty() ? "" : ": " + quiet.Entries().back().message);
        return false;
    }
    return true;
}

}  // namespace app
