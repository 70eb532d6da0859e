#include "classroom/WhiteboardPictures.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/TextureCache.h"

namespace kampus::classroom {
namespace {

// Board proportions (16:9), small: the board stretches it.
constexpr int kWidth = 128, kHeight = 72;

std::vector<std::uint8_t> board(std::uint32_t paper, std::uint32_t mark, bool dots) {
    std::vector<std::uint8_t> rgba(std::size_t(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool inMark;
            if (dots) {
                // Three squares in a row across the middle: something is on its way.
                const int cell = (x - 40) / 18, inCell = (x - 40) % 18;
                inMark = x >= 40 && cell < 3 && inCell < 10 && y >= 31 && y < 41;
            } else {
                // An empty page's outline with a stroke through it: nothing to show.
                const bool frame = (x == 44 || x == 83) && y >= 14 && y < 58;
                const bool edge = (y == 14 || y == 57) && x >= 44 && x < 84;
                const bool stroke = x >= 44 && x < 84 && std::abs((x - 44) - (y - 14)) <= 1;
                inMark = frame || edge || stroke;
            }
            const std::uint32_t rgb = inMark ? mark : paper;
            std::uint8_t* p = &rgba[std::size_t(y * kWidth + x) * 4];
            p[0] = std::uint8_t(rgb >> 16), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb), p[3] = 255;
        }
    return rgba;
}

}  // namespace

void RegisterWhiteboardPictures(Engine& engine) {
    auto& cache = engine.service<render::TextureCache>();
    cache.registerImage(kDownloadingPicture, board(0xf4f4f0, 0x4f7fbf, true), kWidth, kHeight);
    cache.registerImage(kNoMateriPicture, board(0xf4f4f0, 0x9a9a9a, false), kWidth, kHeight);
}

}  // namespace kampus::classroom
