/*
 * Turns tagged text into lines of styled spans in one left-to-right pass and builds the other text
 * forms on that result. parseRichText gathers characters into a run and closes it as a span at a
 * style change or line break; plainText joins the spans again, and shownText uses it for rich
 * widgets. escapeRichText relies on the parser's exact, case-sensitive search for the closing
 * noparse tag, so the two must change together.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace kampus::ui {
namespace {

// The casts matter: tolower is undefined for negative char values, which the bytes of non-ASCII
// UTF-8 text can be.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

constexpr std::string_view kNoParseEnd = "</noparse>";

}  // namespace

std::string escapeRichText(std::string_view text) {
    // Inside the wrapper only the exact closing tag ends it: split each one into a literal "<"
    // before the close and a plain "/noparse>" after it, which has no tag left to interpret.
    std::string out = "<noparse>";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = text.find(kNoParseEnd, i);
        if (at == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, at - i);
        // Typed "a", a closing tag and "b" parse back as literal "a<", plain "/noparse>" and
        // literal "b", which together read as typed.
        out += "<</noparse>/noparse><noparse>";
        i = at + kNoParseEnd.size();
    }
    out += kNoParseEnd;
    return out;
}

std::string shownText(const Text& widget) { return widget.richText ? plainText(widget.text) : widget.text; }

std::optional<Color> parseColor(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    static const std::map<std::string, std::uint32_t> named{
        {"red", 0xff0000},   {"green", 0x008000}, {"blue", 0x0000ff},  {"white", 0xffffff},
        {"black", 0x000000}, {"yellow", 0xffff00}, {"orange", 0xffa500}, {"grey", 0x808080},
        {"gray", 0x808080},  {"cyan", 0x00ffff},  {"magenta", 0xff00ff}, {"lime", 0x00ff00}};
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        // Exactly six or eight digits pass, so value below cannot overflow its 32 bits.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : hex) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 16 + std::uint32_t(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        if (hex.size() == 6) return Color::rgb(value);
        // With eight digits the low byte is the alpha: #ff000080 gives red at 128 / 255, about
        // 0.5.
        return Color::rgb(value >> 8, float(value & 0xff) / 255.f);
    }
    for (auto& [name, hex] : named)
        if (iequals(v, name)) return Color::rgb(hex);
    return std::nullopt;
}

std::vector<TextLine> parseRichText(std::string_view text) {
    // Starts with one line, so lines.back() is valid from the start and empty input gives one
    // empty line.
    std::vector<TextLine> lines(1);
    std::vector<Color> colors;
    // A depth rather than a flag: after two opening tags and one closing tag the text is still
    // bold.
    int bold = 0;
    std::string run;
    // Must run before bold, colors or lines change: the span takes the style in force at the call,
    // so a late flush would give earlier text the new style.
    auto flush = [&] {
        if (run.empty()) return;
        TextSpan s{run, bold > 0, colors.empty() ? std::nullopt : std::optional<Color>(colors.back())};
        run.clear();
        lines.back().push_back(std::move(s));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (iequals(tag, "br") || iequals(tag, "br/") || iequals(tag, "br /")) {
                    flush();
                    lines.emplace_back();
                } else if (iequals(tag, "b")) {
                    flush();
                    ++bold;
                } else if (iequals(tag, "/b")) {
                    flush();
                    if (bold > 0) --bold;
                } else if (tag.size() > 6 && iequals(tag.substr(0, 6), "color=")) {
                    if (auto col = parseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*col);
                    } else {
                        known = false;
                    }
                } else if (iequals(tag, "/color")) {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (iequals(tag, "noparse")) {
                    // Literal up to the exact closing tag (or the end); only line breaks still count.
                    const std::size_t end = std::min(text.find(kNoParseEnd, close + 1), text.size());
                    for (char literal : text.substr(close + 1, end - close - 1)) {
                        if (literal != '\n') {
                            run += literal;
                            continue;
                        }
                        flush();
                        lines.emplace_back();
                    }
                    i = std::min(end + kNoParseEnd.size(), text.size());
                    continue;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unknown tag is taken as text and scanning resumes right after it, so
        // a real tag that starts before the same '>' is still found.
        run += c;
        ++i;
    }
    flush();
    return lines;
}

std::string plainText(std::string_view text) {
    std::string out;
    bool first = true;
    for (const auto& line : parseRichText(text)) {
        // Separators go between lines only: three lines give two newlines, and an empty line still
        // counts.
        if (!first) out += '\n';
        first = false;
        for (const auto& s : line) out += s.text;
    }
    return out;
}

}  // namespace kampus::ui
