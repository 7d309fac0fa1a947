/*
 * Checks local notifications as they are kept on disk: channels and scheduled entries in one JSON
 * file, and a launch intent in a second file that is used up when taken. The fixture gives each
 * test its own data folder and pins the clock, so times written to the file are predictable.
 * Writes go through the shared FileWriter and must be drained before the folder is inspected or a
 * file is planted. A later start of the game is played by a second NotificationService on the same
 * folder.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"
#include "engine/services/NotificationService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::LocalNotification;
using engine::NotificationService;
using engine::UtcTime;
using namespace std::chrono;

engine::NotificationChannel Channel(std::string id, std::string name = "") {
    engine::NotificationChannel c;
    c.id = std::move(id);
    c.name = std::move(name);
    return c;
}

// Built on sys_days, which counts days in UTC, so results do not depend on the time zone of the
// machine.
UtcTime At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(UtcText, WritesAndReadsTheCalendarInUtc) {
    const struct {
        UtcTime time;
        const char* text;
    } cases[] = {
        {At(2026, 12, 24, 7, 41, 58), "2026-12-24T07:41:58Z"},
        {At(2028, 2, 29, 23, 59, 59), "2028-02-29T23:59:59Z"},
        {At(1970, 1, 1), "1970-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormatUtc(c.time), c.text);
        EXPECT_EQ(engine::ParseUtc(c.text), c.time) << c.text;
    }
    // The earliest representable time has no text in this format and gives an empty string.
    EXPECT_EQ(engine::FormatUtc(UtcTime::min()), "");
    // Each text breaks one rule: nothing at all, a day that does not exist, a space for the T,
    // hour 24, no Z, a sign in the year, a trailing space. Parsing must use up the whole text.
    for (const char* bad : {"", "2026-02-30T00:00:00Z", "2026-12-24 07:41:58Z", "2026-12-24T24:00:00Z",
                            "2026-12-24T07:41:58", "+026-12-24T07:41:58Z", "2026-12-24T07:41:58Z "})
        EXPECT_FALSE(engine::ParseUtc(bad).has_value()) << bad;
}

class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("ringshot-notify-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_Dir);
        engine::DataDirectory::Set(m_Dir.string());
        // Fixes "now" at 09:00, which is the delivery time a notification without one is expected
        // to get.
        engine::NotificationClock::Pin(At(2026, 12, 24, 9, 0));
    }
    void TearDown() override {
        // Queued writes must land before the folder is removed. The clock and the data directory
        // are shared by the whole process, so both are put back for the tests that follow.
        Drain();
        engine::NotificationClock::Pin(std::nullopt);
        engine::DataDirectory::Reset();
        fs::remove_all(m_Dir);
    }

    static void Drain() { engine::FileWriter::Main().Drain(); }
    nlohmann::json File() const {
        Drain();
        std::ifstream in(m_Dir / NotificationService::FILE_NAME);
        // With exceptions turned off, missing or broken JSON yields a discarded value, which fails
        // is_object() instead of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }
    void Plant(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_Dir / name, std::ios::binary) << bytes;
    }
    void Initialize() { m_Service.Initialize({Channel("reminders", "Reminders")}); }
    static LocalNotification Reminder(std::string title, std::optional<UtcTime> when = std::nullopt) {
        LocalNotification n;
        n.Title = std::move(title);
        n.Body = "come back";
        n.ChannelId = "reminders";
        n.DeliveryTime = when;
        return n;
    }

    fs::path m_Dir;
    // Declared before the service, so it is already capturing when the service is constructed and
    // still there when the service is destroyed.
    engine::Log::Capture m_Log;
    NotificationService m_Service;
};

TEST_F(NotificationServiceTest, ScheduledNotificationsAreOnDiskAndCancelAllEmptiesTheFile) {
    Initialize();
    EXPECT_TRUE(m_Service.Initialized());
    ASSERT_TRUE(m_Service.ScheduleNotification(Reminder("a", At(2026, 12, 25, 9, 0))));
    ASSERT_TRUE(m_Service.ScheduleNotification(Reminder("b")));  // no time: shown at once

    auto file = File();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["channels"][0]["id"], "reminders");
    EXPECT_EQ(file["channels"][0]["name"], "Reminders");
    ASSERT_EQ(file["notifications"].size(), 2u);
    // Compares the whole object, so an extra key would fail as well as a missing one.
    EXPECT_EQ(file["notifications"][0],
              nlohmann::json({{"title", "a"}, {"body", "come back"}, {"channel", "reminders"},
                              {"deliveryTime", "2026-12-25T09:00:00Z"}}));
    EXPECT_EQ(file["notifications"][1]["deliveryTime"], "2026-12-24T09:00:00Z");
    // Once the writer is drained, no temporary file may be left beside the finished one.
    for (const auto& entry : fs::directory_iterator(m_Dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    ASSERT_TRUE(m_Service.CancelAllNotifications());
    EXPECT_TRUE(File()["notifications"].empty());
    // Cancelling drops the notifications but keeps the registered channels.
    EXPECT_EQ(File()["channels"].size(), 1u);
}

TEST_F(NotificationServiceTest, RefusesWhatADeviceWouldRefuse) {
    EXPECT_FALSE(m_Service.ScheduleNotification(Reminder("early")));
    Initialize();
    auto other = Reminder("elsewhere");
    other.ChannelId = "news";
    EXPECT_FALSE(m_Service.ScheduleNotification(other));
    EXPECT_TRUE(m_Service.Scheduled().empty());
    // One warning for scheduling before Initialize, one for a channel that was never registered.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning, "is dropped"), 2);
}

TEST_F(NotificationServiceTest, AFileThatCannotBeReplacedIsOneWarningPerKindAndIsLeftAlone) {
    // The file's name is taken by a folder, which no rename may replace.
    fs::create_directory(m_Dir / NotificationService::FILE_NAME);
    // A folder with something in it cannot be replaced by a rename, and the planted file shows
    // afterwards that its contents were not touched.
    Plant(std::string(NotificationService::FILE_NAME) + "/kept", "mine");
    Initialize();
    m_Service.ScheduleNotification(Reminder("a"));
    m_Service.ScheduleNotification(Reminder("b"));
    m_Service.CancelAllNotifications();
    Drain();
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning, "Could not write"), 1) << "one line per kind of failure";
    std::ifstream kept(m_Dir / NotificationService::FILE_NAME / "kept");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
}

TEST_F(NotificationServiceTest, TheFileIsWrittenOnlyWhenWhatItHoldsChanges) {
    Initialize();
    m_Service.ScheduleNotification(Reminder("a", At(2026, 12, 25, 9, 0)));
    // Every write puts a new file in place, so the file's identity says whether it was written.
    auto identity = [&] {
        // The inode is meaningful only after pending writes have landed; otherwise a late write
        // would look like no write.
        Drain();
        struct stat st {};
        ::stat((m_Dir / NotificationService::FILE_NAME).c_str(), &st);
        return st.st_ino;
    };
    const auto written = identity();
    // A next start that finds what it would write leaves the file as it is.
    NotificationService nextRun;
    // Channel id and name match the first run exactly, so the contents would come out identical
    // and no write is due.
    nextRun.Initialize({Channel("reminders", "Reminders")});
    EXPECT_EQ(identity(), written);
    nextRun.CancelAllNotifications();
    EXPECT_NE(identity(), written);
    const auto emptied = identity();
    nextRun.CancelAllNotifications();
    EXPECT_EQ(identity(), emptied) << "cancelling nothing writes nothing";
}

TEST_F(NotificationServiceTest, InitializeReadsBackWhatAnEarlierRunScheduled) {
    Initialize();
    m_Service.ScheduleNotification(Reminder("from before", At(2026, 12, 26, 12, 0)));
    Drain();
    NotificationService nextRun;
    // The channel has no name this time; the stored notification must come back regardless.
    nextRun.Initialize({Channel("reminders")});
    ASSERT_EQ(nextRun.Scheduled().size(), 1u);
    EXPECT_EQ(nextRun.Scheduled()[0].Title, "from before");
    EXPECT_EQ(nextRun.Scheduled()[0].DeliveryTime, At(2026, 12, 26, 12, 0));
}

TEST_F(NotificationServiceTest, ADamagedFileIsOneWarningAndIsReplaced) {
    // Four depths of damage: not JSON, JSON that is not an object, a title of the wrong type, and
    // a delivery time that cannot be parsed.
    for (const char* damaged : {"{not json", "[1,2]", R"({"notifications":[{"title":1}]})",
                                R"({"notifications":[{"title":"a","body":"b","channel":"c","deliveryTime":"soon"}]})"}) {
        m_Log.Clear();
        // The service of the previous round may still have a write queued, which would land on top
        // of the damage planted next.
        Drain();
        Plant(NotificationService::FILE_NAME, damaged);
        NotificationService service;
        service.Initialize({Channel("reminders")});
        EXPECT_TRUE(service.Scheduled().empty()) << damaged;
        EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning, "notifications.json"), 1) << damaged;
        EXPECT_TRUE(File().is_object()) << damaged;
    }
}

TEST_F(NotificationServiceTest, TheLaunchIntentIsTakenOnceAndTheFileGoesWithIt) {
    Plant(NotificationService::INTENT_FILE_NAME, R"({"id":"gift","value":"5"})");
    EXPECT_EQ(m_Service.TakeLastNotificationIntent(), R"({"id":"gift","value":"5"})");
    Drain();
    EXPECT_FALSE(fs::exists(m_Dir / NotificationService::INTENT_FILE_NAME)) << "a later start must not see it";
    // The second take asks the same service, the one below a fresh service, so neither memory nor
    // disk may still hold the intent.
    EXPECT_FALSE(m_Service.TakeLastNotificationIntent().has_value());

    NotificationService nextRun;
    EXPECT_FALSE(nextRun.TakeLastNotificationIntent().has_value());
}

TEST_F(NotificationServiceTest, TheCommandLineIntentComesBeforeTheFile) {
    Plant(NotificationService::INTENT_FILE_NAME, R"({"id":"file"})");
    m_Service.SetLaunchIntentArgument(R"({"id":"argument"})");
    EXPECT_EQ(m_Service.TakeLastNotificationIntent(), R"({"id":"argument"})");
    // Taking the argument uses up the file's intent too: it does not surface on the second call.
    EXPECT_FALSE(m_Service.TakeLastNotificationIntent().has_value());
}

TEST_F(NotificationServiceTest, AnOversizedIntentIsRefusedUnreadWithOneWarning) {
    // Well-formed JSON with a value of 1,048,576 characters, so size is the only ground for
    // refusing it.
    const std::string huge = R"({"value":")" + std::string(1 << 20, 'x') + R"("})";
    Plant(NotificationService::INTENT_FILE_NAME, huge);
    EXPECT_FALSE(m_Service.TakeLastNotificationIntent().has_value());
    Drain();
    // A refused file is removed as well, so it cannot cause the same warning at the next start.
    EXPECT_FALSE(fs::exists(m_Dir / NotificationService::INTENT_FILE_NAME));

    NotificationService fromArgument;
    fromArgument.SetLaunchIntentArgument(huge);
    EXPECT_FALSE(fromArgument.TakeLastNotificationIntent().has_value());
    // One warning for the file and one for the argument: the limit holds for both sources.
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning, "launch intent"), 2);
}

TEST_F(NotificationServiceTest, AnIntentPathThatIsNoFileIsOneWarning) {
    // A folder under the intent's name exists but cannot be read as a file; it counts as no
    // intent.
    fs::create_directory(m_Dir / NotificationService::INTENT_FILE_NAME);
    EXPECT_FALSE(m_Service.TakeLastNotificationIntent().has_value());
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning, "launch intent"), 1);
}

}  // namespace
