/*
 * Checks the notification content from two sides. The first test runs the checker and the loader
 * over the content directory in the source tree and looks at the rules, bodies and channels that
 * come out. The fixture tests write a small content tree of their own into a temporary directory,
 * spoil one thing at a time in a document that passes, and compare the reported problem with the
 * expected file and key.
 */
#include "engine/content/ContentLoader.h"
#include "framework/notifications/NotificationBodySimpleText.h"
#include "framework/notifications/NotificationFireTimeFirstLeftRule.h"
#include "framework/notifications/NotificationPlayerAbsentRule.h"
#include "framework/notifications/NotificationsData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using Corlen::NotificationsData;
using nlohmann::ordered_json;

TEST(NotificationsContent, TheShippedNotificationsLoadWithTheirRulesAndChannels) {
    std::vector<std::string> problems;
    EXPECT_TRUE(NotificationsData::Check(fs::path(RINGSHOT_SOURCE_DIR) / "content", problems));
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    engine::ContentLoader loader(fs::path(RINGSHOT_SOURCE_DIR) / "content");
    auto data = NotificationsData::Load(loader);
    ASSERT_NE(data, nullptr);
    int absent = 0, firstLeft = 0;
    for (const auto& n : data->notifications()) {
        ASSERT_NE(n.notificationChannel(), nullptr);
        // The assertions stop the test at a null channel or an unexpected body type, before the
        // lines below follow the body pointer.
        ASSERT_NE(dynamic_cast<Corlen::NotificationBodySimpleText*>(n.notificationBodyBase().get()), nullptr);
        EXPECT_FALSE(n.notificationBodyBase()->m_BodyTerms.empty());
        // Opening the game from a reminder gives nothing, so no reminder carries (or promises) a gift.
        EXPECT_TRUE(n.notificationBodyBase()->intentData().value.empty()) << n.m_TitleTerm << " carries a gift";
        EXPECT_TRUE(n.notificationBodyBase()->intentData().giftType.empty()) << n.m_TitleTerm << " carries a gift";
        // Each cast adds 1 when it succeeds. A reminder with no rule, or a rule of a third type,
        // adds nothing and leaves the sum short of the list size checked below: three reminders
        // with one unknown rule give 2, not 3.
        absent += dynamic_cast<Corlen::NotificationPlayerAbsentRule*>(n.m_FireTimeRule.get()) != nullptr;
        firstLeft += dynamic_cast<Corlen::NotificationFireTimeFirstLeftRule*>(n.m_FireTimeRule.get()) != nullptr;
    }
    EXPECT_GE(absent, 1) << "something must remind the player";
    EXPECT_EQ(absent + firstLeft, static_cast<int>(data->notifications().size()));
}

class BrokenNotificationsContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's directory.
        m_Root = fs::temp_directory_path() / ("ringshot-notify-content-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_Root / "i18n");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test reads it. Its four terms are the ones Valid() refers to; dropping one
        // would add a problem to each case.
        std::ofstream(m_Root / "i18n" / "en.json") << R"({"TITLE":"t","BODY":"b","NAME":"n","DESCRIPTION":"d"})";
    }
    void TearDown() override { fs::remove_all(m_Root); }

    // Returns a new document on each call, so a change made for one case cannot reach the next.
    static ordered_json Valid() {
        return ordered_json::parse(R"({"m_Notifications":[{
            "m_TitleTerm": "TITLE",
            "m_NotificationBodyBase": {"type": "NotificationBodySimpleText", "m_BodyTerms": ["BODY"]},
            "m_FireTimeRule": {"type": "NotificationPlayerAbsentRule",
                               "m_NotificationDelay": {"days": 1, "hours": 0, "minutes": 0}},
            "m_NotificationChannel": {"m_Id": "reminders", "m_Importance": "Default",
                                      "m_NameTerm": "NAME", "m_DescriptionTerm": "DESCRIPTION"}}]})");
    }
    std::vector<std::string> Problems(const ordered_json& document) {
        // The file is truncated because one test writes many documents to the same path, and a
        // shorter one must not keep the tail of a longer one.
        std::ofstream(m_Root / "notifications.json", std::ios::trunc) << document.dump();
        std::vector<std::string> problems;
        NotificationsData::Check(m_Root, problems);
        return problems;
    }

    fs::path m_Root;
};

