/*
 * Turns two server times into a remaining duration and its label without asking the device clock.
 * ParseServerTime checks the text's shape first, then digits and ranges, and counts seconds
 * through a day number. TimeLeft subtracts two such counts, so a time zone both texts share
 * cancels out.
 */
#include "quiz/Countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kampus::quiz {
namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, which puts the leap day last; January and February
    // count with the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The shift makes 1970-01-01 day 0: year 1969 lies in era 4 with doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

bool digits(const std::string& s, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<std::int64_t> ParseServerTime(const std::string& text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return std::nullopt;
    // Second 60 is let through for a leap second and counts as the first second of the next
    // minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s;
}

std::optional<double> TimeLeft(const std::string& attempttime, std::int32_t durationMinutes,
                               const std::string& datetimenow) {
    const auto start = ParseServerTime(attempttime);
    const auto now = ParseServerTime(datetimenow);
    if (!start || !now) return std::nullopt;
    // Negative once the time is up: start 10:00:00, 30 minutes and now 10:31:00 give -60.
    return double(*start + std::int64_t(durationMinutes) * 60 - *now);
}

std::string CountdownText(double secondsLeft) {
    // A negative rest shows as 00:00, and 59.9 shows as 00:59.
    const auto total = std::int64_t(std::floor(std::max(0.0, secondsLeft)));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
    return std::string("Waktu tersisa: ") + buffer;
}

}  // namespace kampus::quiz
