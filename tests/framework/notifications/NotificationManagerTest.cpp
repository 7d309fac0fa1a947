/*
 * Drives the notification manager with focus changes and frames, and reads the outcome from the
 * fake service's counters, the log and the written notifications.json. Building the scene creates
 * one runtime notification per entry. Losing focus schedules the valid ones and makes copies for
 * the next pass, and gaining focus cancels what was scheduled. The clock is pinned, so delivery
 * times can be compared as exact text. The last tests check the data rules: validity, fire times,
 * cloning and intent comparison.
 */
#include "tests/framework/notifications/NotificationTestSupport.h"

#include "engine/core/GameObject.h"

namespace {

using namespace notifytest;
using Corlen::NotificationData;
using Corlen::NotificationManager;

class NotificationManagerTest : public NotificationScene {};

TEST_F(NotificationManagerTest, ChannelsAreRegisteredOncePerIdTakenFromTheFirst) {
    // The third entry reuses the id "reminders" with another name and style. Both are ignored,
    // because the first entry with an id decides what is registered.
    Build({Reminder("TITLE_A", {1, 0, 0}, Channel("reminders", "CHANNEL")),
           Reminder("TITLE_B", {2, 0, 0}, Channel("gifts", "OTHER_CHANNEL", Corlen::NotificationStyle::Popup)),
           Reminder("TITLE_C", {3, 0, 0}, Channel("reminders", "OTHER_CHANNEL", Corlen::NotificationStyle::NoSound))});
    const auto& channels = m_Service.Channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "reminders");
    EXPECT_EQ(channels[0].name, "Reminders");
    EXPECT_EQ(channels[0].description, "About reminders");
    EXPECT_EQ(channels[0].importance, 3);
    EXPECT_EQ(channels[1].id, "gifts");
    EXPECT_EQ(channels[1].importance, 4);
    for (const auto& c : channels) {
        EXPECT_TRUE(c.canShowBadge);
        EXPECT_FALSE(c.enableLights);
        EXPECT_TRUE(c.enableVibration);
        EXPECT_FALSE(c.highPriority);
        EXPECT_EQ(c.privacy, engine::NotificationPrivacy::Public);
        EXPECT_TRUE(c.vibrationPattern.empty());
    }
    // Runtime notifications are counted per entry, not per channel, so three entries on two
    // channels give three.
    EXPECT_EQ(m_Manager->runtimeNotifications()->size(), 3u);
}

TEST_F(NotificationManagerTest, FocusLostSchedulesTheValidRemindersButNeverTheFirstLeftRule) {
    auto reminders = Channel("reminders");
    // The first-left entry sits in the middle to show that skipping it does not stop the pass
    // before TITLE_B.
    Build({Reminder("TITLE_A", {1, 0, 0}, reminders), FirstLeft("TITLE_C", reminders),
           Reminder("TITLE_B", {0, 2, 30}, reminders, {"BODY_2"})});
    Focus(false);
    auto onDisk = OnDisk();
    ASSERT_EQ(onDisk.size(), 2u) << onDisk.dump();
    EXPECT_EQ(onDisk[0]["title"], "Come back");
    // This entry has two body terms and either may be picked. The other has a single term, so its
    // body can be compared exactly.
    EXPECT_TRUE(onDisk[0]["body"] == "One" || onDisk[0]["body"] == "Two") << onDisk[0]["body"];
    EXPECT_EQ(onDisk[0]["channel"], "reminders");
    EXPECT_EQ(onDisk[0]["deliveryTime"], "2026-12-25T09:00:00Z");
    EXPECT_EQ(onDisk[1]["title"], "We miss you");
    EXPECT_EQ(onDisk[1]["body"], "Two");
    // The pinned 09:00 plus 2 hours 30 minutes. The entry above gets 09:00 plus one whole day.
    EXPECT_EQ(onDisk[1]["deliveryTime"], "2026-12-24T11:30:00Z");
}

