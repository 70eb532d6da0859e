// The printf-based shortest float value gives exactly what the standard library's shortest
// to_chars text read back gives, which is what records wrote before.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/record/ShortestFloat.h"

namespace kampus::record {
namespace {

double viaToChars(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc());
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

float fromBits(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(ShortestFloat, MatchesToCharsOnEverydayValues) {
    const float values[] = {0.0f, -0.0f, 0.3f, 0.1f, 1.0f / 3.0f, 2.5f, -7.25f, 100.0f, 1e20f, 123456.7f, 16777216.0f,
                            16777217.0f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 0.0001f, 9.999999e-5f, 1280.0f / 720.0f};
    for (float v : values) EXPECT_EQ(shortestFloatValue(v), viaToChars(v)) << v;
    EXPECT_EQ(shortestFloatValue(0.3f), 0.3);
    EXPECT_TRUE(std::signbit(shortestFloatValue(-0.0f)));
}

TEST(ShortestFloat, MatchesToCharsAcrossTheWholeRange) {
    // Every 65537th bit pattern: all exponents, signs, normal and subnormal values.
    int checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537) {
        const float v = fromBits(std::uint32_t(bits));
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(shortestFloatValue(v), viaToChars(v)) << "bits " << bits;
        ++checked;
    }
    EXPECT_GT(checked, 60000);
}

TEST(ShortestFloat, KeepsWhatIsNoNumber) {
    EXPECT_TRUE(std::isnan(shortestFloatValue(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(shortestFloatValue(std::numeric_limits<float>::infinity()), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace kampus::record
