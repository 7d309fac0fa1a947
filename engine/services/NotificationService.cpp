/*
 * Keeps the registered channels and scheduled notifications in memory and mirrors them to one JSON
 * file in the data directory. A change goes through Write, which serialises the whole state,
 * compares it with the content last wanted on disk and queues a background write only if the two
 * differ. ReadBack goes the other way at initialisation, restoring the list an earlier run left.
 * Scheduling is refused until Initialize has run. The launch intent is a separate path, handed out
 * once from the command line or from its own file.
 */
#include "engine/services/NotificationService.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "[Notifications] ";

// Public shares the default branch, so a value outside the enum is also written as "public".
const char* PrivacyName(NotificationPrivacy privacy) {
    switch (privacy) {
        case NotificationPrivacy::Private: return "private";
        case NotificationPrivacy::Secret: return "secret";
        default: return "public";
    }
}

}  // namespace

NotificationService& NotificationService::Instance() {
    static NotificationService service;
    return service;
}

std::string NotificationService::FilePath() { return DataDirectory::Path() + "/" + FILE_NAME; }
std::string NotificationService::IntentFilePath() { return DataDirectory::Path() + "/" + INTENT_FILE_NAME; }

// ReadBack has to come before Write: Write saves whatever m_Scheduled holds, so the other order
// would replace the earlier run's notifications with the list in memory. The write that follows
// puts the newly registered channels on disk, and is skipped when the file already matches byte
// for byte.
void NotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    m_Channels = channels;
    m_Initialized = true;
    ReadBack();
    Write();
}

std::unique_ptr<LocalNotification> NotificationService::CreateNotification() {
    return std::make_unique<LocalNotification>();
}

bool NotificationService::ScheduleNotification(const LocalNotification& notification) {
    if (!m_Initialized) {
        Log::Warning(std::string(kLogPrefix) + "A notification was scheduled before the service was initialised; it is dropped");
        return false;
    }
    bool known = false;
    for (const auto& c : m_Channels) known = known || c.id == notification.ChannelId;
    if (!known) {
        Log::Warning(std::string(kLogPrefix) + "Channel \"" + notification.ChannelId +
                     "\" is not registered; the notification is dropped");
        return false;
    }
    LocalNotification copy = notification;
    // A notification without a time gets the current one, so the log line below can dereference
    // DeliveryTime and the file records a definite moment.
    if (!copy.DeliveryTime) copy.DeliveryTime = NotificationClock::Now();
    m_Scheduled.push_back(std::move(copy));
    Log::Info(std::string(kLogPrefix) + "Scheduled \"" + notification.Title + "\" for " +
              FormatUtc(*m_Scheduled.back().DeliveryTime));
    Write();
    return true;
}

// The result covers the list in memory only; whether the file could be written is known later, in
// the completion callback of Write.
bool NotificationService::CancelAllNotifications() {
    m_Scheduled.clear();
    Log::Info(std::string(kLogPrefix) + "Cancelled all notifications");
    Write();
    return true;
}

std::optional<std::string> NotificationService::TakeLastNotificationIntent() {
    if (m_IntentTaken) return std::nullopt;
    // Set before any source is looked at, so an attempt that ends in a warning also uses up the
    // one chance of this launch.
    m_IntentTaken = true;
    // An argument that was given settles the matter, even when it is too long: the intent file is
    // then neither read nor removed. Exactly MAX_INTENT_BYTES is still accepted.
    if (m_IntentArgument) {
        if (m_IntentArgument->size() > MAX_INTENT_BYTES) {
            Log::Warning(std::string(kLogPrefix) + "The launch intent of the command line is longer than " +
                         std::to_string(MAX_INTENT_BYTES) + " bytes; it is ignored");
            return std::nullopt;
        }
        return m_IntentArgument;
    }
    if (!DataDirectory::Usable()) return std::nullopt;
    const std::string path = IntentFilePath();
    std::string text, error;
    const ReadStatus status = FileSystem::Default().Read(path, MAX_INTENT_BYTES, text, error);
    if (status == ReadStatus::Missing) return std::nullopt;
    // Taken means gone: whatever was there (even a damaged file, a FIFO or a link) is not offered to the next
    // start. The name goes on the writer's thread, like every change in the data directory.
    FileWriter::Main().Submit("", [path] {
        FileWriteResult result;
        result.written = FileSystem::Default().Remove(path, result.error);
        return result;
    });
    if (status == ReadStatus::TooLarge) {
        Log::Warning(std::string(kLogPrefix) + Printable(path) + " is longer than " + std::to_string(MAX_INTENT_BYTES) +
                     " bytes; the launch intent is ignored");
        return std::nullopt;
    }
    if (status != ReadStatus::Ok) {
        Log::Warning(std::string(kLogPrefix) + error + "; the launch intent is ignored");
        return std::nullopt;
    }
    return text;
}

// Takes effect only before the first TakeLastNotificationIntent, since later calls return before
// looking at the argument.
void NotificationService::SetLaunchIntentArgument(std::optional<std::string> json) { m_IntentArgument = std::move(json); }

