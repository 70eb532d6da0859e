#include "api/minigame/DemoScores.h"

#include <string_view>

namespace kampus::api {
namespace {

struct DemoScore {
    std::string_view email;
    int score;
};
// Scores one round can give (coins and diamonds), apart so the board shows an order.
constexpr DemoScore kDemoScores[] = {
    {"murid1@demo.kampus.test", 3700},
    {"murid2@demo.kampus.test", 2400},
};

}  // namespace

void seedDemoScores(MinigameScores& scores, AccountService& accounts, std::ostream& out) {
    int seeded = 0;
    for (const auto& demo : kDemoScores) {
        const auto user = accounts.findByEmail(demo.email);
        if (!user) continue;
        scores.seed(user->id, demo.score);
        ++seeded;
    }
    out << "demo mini-game board: " << seeded << " scores\n";
}

}  // namespace kampus::api
