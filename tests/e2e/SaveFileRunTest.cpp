/*
 * Runs the program for 300 frames on a data directory with no save, a cut-off save or a very
 * deeply nested one. The fixture gives each test its own directory; a test writes GlobalData.save
 * before the run, if it needs one, and then checks exit status, summary and files. In both damage
 * cases the run must finish, and the old bytes must sit unchanged in GlobalData.save.damaged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

class SaveFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ringshot-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::ProgramRun Run() {
        return testsupport::RunProgram("--headless --frames 300 --data-dir '" + dir.string() + "' --summary");
    }
    fs::path dir;
};

TEST_F(SaveFileRun, FirstStartCreatesTheSaveAndReportsTheHomeState) {
    auto run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir / "GlobalData.save"));
    auto s = run.Summary();
    EXPECT_EQ(s["state"], "HOME_STATE");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["highest_level"], 1);
    std::ifstream in(dir / "GlobalData.save");
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded());
}

TEST_F(SaveFileRun, DamagedSaveIsReportedKeptAsideAndReplacedWhilePlayGoesOn) {
    {
        // The block closes this stream, so the text is written out before the program opens the
        // file.
        std::ofstream out(dir / "GlobalData.save");
        out << "{\"format\":\"ringshot-save\",\"vers";  // cut short, as by a crash mid-write
    }
    auto run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Ops... something went wrong. The save file will be overridden"), std::string::npos) << run.err;
    // All 300 frames ran, so the damage did not end play early.
    EXPECT_EQ(run.Summary()["frames"], 300);
    ASSERT_TRUE(fs::exists(dir / "GlobalData.save.damaged"));
    std::ifstream kept(dir / "GlobalData.save.damaged");
    // The extra parentheses keep this line from being read as a function declaration.
    std::string damaged((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(damaged, "{\"format\":\"ringshot-save\",\"vers");
    std::ifstream in(dir / "GlobalData.save");
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded());
}

// A record of some later build nested far deeper than ours (a hostile or corrupted file): the game starts,
// and the file is kept aside untouched.
TEST_F(SaveFileRun, ADeeplyNestedUnknownRecordIsDamageNotACrash) {
    // Every bracket is closed, so it is the depth of 60000 arrays, not cut-off text, that makes
    // this record a problem.
    const std::string bytes = R"({"format":"ringshot-save","version":1,"record":{"type":"SaveData","fields":{)"
                              R"("m_Data":{"Later":{"type":"LaterLoader","fields":{"deep":)" +
                              std::string(60000, '[') + std::string(60000, ']') + "}}}}}}";
    std::ofstream(dir / "GlobalData.save") << bytes;
    auto run = Run();
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
    EXPECT_EQ(run.Summary()["frames"], 300);
    std::ifstream kept(dir / "GlobalData.save.damaged");
    std::string damaged((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(damaged, bytes);
}

}  // namespace
