/*
 * Runs the headless program on an empty data directory and checks what a first start leaves
 * behind: the summary, analytics.jsonl and the saved GeneralLoader fields. The fixture makes a new
 * directory for each test and removes it afterwards, so no answer to the prompt carries over. One
 * test leaves the consent prompt unanswered; the other lets the autoplayer accept it, and both
 * read the files once the run has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// The program started on a fresh data directory, as a new player starts it.
class FirstStartRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("ringshot-e2e-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::ProgramRun Run(const std::string& extra) {
        return testsupport::RunProgram("--headless --seed 7 --data-dir '" + dir.string() + "' --summary " + extra);
    }
    std::string Read(const char* name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json General() const {
        // Parsing without exceptions turns a missing or broken save into a null value, so a
        // comparison with true or false fails the test instead of throwing.
        auto save = nlohmann::json::parse(Read("GlobalData.save"), nullptr, false);
        return save.is_discarded() ? nlohmann::json() : save["record"]["fields"]["m_Data"]["GeneralLoader"]["fields"];
    }
    fs::path dir;
};

TEST_F(FirstStartRun, TheConsentRequestWaitsOnTheHomeScreenAndNothingIsAllowedYet) {
    auto run = Run("--frames 120");
    ASSERT_EQ(run.status, 0) << run.err;
    auto s = run.Summary();
    EXPECT_EQ(s["state"], "HOME_STATE");
    EXPECT_EQ(s["marker"], "screen:POPUP:PERMISSION");
    EXPECT_EQ(Read("analytics.jsonl").find("level_reached"), std::string::npos);
}

TEST_F(FirstStartRun, AnAutoplayerAcceptsThePromptPlaysAndTheLevelIsReported) {
    auto run = Run("--autoplay=1 --frames 600");
    ASSERT_EQ(run.status, 0) << run.err;
    auto s = run.Summary();
    EXPECT_EQ(s["state"], "PLAYING_STATE");
    EXPECT_EQ(s["marker"], "screen:GAMEPLAY_SCREEN");
    EXPECT_NE(Read("analytics.jsonl").find("\"name\":\"level_reached\""), std::string::npos);
    EXPECT_EQ(General()["m_AnalyticsEnable"], true);
    EXPECT_EQ(General()["m_FirstTime"], false);
}

}  // namespace
