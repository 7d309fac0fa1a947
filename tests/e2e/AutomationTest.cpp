/*
 * Runs the whole program headless inside the test process and steers it with the text commands of
 * the automation protocol, reading its JSON answers. Each test gets a fresh run with a fixed seed
 * and its own data folder. Session feeds a batch of lines to one session, while Ask puts a single
 * command to a short-lived one. Both act on the same run, so screens and frame counts carry over
 * from command to command.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "app/automation/AutomationSession.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsService.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

/// The program's run in this process, driven through the automation protocol as a tool would drive it.
class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the run starts. The path is joined from adjacent literals, so
        // RINGSHOT_SOURCE_DIR has to be a string literal itself.
        setenv("RINGSHOT_CONTENT_DIR", RINGSHOT_SOURCE_DIR "/content", 1);
        // The service is one instance for the process, so it is reset around each run to keep one
        // test's analytics out of the next.
        engine::AnalyticsService::Instance().Reset();
        app::Options o;
        o.headless = true;
        o.automation = true;
        o.seed = 3;
        o.dataDir = m_Data.path().string();
        m_Run = std::make_unique<app::ProgramRun>(o);
        ASSERT_TRUE(m_Run->Start());
    }
    void TearDown() override {
        // The run goes first, while the analytics service and the content path it was started with
        // are still in place.
        m_Run.reset();
        engine::AnalyticsService::Instance().Reset();
        unsetenv("RINGSHOT_CONTENT_DIR");
    }
    /// Runs the commands as one session's input; the answers, one per non-empty line.
    std::vector<Json> Session(const std::string& commands) {
        std::istringstream in(commands);
        std::ostringstream out;
        app::automation::AutomationSession session(*m_Run, in, out);
        session.Run();
        std::vector<Json> answers;
        std::istringstream lines(out.str());
        // A line that is not valid JSON makes the parser throw, which fails the test.
        for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
        return answers;
    }
    Json Ask(const std::string& command) {
        std::istringstream in;
        std::ostringstream out;
        // The streams only satisfy the constructor; the answer is the return value.
        return app::automation::AutomationSession(*m_Run, in, out).Answer(command);
    }
    /// Taps the middle of the named control and lets the screen react.
    void Tap(const std::string& name) {
        const Json place = Ask("find " + name);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(place["ok"].get<bool>()) << place;
        ASSERT_TRUE(place["reachable"].get<bool>()) << place;
        ASSERT_TRUE(Ask("tap " + place["x"].dump() + " " + place["y"].dump())["ok"].get<bool>());
        Ask("step 60");
    }
    std::string Marker() { return Ask("marker")["marker"]; }

    // Declared before the run, so it is destroyed after it and the folder outlasts its user.
    testsupport::TempFolder m_Data;
    std::unique_ptr<app::ProgramRun> m_Run;
};

TEST_F(Automation, DrivesHomePlaySettingsBackAndGiveUp) {
    Ask("step 60");
    EXPECT_EQ(Marker(), "screen:POPUP:PERMISSION");
    EXPECT_FALSE(Ask("find PlayButton")["reachable"].get<bool>()) << "the consent window is over home";
    Tap("AcceptButton");
    EXPECT_EQ(Marker(), "screen:HOME_SCREEN");
    Tap("PlayButton");
    const Json playing = Ask("state");
    EXPECT_EQ(playing["state"], "PLAYING_STATE");
    EXPECT_EQ(playing["lives"], 3);
    Tap("SettingsButton");
    EXPECT_EQ(Marker(), "screen:SETTINGS_SCREEN");
    Ask("key back");
    Ask("step 60");
    EXPECT_EQ(Marker(), "screen:GAMEPLAY_SCREEN");
    // The same key acts by screen: over the settings it went back to the play, here it asks
    // whether to leave.
    Ask("key back");
    Ask("step 60");
    EXPECT_EQ(Marker(), "screen:POPUP:LEAVE_GAME");
    Tap("ConfirmButton");
    EXPECT_EQ(Ask("state")["state"], "HOME_STATE");
    EXPECT_EQ(Ask("summary")["state"], "HOME_STATE");
}

// Whatever comes in, each line gets one answer, a refusal changes nothing, and the input's end ends the run.
TEST_F(Automation, EveryLineIsAnsweredAndBadOnesAreRefused) {
    const std::vector<Json> answers = Session(
        "step 2\n"
        "bogus\n"
        "tap 1 nope\n"
        "tap 5000 10\n"
        "tap nan 3\n"
        "key hyperspace\n"
        "step -1\n"
        "step 99999999999\n"
        "find NoSuchThing\n"
        "marker please\n"
        "screenshot\n"
        "\n"
        "step 3\n");
    // Thirteen lines went in and the empty one gets no answer. The first and last are valid steps,
    // which leaves ten refusals between them.
    ASSERT_EQ(answers.size(), 12u);
    EXPECT_EQ(answers.front()["frame"], 2);
    for (size_t i = 1; i + 1 < answers.size(); ++i) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << answers[i];
        EXPECT_FALSE(answers[i]["error"].get<std::string>().empty());
    }
    EXPECT_EQ(answers.back()["frame"], 5) << "refusals ran no frame";
}

TEST_F(Automation, QuitEndsTheSessionAndAScreenshotIsWrittenWithoutAFrame) {
    const std::string png = (m_Data.path() / "front.png").string();
    const std::vector<Json> answers = Session("step 30\nscreenshot " + png + "\nquit\nstep 10\n");
    ASSERT_EQ(answers.size(), 3u) << "nothing is read after quit";
    EXPECT_TRUE(answers[1]["ok"].get<bool>()) << answers[1];
    EXPECT_TRUE(std::filesystem::exists(png));
    // Still 30: neither the screenshot nor quit advanced the game, and the step after quit never
    // ran.
    EXPECT_EQ(answers[2]["frame"], 30);
}

}  // namespace
