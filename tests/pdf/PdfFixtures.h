// Small PDF documents made in the tests by the server's writer: numbered pages with coloured marks
// whose places on the page the rendering tests look for.
#pragma once

#include <cstdint>
#include <vector>

namespace kampus::pdf::test {

inline constexpr double kPageWidth = 842, kPageHeight = 595;  // A4 landscape, points

// `pages` pages of kPageWidth x kPageHeight. Each has a pure red box at (100, 100) 200 x 150
// points, a pure green box in the bottom-right corner (last 42 x 45 points), a black bar at
// (500, 300) 250 x 100 and a title on top; everything else is white paper.
std::vector<std::uint8_t> markedDocument(int pages);

}  // namespace kampus::pdf::test
