/*
 * Converts between calendar fields and Unix seconds, with the C library handling local time and
 * std::chrono the day count for UTC. It works in whole seconds: millisecond becomes 0 on the way
 * in and is left out on the way back.
 */
#include "Frameworks/KozuGames/Utils/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace KozuGames::Utils {

namespace {

std::chrono::sys_days DateOf(const DateTime& value) {
    using namespace std::chrono;
    // The month must be 1 to 12. A day past the month's end rolls over, so April 31 counts as May
    // 1.
    return sys_days(year(value.year) / month(static_cast<unsigned>(value.month)) /
                    day(static_cast<unsigned>(value.day)));
}

DateTime FromTm(const std::tm& parts, DateTimeKind kind) {
    // std::tm counts years from 1900 and months from 0.
    return DateTime{parts.tm_year + 1900,
                    parts.tm_mon + 1,
                    parts.tm_mday,
                    parts.tm_hour,
                    parts.tm_min,
                    parts.tm_sec,
                    0,
                    kind};
}

}  // namespace

int64_t DateTime::DaysSinceEpoch() const {
    return DateOf(*this).time_since_epoch().count();
}

DateTime DateTime::FromUnixSecondsUtc(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return FromTm(parts, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSecondsLocal(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    return FromTm(parts, DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
    if (kind == DateTimeKind::Utc) {
        // For 1970-01-02 01:00:00 this is 86400 + 3600 = 90000.
        return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;  // let the zone rules decide
    // mktime reads the fields as local time and returns -1 on failure, which is also the value for
    // one second before the epoch.
    return static_cast<int64_t>(std::mktime(&parts));
}

std::string DateTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

}  // namespace KozuGames::Utils
