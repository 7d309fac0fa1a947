#include "framework/notifications/NotificationIntentData.h"

#include "engine/content/ContentLoader.h"
#include "engine/services/NotificationService.h"

namespace Corlen {

bool NotificationIntentData::Parse(std::string_view json, NotificationIntentData& out, std::string& error) {
    out = {};
    // A flat object is all an intent is; refusing depth before parsing keeps a hostile text from reaching
    // anything recursive.
    engine::ContentLimits limits{engine::NotificationService::MAX_INTENT_BYTES, 1};
    // The JSON reader stops quietly at a NUL byte; text after it must not pass unseen.
    if (json.find('\0') != std::string_view::npos) {
        error = "holds a NUL byte";
        return false;
    }
    auto parsed = engine::ParseJsonText(json, limits, error);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        error = "is not a JSON object";
        return false;
    }
    NotificationIntentData read;
    struct Field {
        const char* key;
        std::string* target;
    };
    const Field fields[] = {{"id", &read.id},
                            {"popUpTitle", &read.popUpTitle},
                            {"popUpDesc", &read.popUpDesc},
                            {"giftType", &read.giftType},
                            {"value", &read.value}};
    for (const auto& f : fields) {
        auto it = parsed->find(f.key);
        if (it == parsed->end() || it->is_null()) continue;
        if (!it->is_string()) {
            error = std::string("has a \"") + f.key + "\" that is not a text";
            return false;
        }
        *f.target = it->get<std::string>();
    }
    out = std::move(read);
    return true;
}

}  // namespace Corlen
