/*
 * Rasterises sign text on the CPU into an RGBA picture, without touching GL. The text is split
 * into lines of code points, measured in font units, and given one common scale that fits the
 * widest line. Each glyph is then drawn into a float coverage buffer shared by the whole picture,
 * and the last step turns coverage into a blend from board to ink. The font is a static loaded on
 * the first call and kept for the life of the program.
 */
#include "platform/render/SignText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/Log.h"

// The library's own implementation, private to this file (ImGui keeps its copy private too).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace kampus::render {
namespace {

constexpr const char* kSignFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct SignFont {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

const SignFont& signFont() {
    // Loaded in place once: the font info points into the bytes.
    static SignFont font;
    // The initialiser of a static runs once, so a missing font is also remembered: it is warned
    // about once and not looked for again.
    static const bool loaded = [] {
        std::ifstream in(kSignFont, std::ios::binary);
        font.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font.ok = !font.bytes.empty() &&
                  stbtt_InitFont(&font.info, font.bytes.data(), stbtt_GetFontOffsetForIndex(font.bytes.data(), 0)) != 0;
        if (!font.ok) Log::Warn(std::string("no font for signs at ") + kSignFont + "; signs are drawn blank");
        return true;
    }();
    (void)loaded;
    return font;
}

// The code points of UTF-8 text (malformed bytes are skipped).
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. Stray
        // continuation bytes and sequences cut off by the end of the text give no code point, and
        // reading resumes one byte further on.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + std::size_t(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte, and each following byte adds six bits. For
        // 0xC3 0xA9 that is 0xC3 & 0x1f = 3, then 3 * 64 + 0x29 = 233, the letter é.
        int cp = length == 1 ? c : c & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += std::size_t(length);
    }
    return out;
}

// Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, and 1 stays 255.
std::uint8_t channel(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Each glyph's advance to the next, kerning included, in font units.
std::vector<float> advances(const stbtt_fontinfo& font, const std::vector<int>& glyphs) {
    std::vector<float> out;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, glyphs[i], &advance, &bearing);
        // Kerning belongs to a pair, so the last glyph of a line has none.
        if (i + 1 < glyphs.size()) advance += stbtt_GetCodepointKernAdvance(&font, glyphs[i], glyphs[i + 1]);
        out.push_back(float(advance));
    }
    return out;
}

// Draws one glyph's coverage into `coverage` (w x h) with its origin at (left, baseline).
void drawGlyph(const stbtt_fontinfo& font, int glyph, float scale, int left, int baseline, std::vector<float>& coverage,
               int w, int h) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the glyph's origin with y growing downwards, so y0 is negative for
    // parts above the baseline.
    stbtt_GetCodepointBitmapBox(&font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A space has an empty box: nothing is drawn, but its advance still moves the pen in
    // renderSignText.
    if (gw <= 0 || gh <= 0) return;
    std::vector<unsigned char> bitmap(std::size_t(gw) * std::size_t(gh));
    stbtt_MakeCodepointBitmap(&font, bitmap.data(), gw, gh, gw, scale, scale, glyph);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            const int px = left + x0 + gx, py = baseline + y0 + gy;
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            float& c = coverage[std::size_t(py) * std::size_t(w) + std::size_t(px)];
            // Boxes of neighbouring glyphs can overlap; taking the maximum keeps the empty corner
            // of one from erasing the ink of the other.
            c = std::max(c, float(bitmap[std::size_t(gy) * std::size_t(gw) + std::size_t(gx)]) / 255.f);
        }
}

}  // namespace

PixelImage renderSignText(const std::string& text, int width, int height, RGBA board, RGBA ink) {
    PixelImage image;
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    std::vector<float> coverage(std::size_t(image.width) * std::size_t(image.height), 0.f);

    const SignFont& font = signFont();
    // "<br>" breaks the text into lines, stacked in equal bands (a name over a student number).
    std::vector<std::vector<int>> lines;
    // At least one line is pushed, even for empty text, so the division by lines.size() below is
    // never by zero. A trailing "<br>" adds an empty line that takes up its own band.
    for (std::size_t from = 0;;) {
        const std::size_t brk = text.find("<br>", from);
        lines.push_back(codePoints(text.substr(from, brk == std::string::npos ? std::string::npos : brk - from)));
        if (brk == std::string::npos) break;
        from = brk + 4;
    }
    if (font.ok) {
        const float band = float(image.height) / float(lines.size());
        // One letter size for every line: 60 % of a band, smaller when the widest line would not fit.
        float scale = stbtt_ScaleForPixelHeight(&font.info, band * 0.6f);
        const float room = float(image.width) * 0.9f;
        std::vector<std::vector<float>> steps;
        std::vector<float> totals;
        for (const auto& glyphs : lines) {
            steps.push_back(advances(font.info, glyphs));
            float total = 0;
            for (float step : steps.back()) total += step;
            totals.push_back(total);
            // Totals are in font units, so they stay right when a later line lowers the scale.
            // With 180 pixels of room, 4000 units at 0.05 would need 200, so the scale drops to
            // 0.045. The test holds only for a positive total, which keeps the division sound.
            if (total * scale > room) scale = room / total;
        }
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
        const float textHeight = float(ascent - descent) * scale;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // The descent is negative, so ascent - descent is the full text height. With bands of
            // 50, a text height of 30 and a scaled ascent of 24, the second line's baseline is 50
            // + 10 + 24 = 84.
            const int baseline =
                int(std::lround(band * float(l) + (band - textHeight) / 2 + float(ascent) * scale));
            float x = (float(image.width) - totals[l] * scale) / 2;
            for (std::size_t i = 0; i < lines[l].size(); ++i) {
                drawGlyph(font.info, lines[l][i], scale, int(std::lround(x)), baseline, coverage, image.width,
                          image.height);
                // The pen stays fractional and is rounded only for each glyph, so rounding errors
                // do not add up along the line.
                x += steps[l][i] * scale;
            }
        }
    }
    image.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const float c = coverage[i];
        image.rgba[i * 4 + 0] = channel(board.r + (ink.r - board.r) * c);
        image.rgba[i * 4 + 1] = channel(board.g + (ink.g - board.g) * c);
        image.rgba[i * 4 + 2] = channel(board.b + (ink.b - board.b) * c);
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

}  // namespace kampus::render
