// The quiz countdown: the time an attempt has left, from the server's own times only, and its text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kampus::quiz {

// Seconds since 1970-01-01 00:00:00 of a server time "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the
// space); nothing when the text is no such time.
std::optional<std::int64_t> ParseServerTime(const std::string& text);

// (attempttime + duration minutes) - datetimenow, in seconds; nothing when a time does not parse.
std::optional<double> TimeLeft(const std::string& attempttime, std::int32_t durationMinutes,
                               const std::string& datetimenow);

// "Waktu tersisa: " and whole minutes (at least two digits) ":" seconds: 65:03, 120:00.
std::string CountdownText(double secondsLeft);

}  // namespace kampus::quiz
