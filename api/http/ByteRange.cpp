/*
 * Turns a Range header and a file size into one of three verdicts: the whole file, one clipped
 * part, or unsatisfiable. Anything malformed falls back to the whole file; only well-formed ranges
 * are measured against the size.
 */
#include "api/http/ByteRange.h"

#include <charconv>
#include <limits>

namespace kampus::api {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Digits only (no sign, no spaces), within 64 bits.
std::optional<std::uint64_t> number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters and values beyond 64 bits are both refused, so "12x" is not read as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

RangeAsk parseRange(std::string_view header, std::uint64_t size) {
    RangeAsk whole;
    header = trim(header);
    constexpr std::string_view unit = "bytes=";
    // Guarantees that the loop below stays inside the header and that something follows the "=".
    if (header.size() <= unit.size()) return whole;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        if ((header[i] | 0x20) != unit[i]) return whole;  // the unit in any letter case
    }
    const auto ranges = trim(header.substr(unit.size()));
    if (ranges.find(',') != std::string_view::npos) return whole;
    const auto dash = ranges.find('-');
    if (dash == std::string_view::npos) return whole;
    const auto from = trim(ranges.substr(0, dash));
    const auto to = trim(ranges.substr(dash + 1));

    RangeAsk ask{RangeAsk::Kind::Part, {}};
    if (from.empty()) {
        // The last n bytes.
        const auto n = number(to);
        if (!n) return whole;
        if (*n == 0 || size == 0) return {RangeAsk::Kind::Unsatisfiable, {}};
        // For 1000 bytes "-200" gives 800-999; for 100 bytes it is clipped to 0-99, since size -
        // 200 would wrap.
        ask.range = {size - std::min(*n, size), size - 1};
        return ask;
    }
    const auto first = number(from);
    if (!first) return whole;
    // An open end such as "500-" starts as the largest number and is clipped to the file below.
    std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    if (!to.empty()) {
        const auto given = number(to);
        if (!given || *given < *first) return whole;
        last = *given;
    }
    // Must precede the clipping: this also catches size 0, where size - 1 would wrap. For 1000
    // bytes "1000-" is refused, while "900-2000" gives 900-999.
    if (*first >= size) return {RangeAsk::Kind::Unsatisfiable, {}};
    ask.range = {*first, std::min(last, size - 1)};
    return ask;
}

}  // namespace kampus::api
