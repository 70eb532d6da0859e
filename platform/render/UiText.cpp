/*
 * Draws text in two passes: layout turns lines of spans into rows of measured runs, then drawText
 * aligns the rows and draws them from the top of the box down. Both passes pick the font by the
 * same size and weight, so the measured widths match what is drawn. The box's height is not
 * consulted, so long text runs on below it.
 */
#include "platform/render/UiText.h"

#include <cfloat>

#include "platform/render/UiContext.h"
#include "platform/ui/RichText.h"

namespace kampus::render {
namespace {

// A piece of text in one colour and weight; its width is also how far drawText moves right for the
// next run.
struct Run {
    std::string text;
    ImU32 color;
    bool bold;
    float width;
};

struct Row {
    std::vector<Run> runs;
    float width = 0;
};

float measure(const UiFonts& fonts, float px, bool bold, const std::string& s) {
    // FLT_MAX and 0 turn off ImGui's own width limit and wrapping, so this is the width of the
    // unwrapped string.
    return fonts.pick(px, bold)->CalcTextSizeA(px, FLT_MAX, 0, s.c_str(), s.c_str() + s.size()).x;
}

// Words keep their trailing spaces, so rows join back into the original text.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find(' ', start);
        // A word ends where the next one begins: "go  on" gives "go  " and "on". Leading spaces
        // become a word of their own.
        end = end == std::string::npos ? s.size() : s.find_first_not_of(' ', end);
        if (end == std::string::npos) end = s.size();
        out.push_back(s.substr(start, end - start));
        start = end;
    }
    return out;
}

// Splits a word too long for any row at UTF-8 character boundaries.
std::vector<std::string> breakWord(const UiFonts& fonts, float px, bool bold, const std::string& word, float maxWidth) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        // UTF-8 continuation bytes have the form 10xxxxxx and stay with the byte that leads them.
        std::size_t len = 1;
        while (i + len < word.size() && (static_cast<unsigned char>(word[i + len]) & 0xC0) == 0x80) ++len;
        const std::string ch = word.substr(i, len);
        // An empty piece takes its character whatever the width, so a character wider than the row
        // still gets a place and no empty piece is stored.
        if (!piece.empty() && measure(fonts, px, bold, piece + ch) > maxWidth) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += ch;
        i += len;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::vector<Row> layout(const UiFonts& fonts, const std::vector<ui::TextLine>& lines, const TextStyle& style, float maxWidth) {
    std::vector<Row> rows;
    const ImU32 baseColor = toImColor(style.color);
    for (const ui::TextLine& line : lines) {
        // Every line opens a row, even one without spans, so blank lines keep their height.
        rows.emplace_back();
        for (const ui::TextSpan& span : line) {
            const ImU32 color = span.color ? toImColor(*span.color) : baseColor;
            for (const std::string& word : words(span.text)) {
                const float w = measure(fonts, style.pixels, span.bold, word);
                // An empty row accepts any word; otherwise a word that is too wide would leave a
                // blank row above it. The width includes the word's trailing spaces.
                const bool fits = !style.wrap || rows.back().width + w <= maxWidth || rows.back().runs.empty();
                if (!fits) rows.emplace_back();
                if (style.wrap && w > maxWidth) {
                    for (const std::string& piece : breakWord(fonts, style.pixels, span.bold, word, maxWidth)) {
                        const float pw = measure(fonts, style.pixels, span.bold, piece);
                        // The last piece leaves its row open, so the next word can follow it
                        // there.
                        if (!rows.back().runs.empty() && rows.back().width + pw > maxWidth) rows.emplace_back();
                        rows.back().runs.push_back({piece, color, span.bold, pw});
                        rows.back().width += pw;
                    }
                    continue;
                }
                rows.back().runs.push_back({word, color, span.bold, w});
                rows.back().width += w;
            }
        }
    }
    return rows;
}

}  // namespace

void drawText(ImDrawList& list, const UiFonts& fonts, const std::string& text, const TextStyle& style, const ScreenBox& box) {
    if (text.empty() || style.pixels <= 0.5f) return;
    std::vector<ui::TextLine> lines;
    if (style.rich) lines = ui::parseRichText(text);
    else {
        // Plain text still breaks at newlines.
        std::size_t start = 0;
        // With <=, a final newline still yields an empty last line: "a\n" gives "a" and "".
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ui::TextSpan span;
            span.text = text.substr(start, end - start);
            lines.push_back({span});
            start = end + 1;
        }
    }
    const float lineHeight = style.pixels * 1.2f;
    float y = box.y;
    for (const Row& row : layout(fonts, lines, style, box.w)) {
        float x = box.x;
        // An unwrapped row wider than the box spills evenly: 140 in a box of 100 starts 20 to its
        // left.
        if (style.align == ui::TextAlign::Center) x += (box.w - row.width) / 2;
        else if (style.align == ui::TextAlign::Right) x += box.w - row.width;
        for (const Run& run : row.runs) {
            ImFont* font = fonts.pick(style.pixels, run.bold);
            const char* b = run.text.c_str();
            list.AddText(font, style.pixels, ImVec2(x, y), run.color, b, b + run.text.size());
            // The second copy adds nothing to x, so faked bold keeps the measured layout.
            if (run.bold && !fonts.hasBold) list.AddText(font, style.pixels, ImVec2(x + 1, y), run.color, b, b + run.text.size());
            x += run.width;
        }
        y += lineHeight;
    }
}

}  // namespace kampus::render
