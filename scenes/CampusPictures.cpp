/*
 * Paints landscapes, portraits and abstract works pixel by pixel and registers them as textures.
 * RegisterCampusPictures loops over the count of each kind, paints with view() or work() from a
 * seed tied to the index, and moves the pixels into the texture cache under the key that
 * CampusView, TallPicture or StudentWork gives. Each picture has its own Dice, so painting one
 * does not change another. Within a picture the layers go from back to front, and one more dice
 * draw shifts all the draws after it.
 */
#include "scenes/CampusPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/TextureCache.h"

namespace kampus::scenes {
namespace {

struct Rgb {
    float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Splits 0xRRGGBB into channels of 0..1: 0xf29c6b gives r = 242 / 255, about 0.95.
Rgb hex(std::uint32_t v) { return {float((v >> 16) & 0xff) / 255.f, float((v >> 8) & 0xff) / 255.f, float(v & 0xff) / 255.f}; }

struct Painting {
    int w, h;
    std::vector<std::uint8_t> rgba;
    // All bytes start at 255, so the picture begins white and opaque; set() writes only the three
    // colour bytes, which leaves it opaque.
    Painting(int width, int height) : w(width), h(height), rgba(std::size_t(width * height) * 4, 255) {}
    // Pixels outside the picture are skipped, which lets rect and disc draw shapes that cross its
    // edges. alpha weighs the new colour against the old: 200 under black at 0.5 becomes 100.
    void set(int x, int y, Rgb c, float alpha = 1) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* p = &rgba[std::size_t(y * w + x) * 4];
        const auto blend = [alpha](std::uint8_t old, float v) {
            return std::uint8_t(std::clamp(float(old) * (1 - alpha) + v * 255.f * alpha, 0.f, 255.f));
        };
        p[0] = blend(p[0], c.r), p[1] = blend(p[1], c.g), p[2] = blend(p[2], c.b);
    }
    void rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
    // Distance is measured from pixel centres, and the last pixel inside the edge fades out: with
    // r = 10, a pixel at d = 9.6 gets 0.4 of alpha.
    void disc(float cx, float cy, float r, Rgb c, float alpha = 1) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                if (d <= r) set(x, y, c, alpha * std::clamp(r - d, 0.f, 1.f));
            }
    }
};

// A small deterministic generator: the same picture every run.
struct Dice {
    std::uint32_t s;
    // One step of a linear congruential generator, wrapping modulo 2^32. The upper 24 bits fit a
    // float exactly, so the result lies in [0, 1) and int(next() * 3) is at most 2.
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

struct Palette {
    Rgb skyTop, skyLow, sun, hillFar, hillNear, ground;
};
const Palette kPalettes[] = {
    {hex(0x2b5ea8), hex(0xa9d2f0), hex(0xfff3c4), hex(0x6f9a7a), hex(0x3f7a4a), hex(0x5c8f3e)},  // noon
    {hex(0x3a2c6b), hex(0xf29c6b), hex(0xffd27a), hex(0x6a4a6e), hex(0x3b2f4f), hex(0x4a3b3a)},  // dusk
    {hex(0x0f1d3d), hex(0x35507f), hex(0xeef2ff), hex(0x233556), hex(0x18243c), hex(0x1c2a33)},  // night
    {hex(0x78b7e0), hex(0xe6f2f7), hex(0xffffff), hex(0x9bb8a8), hex(0x7d9f78), hex(0x8fb06a)},  // haze
};

// A view: sky, sun or moon, two rows of hills, and campus buildings with lit windows.
Painting view(int w, int h, int seed) {
    Painting p(w, h);
    Dice dice{std::uint32_t(seed * 7919 + 17)};
    // The palettes repeat every four seeds, so seeds 0 and 4 share the noon colours but differ in
    // layout. The seed must not be negative.
    const Palette& c = kPalettes[seed % 4];
    // Between 0.55 and 0.65 of the height, that is 115.5 to 136.5 for a view 210 high.
    const float horizon = float(h) * (0.55f + 0.1f * dice.next());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, mix(c.skyTop, c.skyLow, std::min(1.f, float(y) / horizon)));
    p.disc(float(w) * (0.15f + 0.7f * dice.next()), horizon * (0.3f + 0.3f * dice.next()), float(h) * 0.09f, c.sun);
    for (int i = 0; i < 5; ++i)  // clouds
        p.disc(float(w) * dice.next(), horizon * 0.35f * dice.next() + 8, float(h) * (0.05f + 0.05f * dice.next()),
               {1, 1, 1}, 0.35f);
    const float phase = dice.next() * 6.28f;
    for (int x = 0; x < w; ++x) {
        const float far = horizon - float(h) * (0.1f + 0.06f * std::sin(float(x) * 0.03f + phase));
        for (int y = int(far); y < h; ++y) p.set(x, y, c.hillFar);
    }
    const int buildings = 3 + int(dice.next() * 3);
    for (int b = 0; b < buildings; ++b) {
        const int bw = int(float(w) * (0.08f + 0.08f * dice.next()));
        const int bh = int(float(h) * (0.12f + 0.2f * dice.next()));
        const int bx = int(float(w) * dice.next()) - bw / 2;
        const int top = int(horizon) - bh;
        const Rgb wall = mix(hex(0xd9d2c3), c.hillFar, 0.35f + 0.3f * dice.next());
        p.rect(bx, top, bx + bw, int(horizon) + 4, wall);
        p.rect(bx - 2, top - 3, bx + bw + 2, top, mix(wall, {0, 0, 0}, 0.4f));
        // Windows of 3 by 4 pixels, repeated every 7 across and every 8 down, starting 4 in from
        // the wall's left side.
        for (int wy = top + 5; wy < int(horizon) - 4; wy += 8)
            for (int wx = bx + 4; wx < bx + bw - 4; wx += 7) p.rect(wx, wy, wx + 3, wy + 4, mix(c.sun, wall, 0.3f));
    }
    for (int x = 0; x < w; ++x) {
        const float near = horizon + float(h) * (0.04f + 0.03f * std::sin(float(x) * 0.05f + phase * 2));
        // The hill blends into the ground colour going down: at h = 210, 42 pixels below the crest
        // give 42 / 210 * 2 = 0.4.
        for (int y = int(near); y < h; ++y) p.set(x, y, mix(c.hillNear, c.ground, float(y - int(near)) / float(h) * 2));
    }
    for (int t = 0; t < 6; ++t) {  // trees along the path
        const float tx = float(w) * dice.next(), ty = horizon + float(h) * (0.12f + 0.2f * dice.next());
        const float r = float(h) * (0.035f + 0.03f * dice.next());
        p.rect(int(tx) - 1, int(ty), int(tx) + 2, int(ty + r * 1.6f), hex(0x5a3d24));
        p.disc(tx, ty, r, mix(c.hillNear, {0.1f, 0.3f, 0.1f}, 0.5f));
    }
    return p;
}

