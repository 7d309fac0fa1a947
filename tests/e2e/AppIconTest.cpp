#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/AppIcon.h"
#include "app/ContentRoot.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

namespace {

bool Near(engine::Color32 got, engine::Color want, int tolerance = 40) {
    const engine::Color32 w = engine::Color32::From(want);
    return std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance &&
           std::abs(got.b - w.b) <= tolerance && got.a > 200;
}

TEST(AppIcon, EverySizeShowsTheRingOfThePaletteAroundTheFaceOnARoundedTile) {
    std::string error;
    const auto pieces = app::AppIcon::PieceColors(app::ContentRoot(), error);
    ASSERT_EQ(pieces.size(), 8u) << error;
    // The palette has fewer colours than the ring: the one repeated is not next to itself.
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_FALSE(pieces[i] == pieces[(i + 1) % pieces.size()]) << i;

    testsupport::TempFolder folder;
    for (int size : {16, 64, 256}) {
        SCOPED_TRACE(size);
        const std::string png = (folder.path() / ("icon" + std::to_string(size) + ".png")).string();
        ASSERT_TRUE(app::AppIcon::Write(pieces, size, png, error)) << error;
        engine::Image icon;
        ASSERT_TRUE(engine::Image::LoadPng(png, icon));
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.GetPixel(0, 0).a, 0) << "corners are cut round";
        EXPECT_EQ(icon.GetPixel(size - 1, size - 1).a, 0);
        // The face is in the middle, a little off so the eyes do not cover it.
        EXPECT_TRUE(Near(icon.GetPixel(size / 2, size / 2 + size / 16), {1.0f, 0.86f, 0.42f}));
        // Each piece is in its eighth of the ring, clockwise from the top.
        for (int i = 0; i < 8; ++i) {
            const float degrees = 90.0f - 45.0f * (static_cast<float>(i) + 0.5f);
            const float r = 0.37f * static_cast<float>(size);
            const int x = static_cast<int>(size * 0.5f + r * std::cos(degrees * 3.14159265f / 180.0f));
            const int y = static_cast<int>(size * 0.5f - r * std::sin(degrees * 3.14159265f / 180.0f));
            EXPECT_TRUE(Near(icon.GetPixel(x, y), pieces[static_cast<size_t>(i)])) << "piece " << i;
        }
    }
}

TEST(AppIcon, AFolderWithoutAPaletteIsAnErrorNotAnIcon) {
    testsupport::TempFolder folder;
    std::string error;
    EXPECT_TRUE(app::AppIcon::PieceColors(folder.path(), error).empty());
    EXPECT_NE(error.find("palette.json"), std::string::npos) << error;
}

}  // namespace
