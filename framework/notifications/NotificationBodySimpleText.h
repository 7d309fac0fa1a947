#pragma once

#include "framework/notifications/NotificationBodyBase.h"

namespace Corlen {

/// A body that is one of its terms, drawn anew for every scheduling.
class NotificationBodySimpleText : public NotificationBodyBase {
public:
    void Init(engine::LocalNotification&) override {}
    std::string GetBody(engine::LocalNotification&) override { return m_GetRandomBody(); }
};

}  // namespace Corlen
