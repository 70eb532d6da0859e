/*
 * Checks by scheme and by bytes whether text may be opened as a web address, and makes text
 * printable for logs.
 */
#include "platform/media/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace kampus {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebAddress(const std::string& address) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(address, "https://")) schemeLength = 8;
    else if (startsWithNoCase(address, "http://")) schemeLength = 7;
    else return false;
    if (address.size() == schemeLength) return false;
    // The unsigned cast lets UTF-8 bytes from 0x80 up pass instead of comparing as negative.
    return std::none_of(address.begin(), address.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f; });
}

std::string printableAddress(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    return out;
}

}  // namespace kampus
