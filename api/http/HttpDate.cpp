/*
 * Turns Unix seconds into the fixed-width date text of HTTP headers and back. Both directions work
 * in UTC and share one table of month names, so the names that are written are the ones that can
 * be read.
 */
#include "api/http/HttpDate.h"

#include <ctime>

#include <array>
#include <cstdio>
#include <cstring>

namespace kampus::api {
namespace {

constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string httpDate(std::int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    // gmtime_r fills the local tm, whereas gmtime would share one static buffer between threads.
    gmtime_r(&t, &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[std::size_t(tm.tm_wday)], tm.tm_mday,
                  kMonths[std::size_t(tm.tm_mon)], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}

std::optional<std::int64_t> parseHttpDate(std::string_view text) {
    // Written by hand rather than with strptime, whose month names follow the process locale.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
    const std::string s(text);
    char month[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n is not counted in the result, hence 6. It stores how far the match got: 29 characters
    // less the 5 of "Sun, " leave 24. %3c writes no terminator, so the zeroed month[4] supplies
    // it.
    if (std::sscanf(s.c_str() + 5, "%2d %3c %4d %2d:%2d:%2d GMT%n", &day, month, &year, &hour, &minute, &second,
                    &used) != 6 ||
        used != 24) {
        return std::nullopt;
    }
    int monthIndex = -1;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (std::strcmp(month, kMonths[i]) == 0) monthIndex = int(i);
    }
    if (monthIndex < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = monthIndex;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC; mktime would apply the local time zone.
    return std::int64_t(timegm(&tm));
}

}  // namespace kampus::api
