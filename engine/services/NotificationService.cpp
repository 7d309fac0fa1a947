#include "engine/services/NotificationService.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "[Notifications] ";

const char* PrivacyName(NotificationPrivacy privacy) {
    switch (privacy) {
        case NotificationPrivacy::Private: return "private";
        case NotificationPrivacy::Secret: return "secret";
        default: return "public";
    }
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

/// Reads at most `limit` bytes of `path`. Nothing (and no error) when the file does not exist; `tooLarge`
/// when it holds more, without reading the rest.
std::optional<std::string> ReadLimited(const std::string& path, std::size_t limit, bool& tooLarge,
                                       std::string& error) {
    tooLarge = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) error = Errno("cannot open " + path);
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno("cannot read " + path);
            ::close(fd);
            return std::nullopt;
        }
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            tooLarge = true;
            ::close(fd);
            return std::nullopt;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

/// Temporary file beside `path`, flushed to the disk, then renamed over it: a crash or a full disk leaves the
/// old file or the new one, never half of one.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create " + temp);
        return false;
    }
    std::string_view left = bytes;
    while (!left.empty()) {
        ssize_t n = ::write(fd, left.data(), left.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno("cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) {
        error = Errno("cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Errno("cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Errno("cannot rename " + temp + " to " + path);
        ::unlink(temp.c_str());
        return false;
    }
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    int dir = ::open(directory.empty() ? "/" : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    BrowserPage::DataWritten();
    return true;
}

}  // namespace

NotificationService& NotificationService::Instance() {
    static NotificationService service;
    return service;
}

std::string NotificationService::FilePath() { return DataDirectory::Path() + "/" + FILE_NAME; }
std::string NotificationService::IntentFilePath() { return DataDirectory::Path() + "/" + INTENT_FILE_NAME; }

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
    if (!copy.DeliveryTime) copy.DeliveryTime = NotificationClock::Now();
    m_Scheduled.push_back(std::move(copy));
    Log::Info(std::string(kLogPrefix) + "Scheduled \"" + notification.Title + "\" for " +
              FormatUtc(*m_Scheduled.back().DeliveryTime));
    return Write();
}

bool NotificationService::CancelAllNotifications() {
    m_Scheduled.clear();
    Log::Info(std::string(kLogPrefix) + "Cancelled all notifications");
    return Write();
}

std::optional<std::string> NotificationService::TakeLastNotificationIntent() {
    if (m_IntentTaken) return std::nullopt;
    m_IntentTaken = true;
    if (m_IntentArgument) {
        if (m_IntentArgument->size() > MAX_INTENT_BYTES) {
            Log::Warning(std::string(kLogPrefix) + "The launch intent of the command line is longer than " +
                         std::to_string(MAX_INTENT_BYTES) + " bytes; it is ignored");
            return std::nullopt;
        }
        return m_IntentArgument;
    }
    const std::string path = IntentFilePath();
    bool tooLarge = false;
    std::string error;
    auto text = ReadLimited(path, MAX_INTENT_BYTES, tooLarge, error);
    // Taken means gone: whatever was there (even a damaged file) is not offered to the next start.
    if (text || tooLarge || !error.empty()) ::unlink(path.c_str());
    if (tooLarge) {
        Log::Warning(std::string(kLogPrefix) + path + " is longer than " + std::to_string(MAX_INTENT_BYTES) +
                     " bytes; the launch intent is ignored");
        return std::nullopt;
    }
    if (!error.empty()) {
        Log::Warning(std::string(kLogPrefix) + error + "; the launch intent is ignored");
        return std::nullopt;
    }
    return text;
}

void NotificationService::SetLaunchIntentArgument(std::optional<std::string> json) { m_IntentArgument = std::move(json); }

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
    auto& outScheduled = doc["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : scheduled) {
        nlohmann::ordered_json j;
        j["title"] = n.Title;
        j["body"] = n.Body;
        j["channel"] = n.ChannelId;
        std::string time = n.DeliveryTime ? FormatUtc(*n.DeliveryTime) : std::string();
        if (time.empty()) j["deliveryTime"] = nullptr;
        else j["deliveryTime"] = time;
        outScheduled.push_back(std::move(j));
    }
    // Texts come from translations and may hold any bytes; replacing bad UTF-8 keeps the write from throwing.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool NotificationService::Write() {
    const std::string path = FilePath();
    std::string error;
    if (WriteAtomically(path, Serialize(m_Channels, m_Scheduled), error)) {
        m_LastWriteError.clear();
        return true;
    }
    // A full disk fails every write; one line per kind of failure is enough.
    if (error != m_LastWriteError) {
        m_LastWriteError = error;
        Log::Warning(std::string(kLogPrefix) + "Could not write " + path + ": " + error +
                     "; the file on disk is unchanged");
    }
    return false;
}

void NotificationService::ReadBack() {
    m_Scheduled.clear();
    const std::string path = FilePath();
    bool tooLarge = false;
    std::string error;
    auto text = ReadLimited(path, MAX_FILE_BYTES, tooLarge, error);
    if (!text && !tooLarge && error.empty()) return;  // nothing left by an earlier run
    auto damaged = [&](const std::string& why) {
        Log::Warning(std::string(kLogPrefix) + path + " " + why + "; what it held is dropped");
        m_Scheduled.clear();
    };
    if (tooLarge) return damaged("is too large");
    if (!error.empty()) return damaged("could not be read (" + error + ")");
    auto parsed = ParseJsonText(*text, ContentLimits{MAX_FILE_BYTES, 8}, error);
    if (!parsed) return damaged(error);
    if (!parsed->is_object() || !parsed->contains("notifications") || !(*parsed)["notifications"].is_array())
        return damaged("has no list of notifications");
    for (const auto& j : (*parsed)["notifications"]) {
        if (!j.is_object()) return damaged("holds an entry that is not an object");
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
            if (!t->is_string() || !(n.DeliveryTime = ParseUtc(t->get<std::string>())))
                return damaged("holds an entry with an unreadable delivery time");
        }
        m_Scheduled.push_back(std::move(n));
    }
}

void NotificationService::Reset() {
    m_Initialized = false;
    m_IntentTaken = false;
    m_IntentArgument.reset();
    m_Channels.clear();
    m_Scheduled.clear();
    m_LastWriteError.clear();
}

}  // namespace engine
