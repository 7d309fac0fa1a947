/*
 * Checks the window size at two levels: first the parser alone, with good and malformed arguments,
 * then a whole headless run whose screenshot must come out in the size asked for. The parser
 * reports a bad value through its error text, which is empty on success.
 */
#include <gtest/gtest.h>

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
    // Covers a missing side, zero, a minus sign, letters, a third number, a width above the limit
    // and a capital X as separator.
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
    // Stops here on failure, so that a failed run is not reported as an unreadable picture.
    ASSERT_EQ(run.status, 0) << run.err;
    engine::Image image;
    ASSERT_TRUE(engine::Image::LoadPng(png.string(), image)) << run.err;
    EXPECT_EQ(image.width(), 960);
    EXPECT_EQ(image.height(), 540);
}

}  // namespace
