#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/notifications/NotificationData.h"

namespace engine {
class ContentLoader;
}

namespace Corlen {

/// The authored notifications (a settings asset), read from content/notifications.json:
///
///     { "m_Notifications": [ {
///         "m_TitleTerm": "<term>",
///         "m_NotificationBodyBase": { "type": "NotificationBodySimpleText", "m_BodyTerms": ["<term>", ...],
///                                     "m_IntentData": { "id": "", "popUpTitle": "", "popUpDesc": "",
///                                                       "giftType": "", "value": "" },
///                                     "m_GiftSprite": "" },
///         "m_FireTimeRule": { "type": "NotificationPlayerAbsentRule" | "NotificationFireTimeFirstLeftRule",
///                             "m_NotificationDelay": { "days": 1, "hours": 0, "minutes": 0 },
///                             "m_RepeatInterval": { ... },
///                             "m_MaxPlayerSessionToSendNotificaitonInSeconds": 60 },
///         "m_NotificationChannel": { "m_Id": "<id>", "m_Importance": "None" | "NoSound" | "Default" | "Popup",
///                                    "m_NameTerm": "<term>", "m_DescriptionTerm": "<term>" } }, ... ] }
///
/// Every term must be one of content/i18n/en.json. Refused with the file and key: an empty list of body terms,
/// and a delay of zero, below zero or beyond a year (a reminder that fires at once, or never in practice).
class NotificationsData {
public:
    static constexpr const char* FILE = "notifications.json";
    /// The longest delay a reminder may have, in days.
    static constexpr int MAX_DELAY_DAYS = 365;

    std::vector<NotificationData> m_Notifications;

    const std::vector<NotificationData>& notifications() const { return m_Notifications; }

    /// Reads the file through `loader`; problems and warnings go to its report. Null when there were problems.
    static std::shared_ptr<NotificationsData> Load(engine::ContentLoader& loader);
    /// Checks content/notifications.json below `contentRoot` (`--check-content`); problems are appended as
    /// "content/notifications.json: <key path> <what is wrong>". True without problems.
    static bool Check(const std::filesystem::path& contentRoot, std::vector<std::string>& problems);
};

}  // namespace Corlen
