#pragma once

namespace Corlen {

/// The importance of a notification channel.
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };

}  // namespace Corlen
