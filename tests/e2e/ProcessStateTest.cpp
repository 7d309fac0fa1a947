#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/services/LocalizationManager.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Games played one after another inside one process, as a balance simulator plays them.
class GamesInOneProcess : public ::testing::Test {
protected:
    void SetUp() override { setenv("RINGSHOT_CONTENT_DIR", RINGSHOT_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("RINGSHOT_CONTENT_DIR"); }

    /// Runs one headless autoplayed game in this process and returns its summary line without its wall times.
    std::string Play(uint64_t seed, float skill, int frames, const std::string& dataDir) {
        app::Options options;
        options.headless = true;
        options.seed = seed;
        options.autoplay = skill;
        options.frames = frames;
        options.summary = true;
        options.dataDir = (m_Dir / dataDir).string();
        engine::Log::Capture quiet;  // the games' log lines stay off the test's output
        testing::internal::CaptureStdout();
        const int status = app::Run(options);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        return out.empty() ? out : testsupport::FiguresOf(nlohmann::json::parse(out, nullptr, false)).dump();
    }
    std::string SaveOf(const std::string& dataDir) { return ReadFile(m_Dir / dataDir / "GlobalData.save"); }
    /// The analytics log without its clock times: every event's name and data, in order.
    std::string AnalyticsOf(const std::string& dataDir) {
        std::istringstream in(ReadFile(m_Dir / dataDir / "analytics.jsonl"));
        std::string events;
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::ordered_json::parse(line, nullptr, false);
            event.erase("time");
            events += event.dump() + "\n";
        }
        return events;
    }

    testsupport::TempFolder m_Folder;
    const std::filesystem::path m_Dir = m_Folder.path();
};

TEST_F(GamesInOneProcess, EachStartsAsInAProcessOfItsOwn) {
    // What tests, tools and earlier games leave set in a process: the network switched off, a seed and a
    // time scale of their own, other texts, the log turned down, and a game of another seed by a weaker
    // player who loses lives and gives up, with ads and popups on the way and a save written.
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Status::NotReachable);
    engine::Random::SetGivenSeed(99);
    engine::Time::SetTimeScale(0.0f);
    engine::LocalizationManager::Main().SetTables("pt", {}, {});
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    Play(5, 0.2f, 4000, "before");
    const std::string first = Play(1, 1.0f, 4000, "first");
    const std::string second = Play(1, 1.0f, 4000, "second");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    const auto fresh = testsupport::RunProgram("--headless --autoplay=1 --seed 1 --frames 4000 --summary --data-dir '" +
                                               (m_Dir / "fresh").string() + "'");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(first, fresh.Figures().dump()) << "the same game in a fresh process";

    ASSERT_FALSE(SaveOf("fresh").empty());
    ASSERT_FALSE(AnalyticsOf("fresh").empty());
    for (const char* game : {"first", "second"}) {
        SCOPED_TRACE(game);
        EXPECT_EQ(SaveOf(game), SaveOf("fresh"));
        EXPECT_EQ(AnalyticsOf(game), AnalyticsOf("fresh"));
    }
}

}  // namespace
