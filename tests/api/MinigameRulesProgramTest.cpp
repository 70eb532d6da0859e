// The kampus-api program takes the mini-game's score rules from its environment (the clients read
// the same names), and says once at its start when they are missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "protocol/MiniGame.h"
#include "protocol/ScorePayload.h"
#include "tests/support/ApiProcess.h"

namespace kampus::test {
namespace {

// Sets the rules' variables for the programs started while it lives.
class RulesEnvironment {
public:
    explicit RulesEnvironment(const protocol::ScoreRules& rules) {
        // The last argument makes setenv replace a value that is already there, so the outer
        // environment cannot change the outcome.
        setenv("KAMPUS_MINIGAME_KEY", rules.keyWord.c_str(), 1);
        setenv("KAMPUS_MINIGAME_FACTOR", std::to_string(rules.shadowFactor).c_str(), 1);
        setenv("KAMPUS_MINIGAME_STEP", std::to_string(rules.countdownStep).c_str(), 1);
    }
    // Unset so that programs started by later tests do not inherit these rules.
    ~RulesEnvironment() {
        for (const char* name : {"KAMPUS_MINIGAME_KEY", "KAMPUS_MINIGAME_FACTOR", "KAMPUS_MINIGAME_STEP"}) unsetenv(name);
    }
};

// Registers a player and uploads one honest round of 1500 points scrambled with `rules`.
httplib::Result uploadRound(const ApiProcess& api, const protocol::ScoreRules& rules) {
    httplib::Client http("127.0.0.1", api.port());
    http.Post("/play/api/register.php", httplib::Params{{"email", "pemain@kampus.ac.id"},
                                                        {"password", "password-pemain"},
                                                        {"username", "pemain"},
                                                        {"nip_nis", "12345"},
                                                        {"nama_lengkap", "Pemain Satu"}});
    const auto login = http.Post("/play/api/token.php",
                                 httplib::Params{{"email", "pemain@kampus.ac.id"}, {"password", "password-pemain"}});
    // If the login fails the token stays empty, and the caller sees it as an unexpected status of
    // the upload.
    const std::string token = login ? nlohmann::json::parse(login->body).value("token", "") : "";
    // The numbers must agree with the rules that the server was started with. With a factor of 5
    // the shadow is 7500, and both countdown values are multiples of the step.
    const protocol::ScorePayload round{1500, 1500 * rules.shadowFactor, protocol::kRoundSeconds * rules.countdownStep,
                                       (protocol::kStartCountdownFrom + 1) * rules.countdownStep};
    return http.Post("/play/api/setminigamescore.php",
                     httplib::Params{{"login_token", token},
                                     {"score", protocol::XorScramble(protocol::FormatScorePayload(round), rules.keyWord)}});
}

TEST(MinigameRulesProgram, TakesTheRulesFromTheEnvironment) {
    const protocol::ScoreRules rules{"EnvKataX", 5, 4};
    // Declared outside the block so that the program keeps running after the variables are gone.
    std::unique_ptr<ApiProcess> api;
    {
        // A program gets its copy of the environment when it starts, so the variables need to
        // exist only until the constructor has launched it.
        RulesEnvironment environment(rules);
        api = std::make_unique<ApiProcess>(std::vector<std::string>{"--password-cost", "minimal"});
    }
    const auto answer = uploadRound(*api, rules);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    // The counterpart of the next test: with usable rules the warning must be absent from the
    // output.
    EXPECT_EQ(api->output().find("scores are off"), std::string::npos) << api->output();
    EXPECT_EQ(api->output().find(rules.keyWord), std::string::npos) << "the key word is never printed";
}

TEST(MinigameRulesProgram, WithoutThemSaysScoresAreOffAndRefusesUploads) {
    // The key word and the step are usable, so the factor alone must be enough to turn scores off.
    RulesEnvironment environment({"EnvKataX", 0, 4});  // a factor of 0 is no factor
    ApiProcess api({"--password-cost", "minimal"});
    // Uploads with a complete set of rules, so the payload itself is well formed and the 503 comes
    // from the server's own rules.
    const auto answer = uploadRound(api, {"EnvKataX", 5, 4});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503) << answer->body;
    EXPECT_NE(api.output().find("mini-game scores are off"), std::string::npos) << api.output();
    // The warning must not quote the key word, even though one was given.
    EXPECT_EQ(api.output().find("EnvKataX"), std::string::npos);
}

}  // namespace
}  // namespace kampus::test
