// Pictures the server draws itself (demo announcements and banners) written as PNG bytes.
#pragma once

#include <string>
#include <vector>

namespace kampus::api {

// `rgb` holds width * height * 3 bytes, rows top to bottom.
std::string encodePng(int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace kampus::api
