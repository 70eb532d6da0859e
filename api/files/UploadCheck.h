// What an uploaded file really is, judged by its bytes and never by its name: a PDF must open in a
// PDF reader, a picture must decode. The extension it is stored under comes from here too.
#pragma once

#include <optional>
#include <string_view>

namespace kampus::api {

// Pictures wider or taller than this are refused before decoding: a few kilobytes of PNG can ask
// for gigabytes of pixels.
inline constexpr int kMaxPictureSide = 8192;

// True when `bytes` start with "%PDF-", open as a PDF that needs no password, and have a page.
bool isReadablePdf(std::string_view bytes);

// ".png", ".jpg", ".gif" or ".bmp" for a picture of that format that decodes whole; nullopt for
// anything else (another format, a broken or truncated picture, one larger than kMaxPictureSide).
std::optional<std::string_view> pictureExtension(std::string_view bytes);

}  // namespace kampus::api
