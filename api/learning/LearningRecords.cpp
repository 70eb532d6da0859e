/*
 * Arithmetic and checks on plain values, without access to the store. The publishing check
 * resolves a stored minimum itself, while the percentage expects one already resolved and does not
 * put in the default.
 */
#include "api/learning/LearningRecords.h"

#include <limits>

namespace kampus::api {

// Negative values count as not given too: -1 and 0 both become 3, while 1 stays 1.
std::int64_t effectiveMinimum(std::int64_t storedMinimum) {
    return storedMinimum <= 0 ? kDefaultMinimumModules : storedMinimum;
}

std::optional<std::string> belowMinimumProblem(std::int64_t storedMinimum, std::int64_t moduleCount) {
    const std::int64_t minimum = effectiveMinimum(storedMinimum);
    if (moduleCount >= minimum) return std::nullopt;
    return "Mapel ini baru memiliki " + std::to_string(moduleCount) + " modul, minimal " + std::to_string(minimum) +
           " modul sebelum dipublikasikan atau diduplikasi!";
}

std::int32_t progressPercent(std::int64_t completeModules, std::int64_t minimumModules) {
    if (minimumModules <= 0) return 0;
    // Integer division drops the fraction: 2 of 3 is 200 / 3 = 66.
    return std::int32_t(completeModules * 100 / minimumModules);
}

std::optional<std::int64_t> parseId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Checked at every digit, so the value never grows past 32 bits by more than one step.
        value = value * 10 + (c - '0');
        // 2147483647 passes and 2147483648 is refused. Leading zeros are accepted, so "007" is 7.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return value;
}

}  // namespace kampus::api
