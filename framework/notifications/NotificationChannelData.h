#pragma once

#include <string>

#include "framework/notifications/NotificationStyle.h"

namespace Corlen {

/// A channel notifications are posted on (a settings asset). Its name and description are localisation terms.
class NotificationChannelData {
public:
    std::string m_Id;
    NotificationStyle m_Importance = NotificationStyle::Default;
    std::string m_NameTerm;
    std::string m_DescriptionTerm;

    const std::string& id() const { return m_Id; }
    NotificationStyle importance() const { return m_Importance; }
    const std::string& nameTerm() const { return m_NameTerm; }
    const std::string& descriptionTerm() const { return m_DescriptionTerm; }
};

}  // namespace Corlen
