#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

// The dynamic loader's own account (LD_DEBUG=files) of every shared library the process opens.
testsupport::ProgramRun RunTracingLibraries(const std::string& args) {
    return testsupport::RunProgram(args, RINGSHOT_SOURCE_DIR, "LD_DEBUG=files");
}

bool Opened(const testsupport::ProgramRun& run, const std::string& soname) {
    return run.err.find("file=" + soname) != std::string::npos;
}

class LoadedLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RINGSHOT_SDL_AT_RUNTIME) GTEST_SKIP() << "this build links SDL (RINGSHOT_SDL_AT_RUNTIME=OFF)";
    }
};

TEST_F(LoadedLibraries, HeadlessPlayOpensNeitherSdlNorWhatItBringsButStillMeasuresText) {
    // Labels are fitted to their boxes at start, so this run measures text with the fonts.
    auto run = RunTracingLibraries("--headless --autoplay=1 --seed 1 --frames 120 --summary");
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
    ASSERT_TRUE(Opened(run, "libfreetype.so.6")) << "the trace shows nothing: " << run.err.substr(0, 2000);
    for (const char* soname : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0", "libX11.so.6",
                               "libwayland-client.so.0", "libpulse.so.0", "libasound.so.2"})
        EXPECT_FALSE(Opened(run, soname)) << soname;
}

// (A window needs a display a test does not have: the windowed start is shown in bench/README.md.)
TEST_F(LoadedLibraries, AHeadlessScreenshotOpensSdlAndItsImageLibraryWhenItTakesThePicture) {
    const std::string png = testing::TempDir() + "loaded-libraries.png";
    auto shot = RunTracingLibraries("--headless --frames 3 --screenshot '" + png + "' --at-frame 2");
    ASSERT_EQ(shot.status, 0) << shot.err.substr(0, 2000);
    EXPECT_TRUE(Opened(shot, "libSDL2-2.0.so.0"));
    EXPECT_TRUE(Opened(shot, "libSDL2_image-2.0.so.0"));
    EXPECT_TRUE(std::filesystem::exists(png));
    std::remove(png.c_str());
}

}  // namespace
