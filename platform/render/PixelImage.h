// Pictures in memory: 8-bit RGBA rows from the top, the shape textures are registered in and frames
// are captured as. Decoding (PNG, JPEG, …) and PNG writing go through stb.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kampus::render {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the top-left; out-of-range reads give transparent black.
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel at(int x, int y) const;
    // A copy of the rectangle (clamped to the picture).
    PixelImage crop(int x, int y, int w, int h) const;
};

// Decodes an encoded picture (PNG, JPEG, BMP, GIF, TGA); none when the bytes are not one.
std::optional<PixelImage> decodeImage(const std::vector<std::uint8_t>& bytes);
// Reads and decodes a picture file; none when it is missing or undecodable.
std::optional<PixelImage> loadImageFile(const std::string& path);
// Writes a PNG; false (and a log line) when the file cannot be written.
bool writePng(const std::string& path, const PixelImage& image);

}  // namespace kampus::render
