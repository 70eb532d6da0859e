// The labels under student works carry a name over a number: "<br>" in a sign's text starts a line.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SignText.h"

namespace kampus::test {
namespace {

// The rows of the picture that carry ink, as runs [first, last].
std::vector<std::pair<int, int>> inkedRows(const render::PixelImage& image) {
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = 0; y < image.height; ++y) {
        bool ink = false;
        for (int x = 0; x < image.width && !ink; ++x) ink = image.at(x, y).r > 128;
        if (ink && !inRun) runs.push_back({y, y});
        if (ink) runs.back().second = y;
        inRun = ink;
    }
    return runs;
}

TEST(LabelText, ABreakStacksTwoLinesAndIsNotWritten) {
    const RGBA board{0, 0, 0, 1}, ink{1, 1, 1, 1};
    const render::PixelImage one = render::renderSignText("Ayu Lestari", 256, 96, board, ink);
    const render::PixelImage two = render::renderSignText("Ayu Lestari<br>2101013", 256, 96, board, ink);
    const auto single = inkedRows(one), stacked = inkedRows(two);
    ASSERT_FALSE(single.empty()) << "the sign font is installed";
    EXPECT_EQ(single.size(), 1u);
    ASSERT_EQ(stacked.size(), 2u) << "two lines with a gap between them";
    EXPECT_LT(stacked[0].second, 48);
    EXPECT_GT(stacked[1].first, 48);
}

}  // namespace
}  // namespace kampus::test
