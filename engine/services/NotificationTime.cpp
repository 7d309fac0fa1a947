/*
 * Supplies the current time in whole seconds, which can be pinned to a chosen moment, and turns
 * such times into a fixed 20-character UTC text and back.
 */
#include "engine/services/NotificationTime.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::optional<UtcTime> NotificationClock::s_Pinned;

UtcTime NotificationClock::Now() {
    // The pinned value comes back unchanged on each call until Pin is called again.
    if (s_Pinned) return *s_Pinned;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void NotificationClock::Pin(std::optional<UtcTime> time) { s_Pinned = time; }

std::string FormatUtc(UtcTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day stays positive before 1970 too: one second
    // before the epoch becomes 1969-12-31 and 23:59:59.
    const auto days = floor<std::chrono::days>(time);
    const year_month_day date{days};
    // Four-digit years keep the text at the 20 characters ParseUtc demands.
    if (!date.ok() || date.year() < year{1} || date.year() > year{9999}) return {};
    const hh_mm_ss clock{time - days};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

std::optional<UtcTime> ParseUtc(std::string_view text) {
    using namespace std::chrono;
    // Exactly "YYYY-MM-DDTHH:MM:SSZ": anything looser is not ours.
    if (text.size() != 20) return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d) ||
        text[10] != 'T' || !digits(11, 2, h) || text[13] != ':' || !digits(14, 2, mi) || text[16] != ':' ||
        !digits(17, 2, s) || text[19] != 'Z')
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The digit checks prove only the characters: 2026-02-30 gets this far and is refused by ok(),
    // and a leap second written as 60 is refused too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace engine
