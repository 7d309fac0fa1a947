/*
 * Runs analytics events through the service and checks what reaches a temporary log file of this
 * process. CustomEvent hands lines to the shared FileWriter, so a test drains that writer before
 * it looks at the file or counts logged errors. Damage is staged from outside: a torn line or a
 * full log is planted with a plain stream, and a full disk is imitated with a process limit.
 * Log::Capture counts the messages logged while it is alive, so where it is created decides what
 * is counted.
 */
#include "engine/core/Log.h"
#include "engine/platform/FileWriter.h"
#include "engine/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>

namespace {

using engine::AnalyticsData;
using engine::AnalyticsService;

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Path = std::filesystem::temp_directory_path() /
                 ("ringshot-analytics-" + std::to_string(::getpid()) + ".jsonl");
        // Events are appended, so a file left by an aborted run with the same process id would
        // shift every line index.
        std::filesystem::remove(m_Path);
        m_Service.SetLogPath(m_Path.string());
    }
    void TearDown() override { std::filesystem::remove(m_Path); }

    std::vector<std::string> Lines() const {
        // Without the drain, an event that was just accepted might not be in the file yet.
        engine::FileWriter::Main().Drain();
        std::vector<std::string> out;
        std::ifstream in(m_Path);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    std::filesystem::path m_Path;
    AnalyticsService m_Service;
};

TEST_F(AnalyticsServiceTest, AppendsOneJsonLinePerEventWithTheDataInItsOrder) {
    AnalyticsData data;
    data.Set("CURRENT_SCORE", 12);
    data.Set("ADS_COMPLETED", true);
    data.Set("CURRENT_SCORE", 13);  // replaced in place, keeps its position
    ASSERT_TRUE(m_Service.CustomEvent("level_win", data));
    ASSERT_TRUE(m_Service.CustomEvent("level_loss", {}));

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // ordered_json keeps keys as they stand in the text; the plain json type sorts them and would
    // hide a wrong order.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["name"], "level_win");
    EXPECT_EQ(first["data"].dump(), R"({"CURRENT_SCORE":13,"ADS_COMPLETED":true})");
    // UTC, ISO 8601 with milliseconds: 2024-05-01T12:00:00.123Z
    const std::string time = first["time"];
    // A 'd' stands for any digit and every other character for itself. The lengths are asserted
    // equal first, so the loop cannot index past the end of the time.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    ASSERT_EQ(time.size(), shape.size()) << time;
    for (std::size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0 : time[i] == shape[i])
            << time;
    // An event without data still carries an empty object, so readers can rely on the key.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["data"], nlohmann::json::object());
    EXPECT_EQ(lines[0].rfind("{\"time\":", 0), 0u) << "time, name, data in that order";
}

TEST_F(AnalyticsServiceTest, AnUnwritableLogFailsOnceInTheLogAndPlayGoesOn) {
    engine::Log::Capture log;
    // No folder can be created under /proc, not even by root, so the log cannot be opened. Two
    // events must still give a single error.
    m_Service.SetLogPath("/proc/ringshot/analytics.jsonl");
    m_Service.CustomEvent("a", {});
    m_Service.CustomEvent("b", {});
    engine::FileWriter::Main().Drain();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Analytics]"), 1);
}

TEST_F(AnalyticsServiceTest, HandsTheDataPrivacyAddressToACallback) {
    std::string url, reason;
    auto ok = [&](const std::string& u) { url = u; };
    auto fail = [&](const std::string& r) { reason = r; };
    m_Service.RequestDataPrivacyUrl(ok, fail);
    // Checked right after the call: the callbacks run before RequestDataPrivacyUrl returns, and
    // with no address set only the failing one does.
    EXPECT_TRUE(url.empty());
    EXPECT_FALSE(reason.empty());

    reason.clear();
    m_Service.SetDataPrivacyUrl("https://example.org/privacy");
    m_Service.RequestDataPrivacyUrl(ok, fail);
    EXPECT_EQ(url, "https://example.org/privacy");
    EXPECT_TRUE(reason.empty());
}

}  // namespace

namespace {

TEST_F(AnalyticsServiceTest, ATornLineIsClosedOffSkippedWhenReadAndReported) {
    // What a crash in the middle of a write leaves: half a line, no newline.
    std::ofstream(m_Path, std::ios::binary) << R"({"time":"x","name":"whole","data":{}})" "\n" R"({"time":"x","na)";
    ASSERT_TRUE(m_Service.CustomEvent("after", {}));
    engine::FileWriter::Main().Drain();
    // Capturing starts after the write is drained, so the count below covers what ReadLog reports.
    engine::Log::Capture log;
    const auto contents = AnalyticsService::ReadLog(m_Path.string());
    ASSERT_EQ(contents.lines.size(), 2u) << ::testing::PrintToString(Lines());
    EXPECT_NE(contents.lines[1].find("\"after\""), std::string::npos) << "never glued onto the torn line";
    EXPECT_EQ(contents.skipped, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ":2 is not an event"), 1);
}

TEST_F(AnalyticsServiceTest, TheLogIsRotatedPastItsLimitKeepingOneOlderFile) {
    const std::string older = m_Path.string() + ".1";
    std::ofstream(older) << "the oldest\n";
    const std::string line = R"({"time":"x","name":"filler","data":{}})" "\n";
    {
        std::ofstream out(m_Path, std::ios::binary);
        // Stops when less than one filler line of room is left. The line for "next" is longer than
        // a filler because of its full timestamp, so it cannot fit and forces the rotation.
        for (std::size_t size = 0; size + line.size() <= AnalyticsService::MAX_LOG_BYTES; size += line.size()) out << line;
    }
    const auto full = std::filesystem::file_size(m_Path);
    ASSERT_TRUE(m_Service.CustomEvent("next", {}));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"next\""), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(older), full) << "the full log replaced the older one";
    // TearDown removes only the log itself, so the rotated file has to go here.
    std::filesystem::remove(older);
}

TEST_F(AnalyticsServiceTest, ALineCutShortByAFullDiskIsTakenBack) {
    ASSERT_TRUE(m_Service.CustomEvent("first", {}));
    // Called only for its drain, so that the size taken next includes the first event.
    Lines();
    const auto before = std::filesystem::file_size(m_Path);
    // The file may grow by ten bytes more, no further: the next line is cut short by the "disk".
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // simply fails or comes up short.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Only the soft limit is lowered. With the hard limit untouched, even an unprivileged process
    // may raise it again afterwards.
    tight.rlim_cur = before + 10;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    engine::Log::Capture log;
    m_Service.CustomEvent("second", {});
    // The write has to happen while the tight limit is still in force, so this drain must come
    // before the limit is restored.
    engine::FileWriter::Main().Drain();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(std::filesystem::file_size(m_Path), before) << "whole lines only";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "short write"), 1);
    ASSERT_TRUE(m_Service.CustomEvent("third", {}));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"third\""), std::string::npos);
}

}  // namespace
