// Version numbers as the update checks read them: what parses, and the order of two versions.
#include <gtest/gtest.h>

#include "core/GameVersion.h"
#include "core/Version.h"

namespace kampus {
namespace {

// Throws instead of asserting, because gtest's fatal assertions cannot be used in a function that
// returns a value. A mistyped literal then fails the running test with its text, rather than
// dereferencing an empty result.
Version V(const char* text) {
    auto v = Version::Parse(text);
    if (!v) throw std::runtime_error(std::string("not a version: ") + text);
    return *v;
}

TEST(VersionTest, RefusesAnythingButTwoToFourDotSeparatedNumbers) {
    // Among these, 99999999999 is refused because it does not fit a 32-bit int, whereas 2147483647
    // in the accepted list just does.
    for (const char* text : {"1", "1.a", "", "1.2.3.4.5", "-1.0", "1.", ".1", "1..0", " 1.0", "1.0 ", "+1.0", "1,0",
                             "1.0x", "99999999999.0", "1.2.3.4."}) {
        EXPECT_FALSE(Version::Parse(text)) << '"' << text << '"';
    }
    // The accepted twins one step inside each limit.
    for (const char* text : {"1.0", "0.0", "1.2.3.4", "2147483647.0", "01.2"}) {
        EXPECT_TRUE(Version::Parse(text)) << '"' << text << '"';
    }
    EXPECT_EQ(V("1.2.3.4").ranks(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(V("01.2").ToString(), "1.2");
}

TEST(VersionTest, ComparesRankByRankWithMissingRanksBelowPresentOnes) {
    struct Case {
        const char *lower, *higher;
    };
    for (const Case c : {Case{"1.3", "1.3.0"}, Case{"1.9", "1.10"}, Case{"1.3.0", "1.3.0.1"}, Case{"1.2.9", "1.3.0"},
                         Case{"1.3.0", "1.3.1"}, Case{"1.3.9.9", "1.4"}, Case{"0.99", "1.0"}}) {
        EXPECT_LT(V(c.lower), V(c.higher)) << c.lower << " < " << c.higher;
        EXPECT_GT(V(c.higher), V(c.lower)) << c.higher << " > " << c.lower;
        EXPECT_FALSE(V(c.lower) >= V(c.higher));
        EXPECT_NE(V(c.lower), V(c.higher));
    }
    EXPECT_EQ(V("1.3.0"), V("1.3.0"));
    EXPECT_LE(V("1.3.0"), V("1.3.0"));
    EXPECT_GE(V("1.3.0"), V("1.3.0"));
    EXPECT_FALSE(V("1.3.0") < V("1.3.0"));
    EXPECT_EQ(V("1.03"), V("1.3"));
}

TEST(VersionTest, TheBuiltInVersionsAre130) {
    EXPECT_EQ(GameVersion::currentGamePCVersion, V("1.3.0"));
    EXPECT_EQ(GameVersion::currentGameAndroidVersion, V("1.3.0"));
}

}  // namespace
}  // namespace kampus
