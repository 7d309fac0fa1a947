/*
 * Turns the notifications file into NotificationData objects and gathers what is wrong with it in
 * the loader's report. Load walks the entries with a single Reader, which fills title, body, rule
 * and channel in turn and remembers the channels met so far. Reading goes on after a problem, so
 * one run can report several; Load then compares the problem count with the one it started from
 * and gives up the whole result if it grew. Check runs the same Load and passes the report on.
 */
#include "framework/notifications/NotificationsData.h"

#include "engine/content/ContentLoader.h"
#include "framework/notifications/NotificationBodySimpleText.h"
#include "framework/notifications/NotificationFireTimeFirstLeftRule.h"
#include "framework/notifications/NotificationPlayerAbsentRule.h"

namespace Corlen {

namespace {

constexpr const char* kTermsFile = "i18n/en.json";

engine::ContentRange NotNegative() {
    engine::ContentRange range;
    range.min = 0.0;
    return range;
}

// One Reader must serve all entries of a load: the channel comparison works only against channels
// this same object has already read.
class Reader {
public:
    explicit Reader(engine::ContentLoader& loader) : m_Loader(loader) {
        // Quiet when missing or broken here: the localisation check reports the file itself.
        if (loader.Exists(kTermsFile)) m_Terms = loader.Document(kTermsFile);
    }

    std::string Term(engine::ContentReader& r, std::string_view key) {
        std::string term = r.String(key);
        if (!term.empty()) CheckTerm(r, r.KeyPath(key), term);
        return term;
    }

    // A term is known when it is a top-level key of the terms file. Without a readable table
    // nothing is checked. The problem goes straight into the report, so an unknown term makes Load
    // return null.
    void CheckTerm(const engine::ContentReader& r, const std::string& path, const std::string& term) {
        if (!m_Terms || !m_Terms->is_object() || m_Terms->contains(term)) return;
        m_Loader.report().problems.push_back(r.file() + ": " + path + " \"" + term + "\" is not a term of " +
                                             m_Loader.Shown(kTermsFile));
    }

    // With `isDelay` the total must be above zero and at most a year. A repeat interval may be
    // missing or zero, and its total has no upper limit here.
    NotificationDateTimeStruct Span(engine::ContentReader& parent, std::string_view key, bool isDelay) {
        NotificationDateTimeStruct span;
        const bool present = parent.Has(key);
        if (!present && !isDelay) return span;
        engine::ContentReader r = parent.Object(key);
        if (!r.IsObject()) return span;
        const engine::ContentRange notNegative = NotNegative();
        // Remembered so that the check of the total below can tell whether one of the parts was
        // already reported.
        const std::size_t problemsBefore = m_Loader.report().problems.size();
        span.days = r.OptionalInt("days", 0, notNegative);
        span.hours = r.OptionalInt("hours", 0, notNegative);
        span.minutes = r.OptionalInt("minutes", 0, notNegative);
        r.WarnUnknownKeys();
        // A total built from a refused part means nothing, so it is not judged as well.
        if (!isDelay || m_Loader.report().problems.size() != problemsBefore) return span;
        // In 64 bits: the parts are checked one by one, their sum is what must stay within a year.
        const int64_t minutes = int64_t{span.days} * 24 * 60 + int64_t{span.hours} * 60 + span.minutes;
        // One day, two hours and 30 minutes make 1440 + 120 + 30 = 1590. The limit is 365 * 24 *
        // 60 = 525600 minutes: exactly 365 days passes, one minute more is refused.
        if (minutes == 0) r.Problem("is zero; a reminder needs a delay above zero");
        else if (minutes > int64_t{NotificationsData::MAX_DELAY_DAYS} * 24 * 60)
            r.Problem("is more than a year (" + std::to_string(NotificationsData::MAX_DELAY_DAYS) + " days at most)");
        return span;
    }

    std::shared_ptr<NotificationBodyBase> Body(engine::ContentReader& parent) {
        engine::ContentReader r = parent.Object("m_NotificationBodyBase");
        if (!r.IsObject()) return nullptr;
        // Only one body type exists, so the index of the match is not needed; the call is there to
        // check the name.
        r.Enum("type", {"NotificationBodySimpleText"});
        auto body = std::make_shared<NotificationBodySimpleText>();
        r.Array(
            "m_BodyTerms",
            [&](engine::ContentReader& element) {
                // The type test must come first: get_ref throws when the element is not a string.
                if (!element.json().is_string() || element.json().get_ref<const std::string&>().empty()) {
                    element.Problem("must be a term (a non-empty text)");
                    return;
                }
                const std::string& term = element.json().get_ref<const std::string&>();
                CheckTerm(element, element.path(), term);
                body->m_BodyTerms.push_back(term);
            },
            1);
        // Without this key the intent texts stay empty.
        if (r.Has("m_IntentData")) {
            engine::ContentReader intent = r.Object("m_IntentData");
            auto& d = body->m_IntentData;
            d.id = intent.OptionalString("id", "");
            d.popUpTitle = intent.OptionalString("popUpTitle", "");
            d.popUpDesc = intent.OptionalString("popUpDesc", "");
            d.giftType = intent.OptionalString("giftType", "");
            d.value = intent.OptionalString("value", "");
            intent.WarnUnknownKeys();
        }
        body->m_GiftSprite = r.OptionalString("m_GiftSprite", "");
        r.WarnUnknownKeys();
        return body;
    }

