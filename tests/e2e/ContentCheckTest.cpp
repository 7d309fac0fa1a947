#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content that a test may damage.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ringshot-content-" + std::to_string(rd()) + std::to_string(rd()));
        fs::copy(fs::path(RINGSHOT_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::ProgramRun Run(const std::string& args) {
        return testsupport::RunProgram(args, RINGSHOT_SOURCE_DIR, "RINGSHOT_CONTENT_DIR='" + dir.string() + "'");
    }
    fs::path dir;
};

TEST_F(ContentCheck, ShippedContentPasses) {
    auto run = testsupport::RunProgram("--check-content");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("content OK"), std::string::npos);
}

TEST_F(ContentCheck, DamagedContentIsReportedByFileAndKeyAndTheGameDoesNotStart) {
    {
        std::ifstream in(dir / "sounds.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto at = text.find("\"attack\"");
        ASSERT_NE(at, std::string::npos);
        auto colon = text.find(':', at);
        text.insert(colon + 1, " -7, \"attack_unused\":");  // a negative attack, and an unknown key beside it
        std::ofstream out(dir / "sounds.json");
        out << text;
    }
    std::ofstream(dir / "i18n" / "es.json") << "{ \"PLAY\": 3 }";

    auto check = Run("--check-content");
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(check.err.find("content/sounds.json:"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("attack"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("es.json"), std::string::npos) << check.err;

    auto play = Run("--headless --frames 10 --summary");
    EXPECT_EQ(play.status, 2);
    EXPECT_EQ(play.out, "");
}

}  // namespace