TEST_F(NotificationManagerTest, EachSchedulingPassReplacesThePreviousSet) {
    auto reminders = Channel("reminders");
    Build({Reminder("TITLE_A", {1, 0, 0}, reminders), Reminder("TITLE_B", {3, 0, 0}, reminders)});
    // Taken after Build, so the count below covers only the copies made by the three passes.
    const int createdAtStart = m_Service.creates;
    // Blur and minimise in one frame, then closing the already unfocused window a minute later.
    engine::Application::QueueFocus(false);
    engine::Application::QueueFocus(false);
    Frames(1);
    // Moving the clock by one minute makes the last pass recognisable: its times end in 09:01,
    // those of the two earlier passes in 09:00.
    engine::NotificationClock::Pin(At(2026, 12, 24, 9, 1));
    Focus(false);
    EXPECT_EQ(m_Service.Scheduled().size(), 2u);
    auto onDisk = OnDisk();
    ASSERT_EQ(onDisk.size(), 2u) << onDisk.dump();
    EXPECT_EQ(onDisk[0]["deliveryTime"], "2026-12-25T09:01:00Z") << "the latest pass is what stays";
    // Every pass leaves fresh copies for the next one.
    EXPECT_EQ(m_Service.creates, createdAtStart + 3 * 2);
    EXPECT_EQ((*m_Manager->runtimeNotifications())[0]->Title, "Come back");
}

TEST_F(NotificationManagerTest, FocusGainedCancelsEverythingAtOnceOnceInitialised) {
    Build({Reminder("TITLE_A", {1, 0, 0}, Channel("reminders"))});
    Focus(false);
    ASSERT_EQ(OnDisk().size(), 1u);
    Focus(true);
    // OnDisk returns a null value when the file cannot be read, and null counts as empty too. The
    // is_array check is what proves the file is still there.
    EXPECT_TRUE(OnDisk().empty());
    EXPECT_TRUE(OnDisk().is_array()) << "the file stays, emptied";
}

TEST_F(NotificationManagerTest, BeforeTheServiceIsInitialisedFocusLossSchedulesNothingAndAGainCancelsLater) {
    // Has to be set before Build, so that the manager starts up against a service that is not
    // ready.
    m_Service.holdBack = true;
    Build({Reminder("TITLE_A", {1, 0, 0}, Channel("reminders"))});
    Focus(false);
    EXPECT_EQ(m_Service.schedules, 0);
    EXPECT_EQ(m_Service.cancels, 0);

    Focus(true);
    Focus(true);  // a second gain while waiting does not wait twice
    // The wait goes on from frame to frame: nothing is cancelled while the service is held back,
    // and the first frame after its release cancels once. The five further frames would expose a
    // second wait left over from the repeated gain.
    Frames(3);
    EXPECT_EQ(m_Service.cancels, 0);
    m_Service.holdBack = false;
    Frames(1);
    EXPECT_EQ(m_Service.cancels, 1);
    Frames(5);
    EXPECT_EQ(m_Service.cancels, 1);
}

