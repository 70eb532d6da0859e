/*
 * Draws two PNG pictures in memory and adds them through BannerService::add, so they pass the same
 * checks as the operator's own. A refusal is written to `out` and ends the seeding, while an
 * exception is left to the caller.
 */
#include "api/banners/DemoBanners.h"

#include <cmath>
#include <vector>

#include "api/files/PngEncode.h"

namespace kampus::api {
namespace {

struct Rgb {
    unsigned char r, g, b;
};

// Diagonal stripes of two colours with a light disc in the middle: plain, but clearly a picture
// and clearly not the board's own surface.
std::string stripedPng(int width, int height, Rgb a, Rgb b, int stripe) {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
    const double cx = width / 2.0, cy = height / 2.0, radius = std::min(width, height) / 4.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Three bytes per pixel, row after row without padding.
            unsigned char* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
            // In the 512 x 256 picture the disc has radius 64 around (256, 128). Outside it, with
            // stripe 32, sums x + y from 0 to 31 take colour b, 32 to 63 colour a, and so on.
            const bool disc = std::hypot(x - cx, y - cy) < radius;
            const Rgb c = disc ? Rgb{250, 245, 230} : (((x + y) / stripe) % 2 ? a : b);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return encodePng(width, height, pixels);
}

}  // namespace

void seedDemoBanners(BannerService& banners, std::ostream& out) {
    if (!banners.all().empty()) {
        out << "demo banners: already there\n";
        return;
    }
    const struct {
        const char* id;
        BannerChange change;
    } demo[] = {
        {"1", {std::string("https://www.example.org/"), std::string(protocol::kBannerLandscape), true,
               stripedPng(512, 256, {31, 84, 140}, {46, 117, 182}, 32)}},
        {"2", {std::string(""), std::string("Portrait"), true, stripedPng(256, 384, {196, 90, 40}, {232, 142, 60}, 24)}},
    };
    for (const auto& banner : demo) {
        // A banner added before the refusal stays, so the next run finds the list filled and does
        // not try again.
        if (auto problem = banners.add(banner.id, banner.change)) {
            out << "demo banner " << banner.id << " not made: " << *problem << "\n";
            return;
        }
    }
    out << "demo banners: 1 (landscape, with a link) and 2 (portrait), both online\n";
}

}  // namespace kampus::api
