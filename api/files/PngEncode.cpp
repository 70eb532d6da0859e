/*
 * Encodes RGB pixels as PNG in memory: the library hands its output to a callback that appends
 * each piece to the returned string.
 */
#include "api/files/PngEncode.h"

#include <stb_image_write.h>

namespace kampus::api {

std::string encodePng(int width, int height, const std::vector<unsigned char>& rgb) {
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &png, width, height, 3, rgb.data(), width * 3);
    return png;
}

}  // namespace kampus::api
