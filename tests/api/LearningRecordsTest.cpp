// The arithmetic and id rules the learning endpoints share with the class screen.
#include <gtest/gtest.h>

#include "api/learning/LearningRecords.h"

namespace kampus::test {
namespace {

TEST(LearningRecords, ProgressIsTruncatedUncappedAndZeroWithoutAMinimum) {
    struct Case {
        std::int64_t complete, minimum;
        std::int32_t percent;
    };
    // Division drops the fraction, so 2 of 3 gives 66 and 1 of 7 gives 14. Passing the minimum
    // keeps counting (4 of 3 is 133), and a minimum of 0 gives 0 instead of dividing by zero.
    const Case cases[] = {{0, 3, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {4, 3, 133}, {1, 7, 14}, {5, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(api::progressPercent(c.complete, c.minimum), c.percent) << c.complete << " of " << c.minimum;
    }
    EXPECT_EQ(api::effectiveMinimum(0), 3);
    EXPECT_EQ(api::effectiveMinimum(1), 1);
    EXPECT_EQ(api::effectiveMinimum(5), 5);
}

TEST(LearningRecords, IdsAreDecimalDigitsWithin32Bits) {
    EXPECT_EQ(api::parseId("0"), 0);
    EXPECT_EQ(api::parseId("12"), 12);
    EXPECT_EQ(api::parseId("0012"), 12);
    // The limit is on the value, not on the number of digits: eleven digits still parse to 1.
    EXPECT_EQ(api::parseId("00000000001"), 1);
    EXPECT_EQ(api::parseId("2147483647"), 2147483647);
    // 4294967296 is 2 to the power 32, which would turn into 0 if it were narrowed before the
    // range check.
    for (const char* bad : {"", "2147483648", "4294967296", "99999999999999999999999", "-1", "+1", "1e3", " 1", "1 ", "x"}) {
        EXPECT_FALSE(api::parseId(bad)) << bad;
    }
}

}  // namespace
}  // namespace kampus::test
