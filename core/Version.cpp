/*
 * Converts version numbers between text and ranks. Parse is the strict way in, so a Version it
 * returns holds two to four ranks.
 */
#include "core/Version.h"

#include <charconv>

namespace kampus {

std::optional<Version> Version::Parse(std::string_view text) {
    std::vector<int> ranks;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // For "1.20.3" the dots at 1 and 4 give "1", "20" and "3". A trailing dot, as in "1.",
        // leaves an empty last rank, which is refused.
        const std::string_view rank = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        if (rank.empty()) return std::nullopt;
        for (char c : rank)
            if (c < '0' || c > '9') return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(rank.data(), rank.data() + rank.size(), value);
        // The digits were checked above, so this catches a number too large for int.
        if (error != std::errc() || end != rank.data() + rank.size()) return std::nullopt;
        ranks.push_back(value);
        if (ranks.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (ranks.size() < 2) return std::nullopt;
    return Version(std::move(ranks));
}

// Leading zeros are not kept: "1.02" parses to 1 and 2 and prints as "1.2".
std::string Version::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        if (i) text += '.';
        text += std::to_string(ranks_[i]);
    }
    return text;
}

}  // namespace kampus
