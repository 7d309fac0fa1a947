/*
 * Checks the command line at two levels. The first tests hand argument lists straight to
 * app::ParseCommandLine and look at the error text and options it returns; the others start the
 * built program through testsupport::RunProgram and judge it by exit status, output, error text
 * and JSON summary. Runs that depend on an answered consent request share one temporary data
 * directory, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/CommandLine.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(CommandLine, ParsesTheDocumentedOptions) {
    auto r = app::ParseCommandLine({"--headless", "--frames", "90", "--seed", "7", "--autoplay=0.5", "--data-dir", "/tmp/x",
                                    "--screenshot", "a.png", "--at-frame", "30", "--summary", "--open", "settings"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 90);
    EXPECT_EQ(r.options.seed.value(), 7u);
    EXPECT_FLOAT_EQ(r.options.autoplay.value(), 0.5f);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.atFrame, 30);
    EXPECT_TRUE(r.options.summary);
    EXPECT_EQ(r.options.open, "settings");
    // Without a value --autoplay still fills the optional; which value it then holds is not pinned
    // here.
    EXPECT_TRUE(app::ParseCommandLine({"--autoplay"}).options.autoplay.has_value());
}

TEST(CommandLine, RejectsMalformedArguments) {
    // Each row is a whole command line. Some options are well formed and fail for want of a
    // partner: --headless, --screenshot and --at-frame are refused alone, yet accepted together
    // with --frames in the test above. A row needs at least one element because args[0] labels a
    // failure.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "ten"}, {"--frames"}, {"--seed", "-1"}, {"--autoplay=2"}, {"--autoplay=nan"},
        {"--autoplay=-nan"}, {"--autoplay=inf"}, {"--headless"},
        {"--screenshot", "a.png"}, {"--at-frame", "3"}, {"--bogus"}, {"--data-dir", ""},
        {"--open"}, {"--open", "home"}, {"--open", "popup:"}, {"--open", "popup:leave game"},
        {"--open", "ad:Default Ads"},
    };
    for (const auto& args : bad) EXPECT_NE(app::ParseCommandLine(args).error, "") << args[0];
}

TEST(Program, HeadlessRunPrintsOneJsonSummaryLine) {
    auto run = testsupport::RunProgram("--headless --frames 120 --seed 5 --summary");
    ASSERT_EQ(run.status, 0) << run.err;
    auto s = run.Summary();
    ASSERT_TRUE(s.is_object()) << run.out;
    EXPECT_EQ(s["frames"], 120);
    EXPECT_NEAR(s["seconds"].get<double>(), 2.0, 1e-3);
    // 120 frames at 60 a second make 2.0 seconds. The tolerance above would let 1.9999 through, so
    // the raw text is searched too; the comma in the pattern means another key must follow
    // seconds.
    EXPECT_NE(run.out.find("\"seconds\":2.0,"), std::string::npos) << "no float noise: " << run.out;
    EXPECT_EQ(s["seed"], 5);
}

// A windowed run that gets no display a person could see says so in one line and does not run unseen.
TEST(Program, AWindowedRunWithoutADisplaySaysSoAndStops) {
    const char* environments[] = {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy",
                                  "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY="};
    for (const char* environment : environments) {
        SCOPED_TRACE(environment);
        auto run = testsupport::RunProgram("--frames 600", RINGSHOT_SOURCE_DIR, environment);
        EXPECT_NE(run.status, 0);
        // Counting newlines means the message must also end in one: an unterminated line would
        // count as 0.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("--headless --frames N"), std::string::npos) << run.err;
    }
}

TEST(Program, BadArgumentsExitWithStatusTwo) {
    auto run = testsupport::RunProgram("--frames nope");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--frames"), std::string::npos);
}

}  // namespace

namespace {

TEST(Program, AutoplayPressesPlayThroughInputAndKeepsPlaying) {
    auto run = testsupport::RunProgram("--headless --frames 600 --seed 9 --autoplay=0.9 --summary");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Summary()["state"], "PLAYING_STATE");
    // The control run: the same seed and frames without autoplay stay at home, so the playing
    // state above comes from autoplay.
    auto idle = testsupport::RunProgram("--headless --frames 600 --seed 9 --summary");
    EXPECT_EQ(idle.Summary()["state"], "HOME_STATE");
}

// `--open` waits for home and for the consent request to be answered, then opens the settings window as
// its button does, or shows a popup or an ad.
TEST(Program, OpenSettingsShowsTheSettingsOnceHomeIsFree) {
    const testsupport::TempFolder folder;
    const std::string dataDir = " --data-dir '" + folder.path().string() + "'";
    auto asking = testsupport::RunProgram("--headless --frames 60 --open settings --summary" + dataDir);
    ASSERT_EQ(asking.status, 0) << asking.err;
    EXPECT_EQ(asking.Summary()["state"], "HOME_STATE") << "the consent request is answered first";
    // Autoplay answers the consent request here and the answer stays in the shared folder; without
    // this run the ones below would still find the request open.
    ASSERT_EQ(testsupport::RunProgram("--headless --frames 200 --autoplay=1" + dataDir).status, 0);
    auto open = testsupport::RunProgram("--headless --frames 60 --open settings --summary" + dataDir);
    EXPECT_EQ(open.Summary()["state"], "SETTINGS_STATE");
    EXPECT_EQ(open.Summary()["marker"], "screen:SETTINGS_SCREEN");
    // A popup over home, and an ad once the network has it ready.
    auto popup = testsupport::RunProgram("--headless --frames 60 --open popup:CREDITS --summary" + dataDir);
    EXPECT_EQ(popup.Summary()["state"], "HOME_STATE");
    EXPECT_EQ(popup.Summary()["marker"], "screen:POPUP:CREDITS");
    // The ad gets 500 frames, about 8.3 seconds, against 60 for the windows, as it must become
    // ready and play out before its event is looked for.
    auto ad = testsupport::RunProgram("--headless --frames 500 --open ad:DefaultAds --summary" + dataDir);
    ASSERT_EQ(ad.status, 0) << ad.err;
    std::ifstream analytics(folder.path() / "analytics.jsonl");
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("\"ads_DefaultAds\""), std::string::npos) << "the interstitial was shown and ran its length";
}

}  // namespace
