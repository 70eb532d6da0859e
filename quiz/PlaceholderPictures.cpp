/*
 * Paints two 64 by 64 RGBA pictures in memory and registers their bytes with the engine's texture
 * cache under the keys from the header. Each begins as a fully transparent canvas, is filled with
 * an opaque background and then gets its shape drawn over it.
 */
#include "quiz/PlaceholderPictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/TextureCache.h"

namespace kampus::quiz {
namespace {

constexpr int kSize = 64;

struct Canvas {
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kSize * kSize * 4, 0);
    // Points outside the canvas are dropped, so shapes may run over an edge. A point that is set
    // becomes opaque.
    void set(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
        std::uint8_t* p = &rgba[std::size_t(y * kSize + x) * 4];
        p[0] = std::uint8_t(rgb >> 16), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb), p[3] = 255;
    }
    void fill(std::uint32_t rgb) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) set(x, y, rgb);
    }
    void disc(float cx, float cy, float r, std::uint32_t rgb) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) <= r) set(x, y, rgb);
    }
};

// Three dots on slate: something is on its way.
Canvas Loading() {
    Canvas c;
    c.fill(0x3a4558);
    // The centres fall at x 18, 32 and 46, symmetric about the middle.
    for (int i = 0; i < 3; ++i) c.disc(18.f + float(i) * 14.f, 32.f, 4.5f, 0xd7deea);
    return c;
}

// A broken frame with a cross: the picture could not be shown (the retry may bring it).
Canvas Error() {
    Canvas c;
    c.fill(0x4a2a2e);
    // Two diagonals five pixels thick: row 8 paints columns 6 to 10 and 53 to 57.
    for (int i = 8; i < kSize - 8; ++i)
        for (int w = -2; w <= 2; ++w) {
            c.set(i + w, i, 0xf08080);
            c.set(kSize - 1 - i + w, i, 0xf08080);
        }
    return c;
}

}  // namespace

void RegisterPlaceholderPictures(Engine& engine) {
    auto& cache = engine.service<render::TextureCache>();
    cache.registerImage(kLoadingPicture, Loading().rgba, kSize, kSize);
    cache.registerImage(kErrorPicture, Error().rgba, kSize, kSize);
}

}  // namespace kampus::quiz
