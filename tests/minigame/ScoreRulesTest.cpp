// The score rules come from the settings file or the environment, and nothing is built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/Settings.h"
#include "minigame/MiniGameScoreRules.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

// Each table row goes through the same path: its JSON is written to a temporary file, the settings
// are reloaded from it, the key variable is set if the row names one, and only then are the rules
// constructed and compared. The settings and the environment are shared by the whole process, so
// the test clears the three variables first and unsets the key after each row.
TEST(MiniGameScoreRules, FromTheFileTheEnvironmentWinsAndBadNumbersCountAsUnset) {
    const char* vars[] = {"KAMPUS_MINIGAME_KEY", "KAMPUS_MINIGAME_FACTOR", "KAMPUS_MINIGAME_STEP"};
    for (const char* v : vars) ::unsetenv(v);
    TempDir dir;
    const std::string file = (dir / "kampus.json").string();
    struct Case {
        const char* json;
        const char* envKey;
        bool usable;
        int factor, step;
    };
    // Both 7 and the string "3" count as numbers, while "7x" and -7 read as 0. One bad factor
    // makes the rules unusable, yet the valid step beside it still reads as 3.
    const Case cases[] = {
        {"{}", nullptr, false, 0, 0},
        {R"({"minigame_key":"Sembilan","minigame_factor":7,"minigame_step":"3"})", nullptr, true, 7, 3},
        {R"({"minigame_key":"Sembilan","minigame_factor":"7x","minigame_step":3})", nullptr, false, 0, 3},
        {R"({"minigame_key":"Sembilan","minigame_factor":-7,"minigame_step":3})", nullptr, false, 0, 3},
        {R"({"minigame_factor":7,"minigame_step":3})", "Delapan8", true, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::ofstream(file) << c.json;
        Settings::reload(file);
        if (c.envKey) ::setenv("KAMPUS_MINIGAME_KEY", c.envKey, 1);
        const auto rules = MiniGameScoreRules();
        EXPECT_EQ(rules.usable(), c.usable);
        EXPECT_EQ(rules.shadowFactor, c.factor);
        EXPECT_EQ(rules.countdownStep, c.step);
        if (c.envKey) {
            EXPECT_EQ(rules.keyWord, c.envKey);
        }
        ::unsetenv("KAMPUS_MINIGAME_KEY");
    }
    Settings::reload("");
}

}  // namespace
}  // namespace kampus::test
