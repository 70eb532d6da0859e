// A build's version number: two to four non-negative integers joined by dots (major, minor, build,
// revision). Compared rank by rank from the left; a missing rank sorts below any present one, so
// 1.3 comes before 1.3.0.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kampus {

class Version {
public:
    // Nullopt for anything but 2-4 dot-separated runs of decimal digits, each fitting an int
    // (no sign, blank, empty rank or trailing dot).
    static std::optional<Version> Parse(std::string_view text);

    const std::vector<int>& ranks() const { return ranks_; }
    std::string ToString() const;

    // Lexicographic order over the ranks is exactly "missing ranks below present". Spelled out rather
    // than defaulted with <=>: the browser build's older C++ library has no <=> for vectors.
    friend bool operator==(const Version& a, const Version& b) { return a.ranks_ == b.ranks_; }
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }
    friend bool operator<(const Version& a, const Version& b) {
        return std::lexicographical_compare(a.ranks_.begin(), a.ranks_.end(), b.ranks_.begin(), b.ranks_.end());
    }
    friend bool operator>(const Version& a, const Version& b) { return b < a; }
    friend bool operator<=(const Version& a, const Version& b) { return !(b < a); }
    friend bool operator>=(const Version& a, const Version& b) { return !(a < b); }

private:
    explicit Version(std::vector<int> ranks) : ranks_(std::move(ranks)) {}
    std::vector<int> ranks_;
};

}  // namespace kampus
