// A calendar date and time of day with a kind, as C#'s DateTime: Utc, Local, or
// Unspecified (which conversions take as local time). No time-zone arithmetic happens
// until a conversion asks for it.
#pragma once

#include <cstdint>
#include <string>

namespace KozuGames::Utils {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Days since 1970-01-01 of the date part (negative before it).
    int64_t DaysSinceEpoch() const;
    static DateTime FromUnixSecondsUtc(int64_t seconds);
    static DateTime FromUnixSecondsLocal(int64_t seconds);
    // Seconds since 1970-01-01 00:00 UTC; a Local or Unspecified value goes through the
    // local time zone.
    int64_t ToUnixSeconds() const;
    // "2024-03-01 08:05:09"
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace KozuGames::Utils
