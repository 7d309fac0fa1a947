#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationTime.h"

namespace engine {

/// Who may see a notification's content on a locked screen.
enum class NotificationPrivacy { Public, Private, Secret };

/// A channel notifications are posted on. `importance` takes the values of the framework's NotificationStyle
/// (0 none, 2 no sound, 3 default, 4 pop-up).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    bool highPriority = false;
    NotificationPrivacy privacy = NotificationPrivacy::Public;
    std::vector<int64_t> vibrationPattern;  ///< milliseconds; empty for the device's own
};

/// One notification as the service holds it. Made by `NotificationService::CreateNotification`.
struct LocalNotification {
    std::string Title;
    std::string Body;
    /// The channel it is posted on (a registered channel's id).
    std::string ChannelId;
    /// When it is shown, in UTC; absent means at once.
    std::optional<UtcTime> DeliveryTime;
};

/// The local stand-in for the device's notification service. Channels and scheduled notifications are kept in
/// notifications.json in the data directory, rewritten atomically (see `WriteFileAtomically`) on the
/// background file writer whenever its content changes, so another program (or a test, once the writer is
/// drained) reads exactly what would be on the device:
///
///     {"channels":[{"id":"reminders","name":"Reminders",...}],
///      "notifications":[{"title":"...","body":"...","channel":"reminders","deliveryTime":"2026-12-25T09:00:00Z"}]}
///
/// The launch intent (the JSON a notification carried when it opened the app) comes from `--intent JSON`
/// when given, else from launch_intent.json in the data directory. It is handed out once per launch: the
/// first `TakeLastNotificationIntent` takes it (and removes the file, so a later start does not see it again).
/// The operations are virtual so that tests can stand in for a device that refuses some of them.
class NotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";
    static constexpr const char* INTENT_FILE_NAME = "launch_intent.json";
    /// Bytes of launch intent text read at most; a longer one is refused unread.
    static constexpr std::size_t MAX_INTENT_BYTES = 4096;
    /// Bytes of notifications.json read back at most at initialisation.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    /// The single service of the process.
    static NotificationService& Instance();

    NotificationService() = default;
    virtual ~NotificationService() = default;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    /// Registers the channels (replacing any registered before) and reads back what an earlier run left
    /// scheduled. Afterwards `Initialized()` is true.
    virtual void Initialize(const std::vector<NotificationChannel>& channels);
    virtual bool Initialized() const { return m_Initialized; }
    /// A new, empty notification, or nullptr when none can be made.
    virtual std::unique_ptr<LocalNotification> CreateNotification();
    /// Adds a copy of `notification` to the scheduled ones and has the file written. Refused (false, with a
    /// warning) before initialisation or for a channel that is not registered. A file that cannot be written
    /// is logged once per kind of failure when the writer reports it; the notification stays scheduled in
    /// memory.
    virtual bool ScheduleNotification(const LocalNotification& notification);
    /// Forgets every scheduled notification and has the emptied file written.
    virtual bool CancelAllNotifications();
    /// The JSON text of the intent the app was opened with, the first time it is asked for in this launch;
    /// nothing afterwards, or when there is none. A source that cannot be read, is not a regular file, or is
    /// longer than MAX_INTENT_BYTES, is one warning and counts as none. The text itself is not checked here.
    virtual std::optional<std::string> TakeLastNotificationIntent();

    /// The `--intent JSON` of the command line (nothing when it was not given). Takes precedence over the file.
    void SetLaunchIntentArgument(std::optional<std::string> json);

    const std::vector<NotificationChannel>& Channels() const { return m_Channels; }
    const std::vector<LocalNotification>& Scheduled() const { return m_Scheduled; }
    /// notifications.json in the data directory, looked up at each write.
    static std::string FilePath();
    static std::string IntentFilePath();

    /// The file's whole content for these channels and notifications.
    static std::string Serialize(const std::vector<NotificationChannel>& channels,
                                 const std::vector<LocalNotification>& scheduled);

    /// Back to a fresh, uninitialised service: no channels, nothing scheduled, the launch intent not taken
    /// and no command-line intent.
    void Reset();

private:
    /// What is known of the file; shared with the writes on their way, which may outlive the service.
    struct FileState {
        /// The content the file holds or is about to hold.
        std::string wanted;
        /// The kind of the last write failure reported.
        std::string lastError;
    };
    void Write();
    void ReadBack();

    bool m_Initialized = false;
    bool m_IntentTaken = false;
    std::optional<std::string> m_IntentArgument;
    std::vector<NotificationChannel> m_Channels;
    std::vector<LocalNotification> m_Scheduled;
    std::shared_ptr<FileState> m_Files = std::make_shared<FileState>();
};

}  // namespace engine
