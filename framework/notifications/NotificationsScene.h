#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Corlen {

class NotificationManager;
class NotificationsData;

/// Adds the reminder notifications to a scene being assembled.
class NotificationsScene {
public:
    /// Hands the command line's launch intent (`--intent JSON`, nothing when not given) to the notification
    /// service and creates a "Notifications" object, kept across scene loads, with the NotificationManager
    /// holding `data` (content/notifications.json as the content check read it). Call inside the scene's
    /// creation pass. Null `data` (content that could not be read, which the check refuses first) makes no
    /// manager.
    static engine::Ref<NotificationManager> Build(engine::Scene& scene, std::shared_ptr<const NotificationsData> data,
                                                  std::optional<std::string> launchIntent);
};

}  // namespace Corlen
