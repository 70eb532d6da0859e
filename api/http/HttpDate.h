// Dates in HTTP headers (Last-Modified, If-Modified-Since): "Sun, 06 Nov 1994 08:49:37 GMT".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kampus::api {

std::string httpDate(std::int64_t unixSeconds);
// nullopt for anything but the format above (the older formats are not sent by today's clients).
std::optional<std::int64_t> parseHttpDate(std::string_view text);

}  // namespace kampus::api