    std::shared_ptr<NotificationFireTimeBase> Rule(engine::ContentReader& parent) {
        engine::ContentReader r = parent.Object("m_FireTimeRule");
        if (!r.IsObject()) return nullptr;
        // The result is the position in this list, so the order of the names is tied to the test
        // for 1 below.
        const int kind = r.Enum("type", {"NotificationPlayerAbsentRule", "NotificationFireTimeFirstLeftRule"});
        std::shared_ptr<NotificationFireTimeBase> rule;
        if (kind == 1) {
            auto firstLeft = std::make_shared<NotificationFireTimeFirstLeftRule>();
            firstLeft->m_NotificationDelay = Span(r, "m_NotificationDelay", true);
            firstLeft->m_MaxPlayerSessionToSendNotificaitonInSeconds =
                r.OptionalFloat("m_MaxPlayerSessionToSendNotificaitonInSeconds", 0.0f, NotNegative());
            rule = firstLeft;
        } else {
            auto absent = std::make_shared<NotificationPlayerAbsentRule>();
            absent->m_NotificationDelay = Span(r, "m_NotificationDelay", true);
            rule = absent;
        }
        // Set on the base class, so both kinds of rule take a repeat interval.
        rule->m_RepeatInterval = Span(r, "m_RepeatInterval", false);
        r.WarnUnknownKeys();
        return rule;
    }

    std::shared_ptr<NotificationChannelData> Channel(engine::ContentReader& parent) {
        engine::ContentReader r = parent.Object("m_NotificationChannel");
        if (!r.IsObject()) return nullptr;
        auto channel = std::make_shared<NotificationChannelData>();
        channel->m_Id = r.String("m_Id");
        // Translates a position in the name list below into the enum, whose values have a gap:
        // "NoSound" is at position 1 but has the value 2, "Popup" is at 3 and has the value 4.
        // Both lists must keep the same order.
        static constexpr NotificationStyle kStyles[] = {NotificationStyle::None, NotificationStyle::NoSound,
                                                       NotificationStyle::Default, NotificationStyle::Popup};
        channel->m_Importance = kStyles[r.Enum("m_Importance", {"None", "NoSound", "Default", "Popup"}, 2, true)];
        channel->m_NameTerm = Term(r, "m_NameTerm");
        channel->m_DescriptionTerm = Term(r, "m_DescriptionTerm");
        r.WarnUnknownKeys();
        // The first channel of an id is the one registered; a different one under the same id is a slip.
        for (const auto& [path, seen] : m_Channels) {
            if (seen->m_Id != channel->m_Id) continue;
            // Sharing an id is normal when several notifications use one channel; only differing
            // content is worth a warning, and a warning does not fail the load.
            if (seen->m_NameTerm != channel->m_NameTerm || seen->m_DescriptionTerm != channel->m_DescriptionTerm ||
                seen->m_Importance != channel->m_Importance)
                r.Warning("differs from the channel \"" + channel->m_Id + "\" of " + path + ", which is the one used");
            // Returned without being remembered, so the list keeps one channel per id and later
            // ones are compared with the first.
            return channel;
        }
        m_Channels.emplace_back(r.path(), channel);
        return channel;
    }

private:
    engine::ContentLoader& m_Loader;
    // Null when there is no terms table to check against.
    const nlohmann::ordered_json* m_Terms = nullptr;
    // The key path where each id was first seen, for the warning, and its channel.
    std::vector<std::pair<std::string, std::shared_ptr<NotificationChannelData>>> m_Channels;
};

}  // namespace

std::shared_ptr<NotificationsData> NotificationsData::Load(engine::ContentLoader& loader) {
    // The loader may already carry problems from other files; only those added from here on count.
    const std::size_t problemsBefore = loader.report().problems.size();
    auto data = std::make_shared<NotificationsData>();
    engine::ContentReader root = loader.Root(FILE);
    if (root.IsObject()) {
        Reader reader(loader);
        root.Array("m_Notifications", [&](engine::ContentReader& entry) {
            if (!entry.IsObject()) {
                entry.Problem("is not an object");
                return;
            }
            NotificationData n;
            n.m_TitleTerm = reader.Term(entry, "m_TitleTerm");
            n.m_NotificationBodyBase = reader.Body(entry);
            n.m_FireTimeRule = reader.Rule(entry);
            n.m_NotificationChannel = reader.Channel(entry);
            entry.WarnUnknownKeys();
            data->m_Notifications.push_back(std::move(n));
        });
        root.WarnUnknownKeys();
    } else if (loader.Document(FILE)) {
        // The file was read, but its top level is something else, such as an array.
        root.Problem("is not an object");
    }
    if (loader.report().problems.size() != problemsBefore) return nullptr;
    return data;
}

bool NotificationsData::Check(const std::filesystem::path& contentRoot, std::vector<std::string>& problems) {
    engine::ContentLoader loader(contentRoot);
    // The returned data is not needed; the outcome is in the report of this loader, which is used
    // for nothing else. The caller's list may already hold problems without affecting the result.
    Load(loader);
    loader.LogWarnings();
    problems.insert(problems.end(), loader.report().problems.begin(), loader.report().problems.end());
    return loader.report().ok();
}

}  // namespace Corlen
