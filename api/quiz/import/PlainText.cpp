#include "api/quiz/import/PlainText.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace kampus::api {
namespace {

constexpr std::size_t kLongestReference = 10;  // "#x10FFFF" and the names we know fit

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The character a reference ("amp", "#233", "#xE9") stands for; false for one we do not know.
bool decodeReference(std::string_view name, std::string& out) {
    struct Named {
        std::string_view name;
        std::uint32_t cp;
    };
    static constexpr Named kNamed[] = {{"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},
                                       {"apos", '\''},   {"nbsp", ' '},    {"ndash", 0x2013}, {"mdash", 0x2014},
                                       {"hellip", 0x2026}, {"laquo", 0xAB}, {"raquo", 0xBB},  {"times", 0xD7},
                                       {"divide", 0xF7}, {"deg", 0xB0},    {"plusmn", 0xB1}, {"copy", 0xA9}};
    if (name.size() > 1 && name.front() == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
        appendUtf8(out, cp);
        return true;
    }
    for (const auto& n : kNamed) {
        if (n.name == name) {
            appendUtf8(out, n.cp);
            return true;
        }
    }
    return false;
}

// Tags whose end (or, for a lone one, whose presence) breaks the line.
bool breaksLine(std::string_view tag) {
    std::string name;
    for (char c : tag) {
        if (c == '/' && name.empty()) continue;
        if (!std::isalnum(static_cast<unsigned char>(c))) break;
        name += char(std::tolower(static_cast<unsigned char>(c)));
    }
    static constexpr std::string_view kBreaking[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    for (auto b : kBreaking) {
        if (name == b) return true;
    }
    return false;
}

bool startsTag(std::string_view html, std::size_t i) {
    if (i + 1 >= html.size()) return false;
    const unsigned char next = static_cast<unsigned char>(html[i + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

// True when nothing but spaces follows the last line break (or there is no text yet).
bool endsLine(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos || text[last] == '\n';
}

}  // namespace

std::string tidyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto end = text.find('\n', from);
        lines.push_back(trim(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from)));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    std::string out;
    bool blankPending = false;
    for (const auto line : lines) {
        if (line.empty()) {
            blankPending = !out.empty();
            continue;
        }
        if (!out.empty()) out += blankPending ? "\n\n" : "\n";
        blankPending = false;
        out.append(line);
    }
    return out;
}

std::string htmlToPlainText(std::string_view html) {
    std::string text;
    std::size_t close = html.find('>');  // the next '>' at or after i, searched again once passed
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (close != std::string_view::npos && close < i) close = html.find('>', i);
        if (c == '<' && startsTag(html, i) && close != std::string_view::npos) {
            // "</p><p>" is one line break, not two.
            if (breaksLine(html.substr(i + 1, close - i - 1)) && !endsLine(text)) text += '\n';
            i = close;
        } else if (c == '&') {
            // References are short; looking no further keeps a text full of '&' linear.
            const auto semi = html.substr(i, kLongestReference + 2).find(';');
            if (semi != std::string_view::npos && decodeReference(html.substr(i + 1, semi - 1), text)) {
                i += semi;
            } else {
                text += c;
            }
        } else if (c == '\n' || c == '\r' || c == '\t') {
            text += ' ';  // in HTML a line break in the source is a space
        } else {
            text += c;
        }
    }
    // Runs of spaces inside a line are one space in HTML.
    std::string collapsed;
    for (char c : text) {
        if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
        collapsed += c;
    }
    return tidyLines(collapsed);
}

}  // namespace kampus::api
