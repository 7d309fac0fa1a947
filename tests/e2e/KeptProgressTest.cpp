#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

/// A player's progress across starts of the program: one data folder, several runs.
class KeptProgress : public ::testing::Test {
protected:
    testsupport::ProgramRun Run(const std::string& args) {
        return testsupport::RunProgram(args + " --data-dir '" + m_Folder.path().string() + "'");
    }
    /// Answers of an automation session run on the folder, one per command.
    std::vector<Json> Automate(const std::string& args, const std::vector<std::string>& commands) {
        const std::string script = (m_Folder.path() / "commands.txt").string();
        {
            std::ofstream out(script);
            for (const auto& c : commands) out << c << '\n';
        }
        const std::string cmd = "cd '" RINGSHOT_SOURCE_DIR "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                testsupport::ProgramPath() + "' --headless --automation " + args + " --data-dir '" +
                                m_Folder.path().string() + "' <'" + script + "' 2>/dev/null";
        std::vector<Json> answers;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char line[4096];
            while (fgets(line, sizeof line, p)) answers.push_back(Json::parse(line, nullptr, false));
            pclose(p);
        }
        return answers;
    }
    /// Starts the program, answers nothing, presses PLAY and reads the level, lives and the power-up badges.
    struct Start {
        Json state, caption, bomb;
    };
    Start PlayFromHome(const std::string& args = "") {
        const auto a = Automate(args, {"step 5", "find Level", "state", "find PlayButton", "tap 540 420", "step 150", "state",
                                       "find Amount", "find SlowDownPowerUp"});
        EXPECT_EQ(a.size(), 9u);
        if (a.size() != 9) return {};
        return {a[6], a[1], a[7]};
    }
    testsupport::TempFolder m_Folder;
};

TEST_F(KeptProgress, PlayContinuesAtTheHighestLevelReachedWithFullLivesAndTheKeptPowerUps) {
    const auto first = Run("--headless --autoplay=1 --seed 5 --frames 9000 --summary");
    ASSERT_EQ(first.status, 0) << first.err;
    const int reached = first.Summary()["highest_level"];
    ASSERT_GE(reached, 3) << first.out;

    // The consent was answered in the first run; home shows the level reached and PLAY continues there.
    const Start again = PlayFromHome();
    EXPECT_EQ(again.caption["text"], "LEVEL " + std::to_string(reached)) << again.caption;
    EXPECT_EQ(again.state["state"], "PLAYING_STATE") << again.state;
    EXPECT_EQ(again.state["level"], reached);
    EXPECT_EQ(again.state["lives"], 3);
    // The bomb's badge (the first "Amount") shows the count the save kept, one of 0 to 3 items.
    const std::string count = again.bomb.value("text", "");
    EXPECT_TRUE(count.size() == 1 && count[0] >= '0' && count[0] <= '3') << again.bomb;
}

TEST_F(KeptProgress, ANewPlayerStartsAtLevelOneAndLevelLStartsThereWithTheInitialPowerUps) {
    const Start fresh = PlayFromHome();
    EXPECT_EQ(fresh.caption["text"], "LEVEL 1");
    // The consent window is still up on a first start: PLAY is covered and nothing is played yet.
    EXPECT_EQ(fresh.state["state"], "HOME_STATE");

    Run("--headless --autoplay=1 --seed 5 --frames 200");  // the consent answered
    const Start asked = PlayFromHome("--level 7");
    EXPECT_EQ(asked.caption["text"], "LEVEL 7");
    EXPECT_EQ(asked.state["level"], 7);
    EXPECT_EQ(asked.state["lives"], 3);
    EXPECT_EQ(asked.bomb["text"], "3") << "the initial count, not none: " << asked.bomb;
}

}  // namespace
