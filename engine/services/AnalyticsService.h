#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One value of a custom analytics event: the service takes integers and booleans.
using AnalyticsValue = std::variant<int, bool>;

/// The named values of one event, in the order they were first set (the log keeps that order).
class AnalyticsData {
public:
    /// Sets `key`, replacing an earlier value under the same key in place.
    void Set(const std::string& key, AnalyticsValue value);
    const AnalyticsValue* Find(const std::string& key) const;
    void Clear() { m_Entries.clear(); }
    bool Empty() const { return m_Entries.empty(); }
    std::size_t Size() const { return m_Entries.size(); }

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    bool operator==(const AnalyticsData&) const = default;

private:
    std::vector<std::pair<std::string, AnalyticsValue>> m_Entries;
};

/// The local stand-in for the outside analytics service. Every custom event becomes one JSON line
/// `{"time":"2024-05-01T12:00:00.123Z","name":"level_win","data":{"CURRENT_SCORE":12}}` appended to
/// analytics.jsonl in the data directory by the background file writer. The data-privacy page address comes
/// from configuration and is handed over through a callback, as a real service would after asking its server.
///
/// The log holds whole lines only: a write cut short (a full disk) is cut back to where the line began, and
/// a line torn by an earlier crash is closed off before the next one, so that it stays a line of its own
/// that a reader skips. Past MAX_LOG_BYTES the log is rotated: the full one becomes "analytics.jsonl.1"
/// (replacing an older one) and a new one begins.
class AnalyticsService {
public:
    static constexpr const char* LOG_FILE_NAME = "analytics.jsonl";
    /// Bytes the log may grow to before it is rotated.
    static constexpr std::size_t MAX_LOG_BYTES = 1024 * 1024;

    /// What `ReadLog` found: the events, and how many lines it skipped because they were torn or damaged.
    struct LogContents {
        std::vector<std::string> lines;
        int skipped = 0;
    };

    using UrlCallback = std::function<void(const std::string& url)>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    /// The single service of the process.
    static AnalyticsService& Instance();

    void Initialize() { m_Initialized = true; }
    bool IsInitialized() const { return m_Initialized; }

    /// Hands the event's line to the writer. Events sent before Initialize() are written too, the way a real
    /// service queues them until it is started. False when it is dropped at once (the data directory cannot
    /// be used); a line that cannot be written is reported once per kind of failure when the writer says so.
    bool CustomEvent(const std::string& name, const AnalyticsData& data);

    /// Reads a log back: its whole lines that are JSON objects, in order (at most MAX_LOG_BYTES + 1 bytes are
    /// read; a log that is not a regular file reads as empty). Each line it skips is one warning.
    static LogContents ReadLog(const std::string& path);

    /// The address of the data-privacy page, from configuration. Empty means none is configured.
    void SetDataPrivacyUrl(std::string url) { m_DataPrivacyUrl = std::move(url); }

    /// Delivers the data-privacy address to `onSuccess`, or the reason to `onFailure` when none is
    /// configured. Either callback may be empty.
    void RequestDataPrivacyUrl(const UrlCallback& onSuccess, const FailureCallback& onFailure) const;

    /// Where the events go; by default analytics.jsonl in the data directory, looked up at each event so a
    /// change of data directory takes effect at once. An empty path restores the default.
    void SetLogPath(std::string path) { m_LogPath = std::move(path); }
    std::string LogPath() const;

    /// The line written for one event at `isoTime` (UTC, ISO 8601 with milliseconds).
    static std::string FormatLine(const std::string& isoTime, const std::string& name, const AnalyticsData& data);

    /// Back to a fresh, uninitialised service with no address and the default log path.
    void Reset();

private:
    bool m_Initialized = false;
    std::string m_DataPrivacyUrl;
    std::string m_LogPath;
    /// The kind of the last write failure reported; shared with the writes on their way.
    std::shared_ptr<std::string> m_LastError = std::make_shared<std::string>();
};

}  // namespace engine