TEST_F(NotificationManagerTest, ASlotTheServiceCouldNotMakeIsSkippedAndAskedForAgainNextPass) {
    // Calls are numbered from 0, so this refuses the first one made during Build, which is for
    // TITLE_A.
    m_Service.refuse = {0};
    auto reminders = Channel("reminders");
    Build({Reminder("TITLE_A", {1, 0, 0}, reminders), Reminder("TITLE_B", {3, 0, 0}, reminders)});
    ASSERT_EQ((*m_Manager->runtimeNotifications())[0], nullptr);
    Focus(false);
    auto onDisk = OnDisk();
    ASSERT_EQ(onDisk.size(), 1u);
    EXPECT_EQ(onDisk[0]["title"], "We miss you");
    // The pass could not schedule the empty slot, but it asked the service again and filled it, so
    // the next pass schedules both.
    ASSERT_NE((*m_Manager->runtimeNotifications())[0], nullptr);
    Focus(false);
    EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(NotificationManagerTest, ARefusedCopyLeavesItsSlotEmptyWithoutHarm) {
    auto reminders = Channel("reminders");
    Build({Reminder("TITLE_A", {1, 0, 0}, reminders)});
    // Pass one schedules the original, but its copy is refused and the slot is left empty. Pass
    // two has nothing to schedule and its retry is refused as well. Pass three still starts empty,
    // so the file is empty, but its retry succeeds. Pass four schedules that notification.
    m_Service.refuse = {m_Service.creates, m_Service.creates + 1};  // the copy, then the first retry
    Focus(false);
    EXPECT_EQ(OnDisk().size(), 1u);
    Focus(false);
    Focus(false);
    EXPECT_TRUE(OnDisk().empty());
    Focus(false);
    EXPECT_EQ(OnDisk().size(), 1u);
}

TEST_F(NotificationManagerTest, ALaunchIntentIsReadOnTheFirstEnableOnly) {
    m_Service.intent = R"({"id":"gift","popUpTitle":"t","popUpDesc":"d","giftType":"bomb","value":"1"})";
    Build({Reminder("TITLE_A", {1, 0, 0}, Channel("reminders"))});
    EXPECT_EQ(m_Log.Count(kWarning, "Reward popup not implemented"), 1);
    // The fake hands an intent out once, so a new one is planted here. A second read would then
    // show up both in the counter and as a second warning.
    m_Service.intent = R"({"value":"again"})";
    m_Manager->gameObject().SetActive(false);
    m_Manager->gameObject().SetActive(true);
    EXPECT_EQ(m_Service.intentReads, 1);
    EXPECT_EQ(m_Log.Count(kWarning, "Reward popup not implemented"), 1);
}

TEST_F(NotificationManagerTest, AnIntentWithoutValueOrNoIntentDoesNothing) {
    // No intent at all, a null value and an object without the key are ordinary starts, so they
    // stay quiet, unlike the malformed texts in the next test.
    for (std::optional<std::string> intent :
         {std::optional<std::string>(), std::optional<std::string>(R"({"id":"gift","value":""})"),
          std::optional<std::string>(R"({"id":"gift","value":null})"), std::optional<std::string>(R"({})")}) {
        // The intent is read only on a manager's first enable, so each case needs a new scene and
        // a new manager.
        RestartScene();
        m_Log.Clear();
        m_Service.intent = intent;
        Build({});
        Frames(1);
        EXPECT_EQ(m_Log.Count(kWarning, ""), 0) << intent.value_or("(none)");
    }
}

TEST_F(NotificationManagerTest, AHostileIntentIsOneWarningAndTheGameGoesOnWithoutIt) {
    // Brackets nested this deep would exhaust the stack of a parser that recurses without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The value itself is fine here. The nested object beside it is enough to have the whole
    // intent refused.
    const std::string shallowButNested = R"({"value":"1","more":{"a":1}})";
    // The value alone is as long as the limit, so the JSON around it takes the text over it.
    const std::string huge = R"({"value":")" + std::string(engine::NotificationService::MAX_INTENT_BYTES, 'x') + R"("})";
    // Among these are cut or trailing text, roots that are not objects, fields that are not
    // strings and bytes that are not UTF-8. The last entry gives its length because the object is
    // 13 characters and the 14th is a NUL, which a plain literal would drop.
    const std::vector<std::string> bad = {
        "",
        "not json",
        R"({"value":"1")",
        R"({"value":"1"} trailing)",
        "[]",
        R"("value")",
        "null",
        R"({"value":5})",
        R"({"value":true})",
        R"({"id":{"x":1},"value":"1"})",
        R"({"value":["1"]})",
        huge,
        deep,
        shallowButNested,
        "{\"value\":\"\xff\xfe\"}",
        std::string("{\"value\":\"1\"}\0", 14),
    };
    for (const auto& text : bad) {
        RestartScene();
        m_Log.Clear();
        m_Service.intent = text;
        Build({Reminder("TITLE_A", {1, 0, 0}, Channel("reminders"))});
        Focus(false);
        // Only the first 40 characters go into the message, since some of these texts are very
        // long.
        EXPECT_EQ(m_Log.Count(kWarning, "The launch intent is ignored"), 1) << text.substr(0, 40);
        EXPECT_EQ(m_Log.Count(kWarning, "Reward popup"), 0) << text.substr(0, 40);
        EXPECT_EQ(OnDisk().size(), 1u) << "reminders still work: " << text.substr(0, 40);
    }
}

TEST(NotificationDataRules, ValidityOfANotification) {
    engine::LocalNotification timed{"t", "body", "c", At(2026, 1, 1)};
    // A missing delivery time is valid, whereas UtcTime::min() marks a notification that must not
    // be sent.
    engine::LocalNotification untimed{"t", "body", "c", std::nullopt};
    engine::LocalNotification never{"t", "body", "c", engine::UtcTime::min()};
    engine::LocalNotification noBody{"t", "", "c", At(2026, 1, 1)};
    EXPECT_TRUE(NotificationData::IsNotificationValid(&timed));
    EXPECT_TRUE(NotificationData::IsNotificationValid(&untimed));
    EXPECT_FALSE(NotificationData::IsNotificationValid(&never));
    EXPECT_FALSE(NotificationData::IsNotificationValid(&noBody));
    EXPECT_FALSE(NotificationData::IsNotificationValid(nullptr));
}

TEST(NotificationDataRules, FireTimesAddDaysThenHoursThenMinutesInUtc) {
    // For the second case, 31 January 22:00 plus one day is 1 February 22:00, and three more hours
    // give 2 February 01:00.
    const struct {
        engine::UtcTime from;
        Corlen::NotificationDateTimeStruct delay;
        const char* expected;
    } cases[] = {
        {At(2026, 12, 24, 23, 50), {0, 0, 15}, "2026-12-25T00:05:00Z"},   // across midnight
        {At(2026, 1, 31, 22, 0), {1, 3, 0}, "2026-02-02T01:00:00Z"},      // across a 31-day month end
        {At(2027, 2, 28, 12, 0), {1, 0, 0}, "2027-03-01T12:00:00Z"},      // February of a common year
        {At(2028, 2, 28, 12, 0), {1, 0, 0}, "2028-02-29T12:00:00Z"},      // and of a leap year
        {At(2026, 4, 30, 23, 0), {0, 25, 0}, "2026-05-02T00:00:00Z"},     // hours past a day
        {At(2026, 12, 31, 23, 59), {0, 0, 1}, "2027-01-01T00:00:00Z"},    // the year's end
        {At(2026, 3, 29, 0, 30), {0, 2, 0}, "2026-03-29T02:30:00Z"},      // no daylight-saving jump in UTC
        {At(2026, 12, 24, 9, 0), {365, 0, 0}, "2027-12-24T09:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormatUtc(c.delay.GetDateFrom(c.from)), c.expected);
        // The rule takes its starting point from the clock, so pinning it to c.from must give the
        // same result as calling GetDateFrom directly.
        engine::NotificationClock::Pin(c.from);
        Corlen::NotificationPlayerAbsentRule rule;
        rule.m_NotificationDelay = c.delay;
        engine::LocalNotification n;
        EXPECT_EQ(engine::FormatUtc(rule.GetFireTime(n, NotificationData{})), c.expected);
    }
    // This test has no fixture to release the clock, so it does so itself.
    engine::NotificationClock::Pin(std::nullopt);
    Corlen::NotificationFireTimeFirstLeftRule firstLeft;
    engine::LocalNotification n;
    // This is the time that IsNotificationValid rejects, which is why a focus loss does not
    // schedule first-left entries.
    EXPECT_EQ(firstLeft.GetFireTime(n, NotificationData{}), engine::UtcTime::min());
}

TEST_F(NotificationManagerTest, CloneCopiesIntoAFreshNotificationAndCompareLooksAtTheIntentId) {
    auto data = Reminder("TITLE_A", {1, 0, 0}, Channel("reminders"));
    // The cast is valid because Reminder makes its body a NotificationBodySimpleText.
    static_cast<Corlen::NotificationBodySimpleText&>(*data.m_NotificationBodyBase).m_IntentData.id = "gift";
    auto base = data.GetNotification(m_Service);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Title, "Come back");
    EXPECT_EQ(base->ChannelId, "reminders");
    // Title and channel are present straight after GetNotification. Body and delivery time are set
    // by these two calls, so that the copy has all four to carry over.
    data.SetNotificationBody(*base);
    data.SetNotificationDeliveryTime(*base);
    auto copy = data.CloneNotification(m_Service, *base);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), base.get());
    EXPECT_EQ(copy->Title, base->Title);
    EXPECT_EQ(copy->Body, base->Body);
    EXPECT_EQ(copy->ChannelId, base->ChannelId);
    EXPECT_EQ(copy->DeliveryTime, At(2026, 12, 25, 9, 0));
    // Refuses the very next creation, so cloning has to return null instead of a partly filled
    // notification.
    m_Service.refuse = {m_Service.creates};
    EXPECT_EQ(data.CloneNotification(m_Service, *base), nullptr);

    Corlen::NotificationIntentData intent;
    intent.id = "gift";
    EXPECT_TRUE(data.CompareIntentData(intent));
    intent.id = "other";
    EXPECT_FALSE(data.CompareIntentData(intent));
}

}  // namespace
