/*
 * Sends each log line to the capture currently in scope, if there is one, and to stderr when that
 * capture's echo flag and the minimum level allow it. Captures nest through one static pointer,
 * each remembering the one before it, so they must end in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

Log::Capture* Log::s_Capture = nullptr;
LogLevel Log::s_MinLevel = LogLevel::Info;

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    bool echo = true;
    if (s_Capture) {
        s_Capture->m_Entries.push_back({level, std::string(message)});
        echo = s_Capture->m_Echo;
    }
    if (echo && level >= s_MinLevel) {
        // The explicit length is needed because a string_view need not end in a null byte.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetMinimumLevel(LogLevel level) { s_MinLevel = level; }

void Log::Reset() { s_MinLevel = LogLevel::Info; }

Log::Capture::Capture(bool echo) : m_Echo(echo), m_Previous(s_Capture) { s_Capture = this; }

Log::Capture::~Capture() { s_Capture = m_Previous; }

int Log::Capture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    // An empty `text` is found in every message, so it counts all entries at `level`.
    for (const auto& e : m_Entries)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

bool Log::Capture::Contains(std::string_view text) const {
    for (const auto& e : m_Entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