// A student's work: rings, stripes or a mosaic in a bold palette.
Painting work(int size, int seed) {
    Painting p(size, size);
    Dice dice{std::uint32_t(seed * 104729 + 3)};
    const Rgb a = hex(0xe4572e), b = hex(0x29335c), d = hex(0xf3a712), e = hex(0x17bebb);
    const Rgb colours[] = {a, b, d, e};
    switch (seed % 4) {
        case 0:  // rings
            // Drawn from the outside in, as each smaller disc covers the middle of the one before.
            // At size 192 the diameter falls by 19 a turn, from 192 to 2; a size below 10 would
            // make the step 0 and the loop endless.
            for (int r = size; r > 0; r -= size / 10) p.disc(float(size) / 2, float(size) / 2, float(r) / 2, colours[(r / 12) % 4]);
            break;
        case 1:  // diagonal stripes
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) p.set(x, y, colours[((x + y) / 18) % 4]);
            break;
        case 2:  // mosaic
            // Tiles of 14 pixels on a grid of 16 leave white joints 2 pixels wide.
            for (int y = 0; y < size; y += 16)
                for (int x = 0; x < size; x += 16) p.rect(x + 1, y + 1, x + 15, y + 15, colours[int(dice.next() * 4) % 4]);
            break;
        default:  // bubbles on a gradient
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) p.set(x, y, mix(b, e, float(y) / float(size)));
            for (int i = 0; i < 14; ++i)
                p.disc(float(size) * dice.next(), float(size) * dice.next(), float(size) * (0.04f + 0.1f * dice.next()),
                       colours[i % 4], 0.8f);
    }
    return p;
}

// Takes the painting by value so that its pixel buffer can be moved on instead of copied.
void put(render::TextureCache& cache, const std::string& key, Painting p) {
    cache.registerImage(key, std::move(p.rgba), p.w, p.h);
}

}  // namespace

std::string CampusView(int n) { return "pictures/view/" + std::to_string(n); }
std::string TallPicture(int n) { return "pictures/tall/" + std::to_string(n); }
std::string StudentWork(int n) { return "pictures/karya/" + std::to_string(n); }

void RegisterCampusPictures(Engine& engine) {
    auto& cache = engine.service<render::TextureCache>();
    for (int i = 0; i < kCampusViews; ++i) put(cache, CampusView(i), view(320, 210, i));
    // The offset gives seeds 11 to 13, clear of the 0 to 7 used above, so no portrait repeats a
    // landscape's dice.
    for (int i = 0; i < kTallPictures; ++i) put(cache, TallPicture(i), view(200, 290, i + 11));
    for (int i = 0; i < kStudentWorks; ++i) put(cache, StudentWork(i), work(192, i));
}

}  // namespace kampus::scenes
