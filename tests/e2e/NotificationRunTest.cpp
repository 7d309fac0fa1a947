/*
 * Starts the program headless on a throwaway data folder and checks what each run leaves there and
 * what it writes to its error output. Those runs cover the reminders kept in notifications.json,
 * the clearing of an older set, and launch intents that arrive by file or by command line. The
 * rest stays inside this process: it parses a command line, then sends made-up window events to a
 * scene's WindowPump and steps frames by hand. A watcher component notes the focus, pause and quit
 * callbacks in one shared list, so those tests compare both the order and the number of calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowPump.h"
#include "engine/services/NotificationTime.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

class NotificationRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("ringshot-e2e-notify-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The extra arguments are appended as they are, so a caller that passes JSON brings its own
    // single quotes. LANGUAGE=en pins the texts, because a test compares the reminder titles in
    // English.
    testsupport::ProgramRun Run(const std::string& extra = "", int frames = 30) {
        return testsupport::RunProgram("--headless --frames " + std::to_string(frames) + " --data-dir '" +
                                           dir.string() + "' " + extra,
                                       RINGSHOT_SOURCE_DIR, "LANGUAGE=en");
    }
    // Parses without exceptions: a missing or broken file gives a discarded value, which the
    // caller's is_object() check turns into a readable failure.
    nlohmann::json File() const {
        std::ifstream in(dir / "notifications.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Counts occurrences rather than lines: a text that holds the phrase twice on one line gives
    // 2.
    static int Lines(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(NotificationRun, EveryRunThatReachesItsLastFrameLeavesTheScheduledReminders) {
    const auto before = engine::NotificationClock::Now();
    auto run = Run();
    const auto after = engine::NotificationClock::Now();
    ASSERT_EQ(run.status, 0) << run.err;
    auto file = File();
    ASSERT_TRUE(file.is_object()) << run.err;
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["id"], "reminders");
    EXPECT_EQ(file["channels"][0]["name"], "Reminders");

    const auto& scheduled = file["notifications"];
    ASSERT_EQ(scheduled.size(), 2u) << file.dump(2);
    // Title and delay in days, in the order in which the file must list them.
    const std::pair<const char*, int> expected[] = {{"The ring is turning!", 1}, {"We miss you!", 3}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(scheduled[i]["title"], expected[i].first);
        EXPECT_FALSE(scheduled[i]["body"].get<std::string>().empty());
        EXPECT_EQ(scheduled[i]["channel"], "reminders");
        auto when = engine::ParseUtc(scheduled[i]["deliveryTime"].get<std::string>());
        ASSERT_TRUE(when.has_value()) << scheduled[i]["deliveryTime"];
        const std::chrono::days delay{expected[i].second};
        // The run takes its own time somewhere between the two clock readings, so the reminder due
        // in 3 days must fall between before + 3 days and after + 3 days. No fixed tolerance is
        // needed, however slow the run is.
        EXPECT_GE(*when, before + delay);
        EXPECT_LE(*when, after + delay);
    }
}

TEST_F(NotificationRun, StartingAgainCancelsWhatTheLastRunLeftAndTheEndSchedulesOneSet) {
    // The stream is a temporary that closes at the end of this statement, so the stale set is
    // completely on disk before the program starts.
    std::ofstream(dir / "notifications.json")
        << R"({"channels":[],"notifications":[{"title":"stale","body":"old","channel":"reminders",)"
           R"("deliveryTime":"2026-01-01T00:00:00Z"}]})";
    auto run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    // Once for the start (the game is in front), once as the leaving pass replaces the set.
    EXPECT_EQ(Lines(run.err, "Cancelled all notifications"), 2) << run.err;
    // Compares the first occurrence of each: the stale set has to go before anything new is
    // scheduled, or the start would wipe its own reminders.
    EXPECT_LT(run.err.find("Cancelled all notifications"), run.err.find("Scheduled"));
    auto scheduled = File()["notifications"];
    ASSERT_EQ(scheduled.size(), 2u);
    for (const auto& n : scheduled) EXPECT_NE(n["title"], "stale");
}

// Taking an intent from the file also deletes the file, and that is what keeps the second run on
// the same folder from giving the reward again. The popup's log line stands for the reward here.
TEST_F(NotificationRun, AnIntentWithARewardIsTakenOnce) {
    std::ofstream(dir / "launch_intent.json") << R"({"id":"first_left_gift","giftType":"bomb","value":"1"})";
    auto run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.err, "Reward popup not implemented"), 1) << run.err;
    EXPECT_FALSE(fs::exists(dir / "launch_intent.json"));
    auto next = Run();
    EXPECT_EQ(Lines(next.err, "Reward popup not implemented"), 0) << next.err;

    // This intent comes by argument, with no file in the folder, and must reach the same reward
    // code.
    auto fromCommandLine = Run(R"(--intent '{"id":"x","value":"2"}')");
    EXPECT_EQ(Lines(fromCommandLine.err, "Reward popup not implemented"), 1) << fromCommandLine.err;
}

TEST_F(NotificationRun, AHostileIntentIsOneWarningAndTheGameStartsAsWithoutOne) {
    const std::string deep(20000, '[');
    // Each case fills one of the two ways in and leaves the other empty, so the single warning
    // expected below can be put down to that one input.
    const struct {
        const char* label;
        std::string argument;  // --intent, when not empty
        std::string file;      // launch_intent.json, when not empty
    } cases[] = {
        {"not JSON", "'{\"value\": '", ""},
        {"wrong type", "'{\"value\": 5}'", ""},
        {"deep nesting", "'" + deep + "'", ""},
        {"huge string", "'{\"value\":\"" + std::string(60000, 'x') + "\"}'", ""},
        {"binary file", "", std::string("\x00\xff\x7f{\x1b[2J", 9)},
        {"huge file", "", "{\"value\":\"" + std::string(3 << 20, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        // The binary case gives its length explicitly because it begins with a zero byte. Built
        // from a plain C string it would be empty, and this check would skip writing the file.
        if (!c.file.empty()) std::ofstream(dir / "launch_intent.json", std::ios::binary) << c.file;
        auto run = Run(c.argument.empty() ? "" : "--intent " + c.argument, 5);
        ASSERT_EQ(run.status, 0) << c.label << "\n" << run.err;
        EXPECT_EQ(Lines(run.err, "launch intent"), 1) << c.label << "\n" << run.err.substr(0, 2000);
        EXPECT_EQ(Lines(run.err, "Reward popup"), 0) << c.label;
        // Both reminders are still there, which shows that the run went on to its normal end after
        // refusing the intent.
        EXPECT_EQ(File()["notifications"].size(), 2u) << c.label;
        EXPECT_FALSE(fs::exists(dir / "launch_intent.json")) << c.label;
    }
}

// An absent --intent stays an empty optional, which differs from an intent with empty text; the
// flag without its value is an error.
TEST(NotificationCommandLine, IntentTakesOneValueAndIsOptional) {
    auto r = app::ParseCommandLine({"--headless", "--frames", "1", "--intent", R"({"value":"1"})"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.intent, R"({"value":"1"})");
    EXPECT_FALSE(app::ParseCommandLine({}).options.intent.has_value());
    EXPECT_NE(app::ParseCommandLine({"--intent"}).error, "");
    EXPECT_NE(std::string(app::UsageText()).find("--intent JSON"), std::string::npos);
}

// --- how leaving and minimising reach the scene ---

class AppWatcher : public engine::Component {
public:
    // Has to be set before the first callback, since the callbacks use it unchecked. It points at
    // the fixture's list.
    std::vector<std::string>* seen = nullptr;
    void OnApplicationFocus(bool f) override { seen->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit"); }
};

class BackgroundReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<engine::Scene>();
        scene->CreateGameObject("Watcher").AddComponent<AppWatcher>().seen = &seen;
    }
    // AfterFrame follows the tick, and the same report object serves the whole test, so what it
    // remembers of one frame carries over to the next.
    void Frame() {
        scene->Tick(1.0f / 60.0f);
        report.AfterFrame();
    }
    static SDL_Event WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    // Hands the event straight to the pump, so neither a real window nor SDL's event queue is
    // involved.
    void Window(Uint8 which) { scene->System<engine::WindowPump>().HandleEvent(WindowEvent(which)); }

    std::unique_ptr<engine::Scene> scene;
    std::vector<std::string> seen;
    app::BackgroundReport report;
};

// Two frames bring only one "focus", so the state is told when it changes and not on each frame.
// EndRun then adds the loss of focus itself before the quit.
TEST_F(BackgroundReportTest, TheRunStartsFocusedAndEndsWithFocusLostThenQuit) {
    app::BackgroundReport::BeginRun();
    Frame();
    Frame();
    app::BackgroundReport::EndRun(*scene);
    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "blur", "quit"}));
}

// BeginRun is not called, so the list starts with the loss of focus. As the focus is already gone
// when the run ends, EndRun has only the quit left to tell.
TEST_F(BackgroundReportTest, ClosingAWindowThatHadLostFocusDoesNotLoseItTwice) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(engine::Application::QuitRequested());
    app::BackgroundReport::EndRun(*scene);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "quit"}));
}

// Window managers differ in whether minimising also sends a focus event. Both kinds must give the
// same four callbacks, with pause before blur and resume before focus. The additional frames would
// show a callback that repeats.
TEST_F(BackgroundReportTest, MinimisingIsFocusLostAndRestoringBringsItBack) {
    Window(SDL_WINDOWEVENT_MINIMIZED);  // a window manager that keeps the focus on it
    Frame();
    Frame();
    Frame();
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));

    seen.clear();
    Window(SDL_WINDOWEVENT_MINIMIZED);  // one that takes it away as well
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    Frame();
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
}

}  // namespace