TEST_F(BrokenNotificationsContent, EachFaultIsRefusedWithTheFileAndKey) {
    EXPECT_TRUE(Problems(Valid()).empty());
    const std::string at = "content/notifications.json: m_Notifications[0].";
    const std::string delay = at + "m_FireTimeRule.m_NotificationDelay";
    // Each row names the one value to replace, its new content and how the message must begin. The
    // delay rows sit around the limit of a year: 365 days pass it only with the extra minute, 366
    // days pass it alone, and 2147483647 minutes, over 1.4 million days, must still be reported as
    // too long and not wrap round to a small or negative delay.
    const struct {
        const char* pointer;
        ordered_json value;
        std::string expected;
    } cases[] = {
        {"/m_Notifications/0/m_NotificationBodyBase/m_BodyTerms", ordered_json::array(),
         at + "m_NotificationBodyBase.m_BodyTerms is empty"},
        {"/m_Notifications/0/m_NotificationBodyBase/m_BodyTerms/0", "", at + "m_NotificationBodyBase.m_BodyTerms[0] must be a term"},
        {"/m_Notifications/0/m_NotificationBodyBase/m_BodyTerms/0", "MISSING",
         at + "m_NotificationBodyBase.m_BodyTerms[0] \"MISSING\" is not a term of content/i18n/en.json"},
        {"/m_Notifications/0/m_TitleTerm", "NOPE", at + "m_TitleTerm \"NOPE\" is not a term"},
        {"/m_Notifications/0/m_FireTimeRule/m_NotificationDelay/days", 0, delay + " is zero"},
        {"/m_Notifications/0/m_FireTimeRule/m_NotificationDelay/days", -1, delay + ".days is -1, must be at least 0"},
        {"/m_Notifications/0/m_FireTimeRule/m_NotificationDelay/days", 366, delay + " is more than a year"},
        {"/m_Notifications/0/m_FireTimeRule/m_NotificationDelay", ordered_json{{"days", 365}, {"minutes", 1}},
         delay + " is more than a year"},
        {"/m_Notifications/0/m_FireTimeRule/m_NotificationDelay", ordered_json{{"minutes", 2147483647}},
         delay + " is more than a year"},
        {"/m_Notifications/0/m_FireTimeRule/type", "NotificationSomeRule", at + "m_FireTimeRule.type is \"NotificationSomeRule\""},
        {"/m_Notifications/0/m_NotificationChannel/m_Id", "", at + "m_NotificationChannel.m_Id is empty"},
        {"/m_Notifications/0/m_NotificationChannel/m_Importance", "Loud", at + "m_NotificationChannel.m_Importance is \"Loud\""},
        {"/m_Notifications", ordered_json::object(), "content/notifications.json: m_Notifications is an object, expected an array"},
    };
    for (const auto& c : cases) {
        ordered_json doc = Valid();
        // The pointer addresses a value that Valid() already has, so this overwrites it and the
        // rest of the document stays good.
        doc[ordered_json::json_pointer(c.pointer)] = c.value;
        auto problems = Problems(doc);
        // One fault must give exactly one message, with no follow-on complaints. The assertion
        // also guards the problems[0] below, and the conditional keeps the failure text from
        // indexing an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.pointer << " = " << c.value.dump() << "\n"
                                       << (problems.empty() ? "(none)" : problems[0] + " / " + problems.back());
        // rfind with position 0 can match only at the start, so this is a prefix test and the
        // wording after the expected part is free.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
    // A first-left reminder's delay is held to the same rule.
    ordered_json doc = Valid();
    doc["m_Notifications"][0]["m_FireTimeRule"]["type"] = "NotificationFireTimeFirstLeftRule";
    // The hours and minutes in Valid() are already 0, so zero days makes the whole delay zero.
    doc["m_Notifications"][0]["m_FireTimeRule"]["m_NotificationDelay"]["days"] = 0;
    ASSERT_EQ(Problems(doc).size(), 1u);
}

TEST_F(BrokenNotificationsContent, AMissingOrUnreadableFileIsAProblem) {
    std::vector<std::string> problems;
    // SetUp writes only the terms, so notifications.json does not exist yet.
    EXPECT_FALSE(NotificationsData::Check(m_Root, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("content/notifications.json", 0), 0u) << problems[0];

    // The text ends inside the open array. The message must carry the parser's line number as well
    // as being reported.
    std::ofstream(m_Root / "notifications.json") << "{\"m_Notifications\": [";
    // Emptied so that the count below belongs to the second check alone.
    problems.clear();
    EXPECT_FALSE(NotificationsData::Check(m_Root, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 1"), std::string::npos) << problems[0];
}

}  // namespace
