#include "engine/services/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// The linear search keeps keys unique and in first-set order: setting a, b and then a again leaves
// a before b.
void AnalyticsData::Set(const std::string& key, AnalyticsValue value) {
    for (auto& entry : m_Entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_Entries.emplace_back(key, value);
}

// The pointer leads into the vector, so adding a new key or calling Clear can invalidate it.
const AnalyticsValue* AnalyticsData::Find(const std::string& key) const {
    for (const auto& entry : m_Entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

std::string AnalyticsService::LogPath() const {
    return m_LogPath.empty() ? DataDirectory::Path() + "/" + LOG_FILE_NAME : m_LogPath;
}

std::string AnalyticsService::FormatLine(const std::string& isoTime, const std::string& name,
                                         const AnalyticsData& data) {
    // Starting from an object makes an event without values write {} and not null. The ordered
    // type keeps insertion order, where the plain json type would sort the keys.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A named entry rather than a structured binding: lambdas may not capture bindings before C++20's fix,
    // which clang 14 does not have.
    for (const auto& entry : data) {
        nlohmann::ordered_json& slot = values[entry.first];
        // Assigns the value in its own type, so a bool is written as true or false and not as a
        // number.
        std::visit([&slot](auto v) { slot = v; }, entry.second);
    }
    nlohmann::ordered_json line;
    line["time"] = isoTime;
    line["name"] = name;
    line["data"] = std::move(values);
    // dump() without an indent escapes line breaks inside strings, so the only real one is the
    // final "\n".
    return line.dump() + "\n";
}

namespace {

std::string NowIso() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    // The remainder is the part below a second: 1714564800123 gives 123, printed as ".123Z". The
    // padding below turns 7 into ".007Z".
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

}  // namespace

namespace {

int OpenLog(const std::string& path, std::string& error) {
    // Never through a link, never waiting on a FIFO that has no reader.
    // Read and write: the last byte is looked at before a line is added.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                          0644);
    if (fd < 0) {
        error = "cannot open " + Printable(path) + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Printable(path) + " is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

/// Appends one whole line (see the class comment); runs on the writer's thread.
FileWriteResult AppendLine(const std::string& path, const std::string& line) {
    FileWriteResult result;
    int fd = OpenLog(path, result.error);
    if (fd < 0) {
        result.failedStep = "open";
        return result;
    }
    struct stat st {};
    ::fstat(fd, &st);
    std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size > 0 && size + line.size() > AnalyticsService::MAX_LOG_BYTES) {
        ::close(fd);
        // The full log becomes the one older file kept; should that fail, the log simply grows on.
        std::string ignored;
        FileSystem::Default().Rename(path, path + ".1", ignored);
        fd = OpenLog(path, result.error);
        if (fd < 0) {
            result.failedStep = "open";
            return result;
        }
        ::fstat(fd, &st);
        size = static_cast<std::size_t>(st.st_size);
    }
    std::string bytes = line;
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n') bytes.insert(0, "\n");
    // One write() on an O_APPEND descriptor puts the whole line at the end; one that is cut short is taken
    // back, so the next line never lands glued onto half of this one.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n != static_cast<ssize_t>(bytes.size())) {
        result.error = "cannot write " + Printable(path) + ": " + (n < 0 ? std::strerror(errno) : "short write");
        result.failedStep = "write";
        if (n > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
            result.error += " (and the part written could not be taken back)";
        ::close(fd);
        return result;
    }
    ::close(fd);
    result.written = true;
    result.previousUnchanged = false;
    return result;
}

}  // namespace

bool AnalyticsService::CustomEvent(const std::string& name, const AnalyticsData& data) {
    if (m_LogPath.empty() && !DataDirectory::Usable()) return false;  // said once; play goes on
    const std::string path = LogPath();
    std::string line = FormatLine(NowIso(), name, data);
    // A page's developer reads the events in the browser's console, as well as in the stored log.
    if constexpr (BrowserPage::IsBrowser()) Log::Info("[Analytics] " + line.substr(0, line.size() - 1));
    std::shared_ptr<std::string> lastError = m_LastError;
    FileWriter::Main().Submit(
        "", [path, line = std::move(line)] { return AppendLine(path, line); },
        [lastError](const FileWriteResult& result) {
            if (result.written) {
                lastError->clear();
                return;
            }
            // A full disk fails every event; one line per kind of failure is enough.
            const std::string kind = FailureKind(result);
            if (kind == *lastError) return;
            *lastError = kind;
            Log::Error("[Analytics] " + result.error);
        });
    return true;
}

AnalyticsService::LogContents AnalyticsService::ReadLog(const std::string& path) {
    LogContents contents;
    std::string bytes, error;
    if (FileSystem::Default().Read(path, MAX_LOG_BYTES, bytes, error) != ReadStatus::Ok) return contents;
    std::size_t number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\n', start);
        ++number;
        const bool whole = end != std::string::npos;
        const std::string_view line(bytes.data() + start, (whole ? end : bytes.size()) - start);
        start = whole ? end + 1 : bytes.size();
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (whole && parsed.is_object()) {
            contents.lines.emplace_back(line);
        } else if (!line.empty()) {
            ++contents.skipped;
            Log::Warning("[Analytics] " + Printable(path) + ":" + std::to_string(number) + " is " +
                         (whole ? "not an event" : "torn (cut off before its end)") + "; it is skipped");
        }
    }
    return contents;
}

// The callback runs before this returns, and at most one of the two is called.
void AnalyticsService::RequestDataPrivacyUrl(const UrlCallback& onSuccess, const FailureCallback& onFailure) const {
    if (!m_DataPrivacyUrl.empty()) {
        if (onSuccess) onSuccess(m_DataPrivacyUrl);
    } else if (onFailure) {
        onFailure("no data privacy page address is configured");
    }
}

void AnalyticsService::Reset() {
    m_Initialized = false;
    m_DataPrivacyUrl.clear();
    m_LogPath.clear();
    m_LastError = std::make_shared<std::string>();
}

}  // namespace engine
