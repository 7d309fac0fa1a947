/*
 * Checks the window size from the option's text to the finished pixels. The parser is called
 * directly with good and bad values, while the other tests run the whole program headless, have it
 * save a screenshot at a given frame and read the PNG back. Each of those runs gets a data folder
 * inside the test's own temporary folder, so state passes only between runs of the same test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/render/Image.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(WindowSize, TheWindowOptionTakesWidthByHeightInPixels) {
    const auto ok = app::ParseCommandLine({"--window", "1920x1080"});
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.windowWidth, 1920);
    EXPECT_EQ(ok.options.windowHeight, 1080);
    EXPECT_EQ(app::ParseCommandLine({}).options.windowWidth, 0) << "no option: the default portrait window";
    // Besides missing, zero, negative and non-numeric parts, this covers a third part, a width
    // over the limit (9000) and a capital X as separator.
    for (const char* bad : {"1920", "x1080", "1920x", "0x100", "100x0", "-5x100", "axb", "100x100x1", "9000x100", "1920X1080"})
        EXPECT_NE(app::ParseCommandLine({"--window", bad}).error, "") << bad;
    EXPECT_NE(app::ParseCommandLine({"--window"}).error, "");
}

TEST(WindowSize, AHeadlessScreenshotHasTheAskedSize) {
    const testsupport::TempFolder folder;
    const auto& dir = folder.path();
    const auto png = dir / "landscape.png";
    const auto run = testsupport::RunProgram("--headless --window 960x540 --frames 3 --seed 3 --data-dir '" +
                                             (dir / "data").string() + "' --screenshot '" + png.string() + "' --at-frame 2");
    ASSERT_EQ(run.status, 0) << run.err;
    engine::Image image;
    ASSERT_TRUE(engine::Image::LoadPng(png.string(), image)) << run.err;
    EXPECT_EQ(image.width(), 960);
    EXPECT_EQ(image.height(), 540);
}

// In a window far wider than the design area the screens and windows reach across the bars beside it: each
// row of a bar shows what the design area shows at its edge, so no column stands out.
TEST(WindowSize, AWideWindowShowsNoColumnBesideTheScreens) {
    const testsupport::TempFolder folder;
    const auto& dir = folder.path();
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // Must come first: it plays 200 frames on the data folder that both views below are then
    // started with.
    ASSERT_EQ(testsupport::RunProgram("--headless --frames 200 --seed 1 --autoplay=1" + data).status, 0);
    const struct {
        const char* name;
        // Appended straight after the closing quote of the data path, so a non-empty value needs
        // its leading space.
        const char* args;
    } views[] = {{"home", ""}, {"a popup over home", " --open popup:LEAVE_APP"}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        const auto png = dir / "wide.png";
        const auto run = testsupport::RunProgram("--headless --window 2560x1080 --frames 101 --seed 1" + data +
                                                 view.args + " --screenshot '" + png.string() + "' --at-frame 100");
        ASSERT_EQ(run.status, 0) << run.err;
        engine::Image image;
        ASSERT_TRUE(engine::Image::LoadPng(png.string(), image));
        // The design area is 608 px wide in the middle, from x = 976.
        for (int y = 5; y < 1080; y += 90) {
            // Four pixels inside the left edge; the right bar is compared with it too.
            const engine::Color32 edge = image.GetPixel(980, y);
            // Three columns left of x = 976 and two right of 976 + 608 = 1584.
            for (int x : {5, 500, 970, 1590, 2555}) {
                const engine::Color32 bar = image.GetPixel(x, y);
                // The limit is on the three channels' summed difference: one step off in each
                // passes, four in a single channel fails.
                EXPECT_LE(std::abs(bar.r - edge.r) + std::abs(bar.g - edge.g) + std::abs(bar.b - edge.b), 3)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
