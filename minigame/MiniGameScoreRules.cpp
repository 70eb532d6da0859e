/*
 * Reads the three score rules from the settings, turning a number that cannot be used into 0.
 */
#include "minigame/MiniGameScoreRules.h"

#include <charconv>
#include <string>

#include "core/Settings.h"

namespace kampus {
namespace {

int positive(const std::string& text) {
    int value = 0;
    // The whole text must be digits that fit an int: "12" gives 12, while "12x", " 12", "+12", "0"
    // and "" give 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

protocol::ScoreRules MiniGameScoreRules() {
    const Settings& s = Settings::get();
    protocol::ScoreRules rules;
    rules.keyWord = s.text("minigame_key", "", "KAMPUS_MINIGAME_KEY");
    rules.shadowFactor = positive(s.text("minigame_factor", "", "KAMPUS_MINIGAME_FACTOR"));
    rules.countdownStep = positive(s.text("minigame_step", "", "KAMPUS_MINIGAME_STEP"));
    return rules;
}

}  // namespace kampus
