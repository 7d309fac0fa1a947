#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine log: plain lines on stderr, "[info] ...", "[warning] ...", "[error] ...".
/// A `Log::Capture` in scope collects the lines (tests read them) and, by default, keeps them off stderr.
class Log {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Lowest level written to stderr (captures see everything). Info by default.
    static void SetMinimumLevel(LogLevel level);
    /// Back to how a fresh process starts: Info and above on stderr. A capture in scope stays in place (it
    /// ends with its scope).
    static void Reset();

    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& Entries() const { return m_Entries; }
        /// How many lines at `level` contain `text`.
        int Count(LogLevel level, std::string_view text) const;
        bool Contains(std::string_view text) const;
        void Clear() { m_Entries.clear(); }

    private:
        friend class Log;
        std::vector<Entry> m_Entries;
        bool m_Echo;
        Capture* m_Previous;
    };

private:
    static Capture* s_Capture;
    static LogLevel s_MinLevel;
};

}  // namespace engine
