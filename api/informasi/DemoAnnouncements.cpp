/*
 * Fills an empty announcement list with two samples by going through InformasiService, so they
 * pass the same checks as real ones. The picture of the second is drawn in memory and encoded as
 * PNG, which means no image file has to be shipped.
 */
#include "api/informasi/DemoAnnouncements.h"

#include <vector>

#include "api/files/PngEncode.h"

namespace kampus::api {
namespace {

// A banner in the campus blue, lighter towards the bottom, with a white band across it.
std::string bannerPng() {
    constexpr int kWidth = 480, kHeight = 160;
    std::vector<unsigned char> pixels(std::size_t(kWidth * kHeight * 3));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Pixels lie row by row, three bytes each, so row 1 starts at byte 480 * 3 = 1440.
            unsigned char* p = &pixels[std::size_t((y * kWidth + x) * 3)];
            const bool band = y > 70 && y < 90;
            // The divisions keep each channel within a byte: the top row is (31, 84, 140) and the
            // last, y = 159, is (70, 123, 193).
            p[0] = band ? 255 : static_cast<unsigned char>(31 + y / 4);
            p[1] = band ? 255 : static_cast<unsigned char>(84 + y / 4);
            p[2] = band ? 255 : static_cast<unsigned char>(140 + y / 3);
        }
    }
    return encodePng(kWidth, kHeight, pixels);
}

}  // namespace

void seedDemoAnnouncements(InformasiService& informasi, std::ostream& out) {
    if (!informasi.latest(1).empty()) {
        out << "demo announcements: already there\n";
        return;
    }
    // The one with the picture is added last, so it is listed first.
    const NewInformasi demo[] = {
        {"Jadwal ujian tengah semester sudah terbit. Periksa kelas Anda masing-masing.", std::nullopt, std::nullopt},
        {"Selamat datang di <b>Kampus Virtual</b>! Kelas Demo Informatika menunggu di gedung kelas.", bannerPng(),
         std::nullopt},
    };
    for (const auto& d : demo) {
        UploadRefusal refusal;
        if (!informasi.add(d, refusal)) throw std::runtime_error("demo announcement: " + refusal.message);
    }
    out << "demo announcements: 2 added\n";
}

}  // namespace kampus::api
