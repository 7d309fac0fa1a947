#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

/// Two headless autoplayed runs with the same seed must draw the same pictures, byte for byte: the game,
/// the autoplay player's taps, the tweens and the particles all come from the seed and the fixed step.
class SameSeed : public ::testing::Test {
protected:
    /// The PNG bytes of frame `frame` of a fresh run (its own data directory) with `seed`.
    std::string Shot(int seed, int frame, const std::string& tag) {
        const auto data = m_Dir / ("data-" + tag);
        const auto png = m_Dir / (tag + ".png");
        auto run = testsupport::RunProgram("--headless --autoplay --seed " + std::to_string(seed) + " --frames " +
                                           std::to_string(frame + 1) + " --data-dir '" + data.string() +
                                           "' --screenshot '" + png.string() + "' --at-frame " + std::to_string(frame));
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream in(png, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testsupport::TempFolder m_Folder;
    const std::filesystem::path m_Dir = m_Folder.path();
};

TEST_F(SameSeed, TwoRunsWithTheSameSeedWriteIdenticalScreenshots) {
    // The home screen, the level banner before the first ring, the first ring turning with its queue, and
    // the first wave in play with pieces broken.
    for (int frame : {60, 250, 345, 600}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const std::string first = Shot(7, frame, "a" + std::to_string(frame));
        const std::string second = Shot(7, frame, "b" + std::to_string(frame));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == second) << "the screenshots differ";
    }
    // The seed decides the run: another one shows something else once the first ring is up, in the
    // colours its seed drew.
    EXPECT_NE(Shot(7, 300, "seven"), Shot(8, 300, "eight"));
}

}  // namespace
