/*
 * Moves pictures between encoded bytes, files and tightly packed RGBA memory. Loading a file reads
 * it whole and hands it to decodeImage, whose stb buffer fromStb copies and frees. Failures come
 * back as an empty optional or false, and only writing logs them.
 */
#include "platform/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace kampus::render {
namespace {

std::optional<PixelImage> fromStb(unsigned char* data, int w, int h) {
    if (!data) return std::nullopt;
    PixelImage image;
    image.width = w;
    image.height = h;
    // The multiplication by 4 relies on decodeImage asking stb for four channels, whatever the
    // file holds.
    image.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace

PixelImage::Pixel PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage PixelImage::crop(int x, int y, int w, int h) const {
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    // The far edge comes from the unclamped x, so what lies outside is cut off, not shifted in: x
    // = -5 with w = 20 leaves columns 0 to 14. Using x0 as the lower bound turns a negative w into
    // width 0.
    const int x1 = std::clamp(x + w, x0, width), y1 = std::clamp(y + h, y0, height);
    PixelImage out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int row = 0; row < out.height; ++row)
        std::memcpy(&out.rgba[std::size_t(row) * std::size_t(out.width) * 4],
                    &rgba[(std::size_t(y0 + row) * std::size_t(width) + std::size_t(x0)) * 4],
                    std::size_t(out.width) * 4);
    return out;
}

std::optional<PixelImage> decodeImage(const std::vector<std::uint8_t>& bytes) {
    // stb takes the length as an int, so a larger buffer cannot be passed on.
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    return fromStb(data, w, h);
}

std::optional<PixelImage> loadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes);
}

bool writePng(const std::string& path, const PixelImage& image) {
    // stb reads width * height * 4 bytes on trust, so a buffer that disagrees with the dimensions
    // is refused here too.
    if (image.empty() || image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        Log::Error("cannot write an empty picture to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("cannot write the picture " + path);
        return false;
    }
    return true;
}

}  // namespace kampus::render
