/*
 * Decides what uploaded bytes are by opening them with the PDF and picture libraries. A cheap look
 * at the leading bytes picks the format or refuses, and a full open or decode then has to succeed.
 */
#include "api/files/UploadCheck.h"

#include <stb_image.h>

#include <climits>
#include <memory>

#include <poppler-document.h>
#include <poppler-global.h>

namespace kampus::api {
namespace {

void ignorePopplerMessage(const std::string&, void*) {}

// Poppler reports every broken file on stderr; a refused upload is answered, not logged.
void quietPoppler() {
    // A static local is initialised once even when several threads arrive together, so the error
    // function is set a single time.
    static const bool once = [] {
        poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
        return true;
    }();
    (void)once;
}

}  // namespace

bool isReadablePdf(std::string_view bytes) {
    // Poppler takes the length as an int, so larger input is refused before the cast.
    if (!bytes.starts_with("%PDF-") || bytes.size() > std::size_t(INT_MAX)) return false;
    quietPoppler();
    // The document reads from `bytes` without copying them, which holds because it is gone before
    // this function returns.
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(bytes.data(), int(bytes.size())));
    return doc && !doc->is_locked() && doc->pages() > 0;
}

std::optional<std::string_view> pictureExtension(std::string_view bytes) {
    std::string_view extension;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        extension = ".png";
    } else if (bytes.starts_with("\xff\xd8\xff")) {
        extension = ".jpg";
    } else if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        extension = ".gif";
    } else if (bytes.starts_with("BM")) {
        extension = ".bmp";
    } else {
        return std::nullopt;
    }
    if (bytes.size() > std::size_t(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    // The header alone gives the size, so an 8193-pixel side is refused before memory for its
    // pixels is requested.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;
    // The pixels are decoded only to prove that the picture can be, and are freed on return.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 0),
                                                     stbi_image_free);
    return pixels ? std::optional(extension) : std::nullopt;
}

}  // namespace kampus::api
