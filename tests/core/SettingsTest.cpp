#include <gtest/gtest.h>

#include <fstream>

#include "core/Settings.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Settings files are written by hand: a number or a flag counts whether or not it is quoted, and
// values of other shapes fall back to the default.
TEST(SettingsTest, NumbersAndFlagsReadTheSameQuotedOrNot) {
    test::TempDir dir;
    const auto path = (dir / "kampus.json").string();
    std::ofstream(path) << R"({"plain": 50, "quoted": "50", "ratio": 0.5, "flag": true, "list": [1], "none": null})";
    Settings::reload(path);
    const Settings& s = Settings::get();
    EXPECT_EQ(s.text("plain", "5"), "50");
    EXPECT_EQ(s.text("quoted", "5"), "50");
    EXPECT_EQ(s.text("ratio", "1"), "0.5");
    EXPECT_EQ(s.text("flag", "false"), "true");
    EXPECT_EQ(s.text("list", "fallback"), "fallback");
    EXPECT_EQ(s.text("none", "fallback"), "fallback");
    EXPECT_EQ(s.text("missing", "fallback"), "fallback");
    Settings::reload("");
}

}  // namespace
}  // namespace kampus
