#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

// Half-transparent rectangles on a software target are blended by the backend itself: the pixels must be
// SDL's own, to the byte, over any background (alpha included), with clips, off-target edges and drawing
// that SDL still holds queued before them.
TEST(SoftwareBlend, BlendedFillsMatchSdlsOwnToTheByte) {
    constexpr int W = 67, H = 41;  // odd sizes: rows that no vector width divides
    std::mt19937 rng(7);
    std::vector<uint8_t> background(W * H * 4);
    for (uint8_t& b : background) b = static_cast<uint8_t>(rng());

    auto draw = [&](bool own) {
        auto backend = SdlRenderBackend::CreateOffscreen(W, H);
        EXPECT_TRUE(backend);
        if (!backend) return Image{};
        backend->SetOwnBlendedFills(own);
        backend->BeginFrame();
        // The background, copied as it is (alpha too).
        const TextureId bg = backend->CreateOpaqueTexture(W, H, background.data());
        backend->DrawTextureRect(bg, {0, 0, W, H}, Color::White());
        std::mt19937 moves(11);
        auto byte = [&] { return static_cast<float>(moves() % 256) / 255.0f; };
        for (int i = 0; i < 40; ++i) {
            const int x = static_cast<int>(moves() % (W + 20)) - 10, y = static_cast<int>(moves() % (H + 20)) - 10;
            const PixelRect rect{x, y, static_cast<int>(moves() % W) + 1, static_cast<int>(moves() % H) + 1};
            Color c{byte(), byte(), byte(), byte()};
            if (i % 7 == 0) c.a = 1.0f;  // opaque ones go to SDL as plain fills
            if (i % 5 == 1) {
                const PixelRect clip{5, 3, W / 2, H / 2};
                backend->SetClip(&clip);
            } else if (i % 5 == 3) {
                backend->SetClip(nullptr);
            }
            if (i % 4 == 2) {
                // A triangle SDL queues: it must land before the fill drawn over it.
                const RenderVertex v[3] = {{0, 0, 200, 10, 90, 180}, {W, 0, 30, 200, 60, 255}, {0, H, 90, 90, 250, 120}};
                const int idx[3] = {0, 1, 2};
                backend->DrawTriangles(v, 3, idx, 3, {});
            }
            backend->FillRect(rect, c);
        }
        Image out;
        EXPECT_TRUE(backend->ReadPixels(out));
        backend->DestroyTexture(bg);
        return out;
    };
    const Image sdl = draw(false);
    const Image own = draw(true);
    ASSERT_EQ(sdl.width(), W);
    ASSERT_EQ(own.width(), W);
    int differing = 0;
    for (size_t i = 0; i < static_cast<size_t>(W * H * 4); ++i) differing += sdl.data()[i] != own.data()[i];
    EXPECT_EQ(differing, 0);
    // The fills did change the background (the comparison is not of two untouched pictures).
    EXPECT_NE(std::memcmp(sdl.data(), background.data(), background.size()), 0);
}

}  // namespace
