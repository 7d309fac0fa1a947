#pragma once

#include <string>
#include <vector>

#include "engine/services/NotificationService.h"
#include "framework/notifications/NotificationIntentData.h"

namespace Corlen {

/// How a notification's body is produced (a settings asset). The body is one of `m_BodyTerms`, translated.
class NotificationBodyBase {
public:
    virtual ~NotificationBodyBase() = default;

    /// Localisation terms; content refuses an empty list.
    std::vector<std::string> m_BodyTerms;
    NotificationIntentData m_IntentData;
    /// The name of the gift's icon shape (empty for none).
    std::string m_GiftSprite;

    /// Called on every notification made for this body (a new one or a copy).
    virtual void Init(engine::LocalNotification& notification) = 0;
    virtual std::string GetBody(engine::LocalNotification& notification) = 0;

    const NotificationIntentData& intentData() const { return m_IntentData; }
    const std::string& giftSprite() const { return m_GiftSprite; }

protected:
    /// The translation of a term drawn uniformly from `m_BodyTerms` (empty when there is none).
    std::string m_GetRandomBody() const;
};

}  // namespace Corlen
