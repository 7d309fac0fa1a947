/*
 * Gives the notification tests a headless scene whose outside inputs are fixed: the clock, the
 * texts and the notification service. The free functions build channels and reminders, Build hands
 * those to a manager together with the fake service, and Focus and the fake's fields then play the
 * part of the device. Results are read from the fake's counters or, through OnDisk, from the JSON
 * file the service writes.
 */
#pragma once

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/services/LocalizationManager.h"
#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationBodySimpleText.h"
#include "framework/notifications/NotificationFireTimeFirstLeftRule.h"
#include "framework/notifications/NotificationManager.h"
#include "framework/notifications/NotificationPlayerAbsentRule.h"
#include "framework/notifications/NotificationsData.h"
#include "tests/support/HeadlessScene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <utility>

namespace notifytest {

using namespace std::chrono;

// The time of day is optional and defaults to midnight, so At(2026, 12, 24) is the start of that
// day in UTC and At(2026, 12, 24, 9) is nine hours later.
inline engine::UtcTime At(int y, unsigned m, unsigned d, int h = 0, int mi = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi};
}

/// The real stand-in (it writes notifications.json into the test's data directory) with a device that can
/// be held back from initialising, refuse to make chosen notifications, and hand over a chosen intent.
class FakeService : public engine::NotificationService {
public:
    // Both conditions must hold, so clearing holdBack does not make a service ready that has not
    // initialised by itself.
    bool Initialized() const override { return NotificationService::Initialized() && !holdBack; }
    std::unique_ptr<engine::LocalNotification> CreateNotification() override {
        // The counter advances on refused calls too, so refuse = {1} fails the second call and
        // lets the third through.
        return refuse.count(creates++) ? nullptr : NotificationService::CreateNotification();
    }
    bool ScheduleNotification(const engine::LocalNotification& n) override {
        // Counted before the real call, so attempts that fail are counted as well.
        ++schedules;
        return NotificationService::ScheduleNotification(n);
    }
    bool CancelAllNotifications() override {
        ++cancels;
        return NotificationService::CancelAllNotifications();
    }
    std::optional<std::string> TakeLastNotificationIntent() override {
        ++intentReads;
        // The intent is handed over once: the exchange empties it, and a second read gets nullopt
        // until a test sets it again.
        return std::exchange(intent, std::nullopt);
    }

    bool holdBack = false;
    std::set<int> refuse;  ///< the calls of CreateNotification (from 0) that fail
    int creates = 0, schedules = 0, cancels = 0, intentReads = 0;
    std::optional<std::string> intent;
};

inline std::shared_ptr<Corlen::NotificationChannelData> Channel(std::string id, std::string nameTerm = "CHANNEL",
                                                                Corlen::NotificationStyle style =
                                                                    Corlen::NotificationStyle::Default) {
    auto c = std::make_shared<Corlen::NotificationChannelData>();
    c->m_Id = std::move(id);
    c->m_Importance = style;
    c->m_NameTerm = std::move(nameTerm);
    c->m_DescriptionTerm = "CHANNEL_DESCRIPTION";
    return c;
}

inline Corlen::NotificationData Reminder(std::string titleTerm, Corlen::NotificationDateTimeStruct delay,
                                         std::shared_ptr<Corlen::NotificationChannelData> channel,
                                         std::vector<std::string> bodies = {"BODY_1", "BODY_2"}) {
    Corlen::NotificationData n;
    n.m_TitleTerm = std::move(titleTerm);
    auto body = std::make_shared<Corlen::NotificationBodySimpleText>();
    body->m_BodyTerms = std::move(bodies);
    n.m_NotificationBodyBase = body;
    auto rule = std::make_shared<Corlen::NotificationPlayerAbsentRule>();
    rule->m_NotificationDelay = delay;
    n.m_FireTimeRule = rule;
    // The channel is shared, so several reminders can point at the same one.
    n.m_NotificationChannel = std::move(channel);
    return n;
}

inline Corlen::NotificationData FirstLeft(std::string titleTerm, std::shared_ptr<Corlen::NotificationChannelData> channel) {
    // Reminder supplies the title, the default bodies and the channel. Its player-absent rule is
    // replaced below and the delay passed here goes with it, which is why the delay is set again
    // on the new rule.
    Corlen::NotificationData n = Reminder(std::move(titleTerm), {0, 1, 0}, std::move(channel));
    auto rule = std::make_shared<Corlen::NotificationFireTimeFirstLeftRule>();
    rule->m_NotificationDelay = {0, 1, 0};
    n.m_FireTimeRule = rule;
    return n;
}

/// A headless scene with English texts for the test terms, a pinned UTC clock and a fake service.
class NotificationScene : public testsupport::HeadlessScene {
protected:
    static constexpr engine::LogLevel kWarning = engine::LogLevel::Warning;

    void SetUp() override {
        HeadlessScene::SetUp();
        engine::LocalizationManager::Main().SetTables(
            "en", {},
            {{"TITLE_A", "Come back"}, {"TITLE_B", "We miss you"}, {"TITLE_C", "A gift"}, {"BODY_1", "One"},
             {"BODY_2", "Two"}, {"CHANNEL", "Reminders"}, {"OTHER_CHANNEL", "Other"},
             {"CHANNEL_DESCRIPTION", "About reminders"}});
        engine::NotificationClock::Pin(At(2026, 12, 24, 9, 0));
    }
    void TearDown() override {
        // The reference is dropped before the base class takes the scene down. The clock and the
        // text tables are reached through statics and outlive the fixture, so they are put back
        // for the tests that follow.
        m_Manager = nullptr;
        HeadlessScene::TearDown();
        engine::NotificationClock::Pin(std::nullopt);
        engine::LocalizationManager::Main().SetTables("en", {}, {});
    }

    Corlen::NotificationManager& Build(std::vector<Corlen::NotificationData> notifications) {
        auto data = std::make_shared<Corlen::NotificationsData>();
        data->m_Notifications = std::move(notifications);
        // The scope stays open until the function returns, so the service and the data are
        // assigned after AddComponent but still within the creation pass.
        engine::Scene::CreationScope pass(scene());
        auto& manager = scene().CreateGameObject("Notifications").AddComponent<Corlen::NotificationManager>();
        manager.m_GameNotificationsManager = &m_Service;
        manager.m_NotificationsData = data;
        m_Manager = &manager;
        return manager;
    }
    void Focus(bool focused) {
        // The focus change is only queued here; the frame that follows gives it a chance to be
        // delivered.
        engine::Application::QueueFocus(focused);
        Frames(1);
    }
    /// The notifications in notifications.json, as written.
    nlohmann::json OnDisk() const {
        Settle();
        std::ifstream in(m_DataDir / engine::NotificationService::FILE_NAME);
        // Parsing without exceptions turns a missing or malformed file into a discarded value,
        // which is not an object, so the caller gets a null JSON value instead of a throw.
        auto file = nlohmann::json::parse(in, nullptr, false);
        return file.is_object() ? file["notifications"] : nlohmann::json();
    }

    engine::Log::Capture m_Log;
    // The manager is given this member's address, so it must live as long as the manager may use
    // it.
    FakeService m_Service;
    engine::Ref<Corlen::NotificationManager> m_Manager;
};

}  // namespace notifytest