// Equal input must give equal bytes, because Write decides by comparing text. Keys come out in the
// order they are assigned here, so reordering the assignments changes the bytes and makes an
// existing file be rewritten once.
std::string NotificationService::Serialize(const std::vector<NotificationChannel>& channels,
                                           const std::vector<LocalNotification>& scheduled) {
    nlohmann::ordered_json doc;
    auto& outChannels = doc["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels) {
        nlohmann::ordered_json j;
        j["id"] = c.id;
        j["name"] = c.name;
        j["description"] = c.description;
        j["importance"] = c.importance;
        j["canShowBadge"] = c.canShowBadge;
        j["enableLights"] = c.enableLights;
        j["enableVibration"] = c.enableVibration;
        j["highPriority"] = c.highPriority;
        j["privacy"] = PrivacyName(c.privacy);
        j["vibrationPattern"] = c.vibrationPattern;
        outChannels.push_back(std::move(j));
    }
    // Adding a second key to an ordered_json can move its members, which would leave outChannels
    // dangling; the channels must be complete before this line.
    auto& outScheduled = doc["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : scheduled) {
        nlohmann::ordered_json j;
        j["title"] = n.Title;
        j["body"] = n.Body;
        j["channel"] = n.ChannelId;
        // An absent time and one FormatUtc cannot show both end up as null, which ReadBack takes
        // as no time.
        std::string time = n.DeliveryTime ? FormatUtc(*n.DeliveryTime) : std::string();
        if (time.empty()) j["deliveryTime"] = nullptr;
        else j["deliveryTime"] = time;
        outScheduled.push_back(std::move(j));
    }
    // Texts come from translations and may hold any bytes; replacing bad UTF-8 keeps the write from throwing.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void NotificationService::Write() {
    if (!DataDirectory::Usable()) return;  // said once; play goes on without reminders on disk
    std::string bytes = Serialize(m_Channels, m_Scheduled);
    // The file already holds (or is about to hold) exactly this: nothing to write.
    if (bytes == m_Files->wanted) return;
    // Recorded before the write has happened, so a second call with the same content does not
    // queue it again.
    m_Files->wanted = bytes;
    const std::string path = FilePath();
    // The callback holds its own reference to the state instead of using `this`, so it stays valid
    // if the service is destroyed or Reset first.
    std::shared_ptr<FileState> files = m_Files;
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    // Coalesced by path: the three changes of a focus loss (cancel, then two reminders) are one write.
    FileWriter::Main().Submit(
        path, [path, shared] { return WriteFileAtomically(FileSystem::Default(), path, *shared); },
        [files, path, shared](const FileWriteResult& result) {
            if (result.written) {
                // After a success, a later failure of the same kind is logged again.
                files->lastError.clear();
                return;
            }
            // Cleared only if nothing newer was requested: if A fails after B was queued, wanted
            // is B and must stay, or B would be submitted twice. Serialised text is never empty,
            // so a cleared value matches no content.
            if (files->wanted == *shared) files->wanted.clear();  // the next change tries again
            // A full disk fails every write; one line per kind of failure is enough.
            const std::string kind = FailureKind(result);
            if (kind == files->lastError) return;
            files->lastError = kind;
            Log::Warning(std::string(kLogPrefix) + "Could not write " + Printable(path) + ": " + result.error +
                         (result.previousUnchanged ? "; the file on disk is unchanged" : ""));
        });
}

// All or nothing: the stored list is restored whole or dropped whole. Channels in the file are
// ignored, as those passed to Initialize replace them.
void NotificationService::ReadBack() {
    m_Scheduled.clear();
    if (!DataDirectory::Usable()) return;
    const std::string path = FilePath();
    std::string text, error;
    const ReadStatus status = FileSystem::Default().Read(path, MAX_FILE_BYTES, text, error);
    if (status == ReadStatus::Missing) return;  // nothing left by an earlier run
    // Also discards entries already accepted: a bad third entry drops the first two. Because
    // wanted is not set from the damaged text, a fresh service's next Write replaces the file.
    auto damaged = [&](const std::string& why) {
        Log::Warning(std::string(kLogPrefix) + Printable(path) + " " + why + "; what it held is dropped");
        m_Scheduled.clear();
    };
    if (status == ReadStatus::TooLarge) return damaged("is too large");
    if (status != ReadStatus::Ok) return damaged("could not be read (" + error + ")");
    auto parsed = ParseJsonText(text, ContentLimits{MAX_FILE_BYTES, 8}, error);
    if (!parsed) return damaged(error);
    if (!parsed->is_object() || !parsed->contains("notifications") || !(*parsed)["notifications"].is_array())
        return damaged("has no list of notifications");
    for (const auto& j : (*parsed)["notifications"]) {
        if (!j.is_object()) return damaged("holds an entry that is not an object");
        // Leaves `out` untouched and returns false when the key is absent or its value is not a
        // string; an empty string is accepted.
        auto field = [&](const char* key, std::string& out) {
            auto it = j.find(key);
            if (it == j.end() || !it->is_string()) return false;
            out = it->get<std::string>();
            return true;
        };
        LocalNotification n;
        std::string time;
        if (!field("title", n.Title) || !field("body", n.Body) || !field("channel", n.ChannelId))
            return damaged("holds an entry without a title, body or channel");
        auto t = j.find("deliveryTime");
        if (t != j.end() && !t->is_null()) {
            // The assignment inside the condition is intended: it stores the parsed time and tests
            // in one step whether there was one.
            if (!t->is_string() || !(n.DeliveryTime = ParseUtc(t->get<std::string>())))
                return damaged("holds an entry with an unreadable delivery time");
        }
        m_Scheduled.push_back(std::move(n));
    }
    // Keeps the raw text, not a re-serialised form, so a file with the same data but different
    // spacing still differs and is rewritten.
    m_Files->wanted = text;
}

// Clears memory only; the file and any writes already queued are left alone.
void NotificationService::Reset() {
    m_Initialized = false;
    m_IntentTaken = false;
    m_IntentArgument.reset();
    m_Channels.clear();
    m_Scheduled.clear();
    // A new state object rather than a cleared one: callbacks of earlier writes keep updating the
    // old object and cannot disturb the new one. Its empty wanted lets the next Write through.
    m_Files = std::make_shared<FileState>();
}

}  // namespace engine
