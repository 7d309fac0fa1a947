#pragma once

#include <string>
#include <string_view>

namespace Corlen {

/// What a notification carries into the app when the player opens it: read from the service as a JSON object
/// whose keys are these field names. All texts; empty when absent.
struct NotificationIntentData {
    std::string id;
    std::string popUpTitle;
    std::string popUpDesc;
    std::string giftType;
    std::string value;

    /// Reads an intent from outside input. The text must be a JSON object of at most
    /// `engine::NotificationService::MAX_INTENT_BYTES` bytes, nested no deeper than itself, whose known keys
    /// hold texts (or null, read as empty); other keys are ignored. Anything else leaves `out` empty and
    /// returns false with the reason in `error` (the reason never quotes the input). Never throws.
    static bool Parse(std::string_view json, NotificationIntentData& out, std::string& error);

    bool operator==(const NotificationIntentData&) const = default;
};

}  // namespace Corlen
