/*
 * Runs the program headless from its command line and judges it by exit status, error output and
 * the PNG left on disk. Both tests use a fresh temporary folder as data directory and as the place
 * for the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

class ProgramScreenshot : public ::testing::Test {
protected:
    testsupport::TempFolder m_Folder;
    // Must stay below m_Folder: members are initialized in declaration order, and this one calls
    // path() on it.
    const std::filesystem::path m_Dir = m_Folder.path();
};

TEST_F(ProgramScreenshot, HeadlessRunWritesTheAskedFrameAsPng) {
    const auto png = m_Dir / "frame.png";
    auto run = testsupport::RunProgram("--headless --frames 5 --seed 3 --data-dir '" + m_Dir.string() +
                                       "' --screenshot '" + png.string() + "' --at-frame 3");
    ASSERT_EQ(run.status, 0) << run.err;
    engine::Image image;
    ASSERT_TRUE(engine::Image::LoadPng(png.string(), image)) << run.err;
    // No --window is passed, so the picture has the default portrait size.
    EXPECT_EQ(image.width(), 540);
    EXPECT_EQ(image.height(), 960);
}

TEST_F(ProgramScreenshot, RunEndingBeforeTheFrameFailsAndSaysSo) {
    const auto png = m_Dir / "late.png";
    auto run = testsupport::RunProgram("--headless --frames 2 --data-dir '" + m_Dir.string() + "' --screenshot '" +
                                       png.string() + "' --at-frame 5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ended before frame 5"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
