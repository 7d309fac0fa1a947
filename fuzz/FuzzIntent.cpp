// The launch intent a notification hands over (--intent or launch_intent.json): any text at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/notifications/NotificationIntentData.h"
#include "engine/services/NotificationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > engine::NotificationService::MAX_INTENT_BYTES) return 0;  // refused unread by the service
    Corlen::NotificationIntentData intent;
    std::string error;
    Corlen::NotificationIntentData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), intent, error);
    return 0;
}
