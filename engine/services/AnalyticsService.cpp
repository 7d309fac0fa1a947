#include "engine/services/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

void AnalyticsData::Set(const std::string& key, AnalyticsValue value) {
    for (auto& entry : m_Entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_Entries.emplace_back(key, value);
}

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
    return m_LogPath.empty() ? DataDirectory::Path() + "/analytics.jsonl" : m_LogPath;
}

std::string AnalyticsService::FormatLine(const std::string& isoTime, const std::string& name,
                                         const AnalyticsData& data) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A named entry rather than a structured binding: lambdas may not capture bindings before C++20's fix,
    // which clang 14 does not have.
    for (const auto& entry : data) {
        nlohmann::ordered_json& slot = values[entry.first];
        std::visit([&slot](auto v) { slot = v; }, entry.second);
    }
    nlohmann::ordered_json line;
    line["time"] = isoTime;
    line["name"] = name;
    line["data"] = std::move(values);
    return line.dump() + "\n";
}

namespace {

std::string NowIso() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

}  // namespace

bool AnalyticsService::CustomEvent(const std::string& name, const AnalyticsData& data) {
    const std::string path = LogPath();
    const std::string line = FormatLine(NowIso(), name, data);
    // One write() on an O_APPEND descriptor puts the whole line at the end, so a reader never sees half a
    // line interleaved with another.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::string error;
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
    } else {
        ssize_t n = ::write(fd, line.data(), line.size());
        if (n != static_cast<ssize_t>(line.size()))
            error = "cannot write " + path + ": " + (n < 0 ? std::strerror(errno) : "short write");
        ::close(fd);
    }
    if (error.empty()) {
        m_LastError.clear();
        BrowserPage::DataWritten();
        // A page's developer reads the events in the browser's console, as the service's own would show them.
        if constexpr (BrowserPage::IsBrowser()) Log::Info("[Analytics] " + line.substr(0, line.size() - 1));
        return true;
    }
    // A full disk fails every event; one line per kind of failure is enough.
    if (error != m_LastError) {
        m_LastError = error;
        Log::Error("[Analytics] " + error);
    }
    return false;
}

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
    m_LastError.clear();
}

}  // namespace engine
