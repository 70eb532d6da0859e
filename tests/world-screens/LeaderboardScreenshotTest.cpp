// The mini-game's board used in Buanamain in a real window, against a real kampus-api holding the
// best scores of six players (uploaded as the mini-game uploads them): the top ten in order and the
// viewer's own best as "Your Score". With KAMPUS_SCREENSHOT_DIR set, the picture is written there as
// minigame-leaderboard.png (docs/ has it).
#include <gtest/gtest.h>

#include <cstdlib>

#include <httplib.h>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "minigame/leaderboard/MinigameLeaderboard.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "player/UIClickable3D.h"
#include "protocol/MiniGame.h"
#include "protocol/ScorePayload.h"
#include "scenes/SceneBuilders.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
const protocol::ScoreRules kRules{"PapanSkr", 11, 2};

// Uploads `score` as the mini-game does at the end of a round.
void uploadScore(const GameApi& api, const Account& player, int score) {
    const protocol::ScorePayload round{score, score * kRules.shadowFactor, protocol::kRoundSeconds * kRules.countdownStep,
                                       (protocol::kStartCountdownFrom + 1) * kRules.countdownStep};
    httplib::Client http("127.0.0.1", api.port());
    const auto answer = http.Post(
        "/play/api/setminigamescore.php",
        httplib::Params{{"login_token", player.token},
                        {"score", protocol::XorScramble(protocol::FormatScorePayload(round), kRules.keyWord)}});
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
}

const std::string& textOf(GameObject& object) { return object.GetComponentInChildren<ui::Text>(true)->text; }

TEST(LeaderboardScreenshot, TheBoardInBuanamainShowsTheTopScoresAndTheViewersOwn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    registerNetGameScenes();
    SceneRegistry::add("Buanamain", scenes::BuildBuanamain);
    TempDir dir;
    const int port = freeServerPort();
    GameApi api({"--password-cost", "minimal", "--servers", writeServersFile(dir, "Buanamain", {port}),
                 "--minigame-key", kRules.keyWord, "--minigame-factor", std::to_string(kRules.shadowFactor),
                 "--minigame-step", std::to_string(kRules.countdownStep)});
    const std::pair<const char*, int> scores[] = {{"rangga", 4700}, {"sekar", 3900}, {"wulan", 3100},
                                                  {"bayu", 2600},   {"dimas", 1800}, {"putri_pratiwi_ningrum", 900}};
    Account viewerAccount;
    for (const auto& [name, score] : scores) {
        const Account account = addAccount(api, name, name, "Murid");
        uploadScore(api, account, score);
        if (std::string(name) == "wulan") viewerAccount = account;
    }
    SceneServer server("Buanamain", port);

    GameClient viewer;
    viewer.asAccount(viewerAccount);
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto window = render::Window::open(viewer.engine(), options);
    ASSERT_TRUE(window);
    std::vector<Engine*> engines{&server.engine(), &viewer.engine()};
    // What the login screen does with a stored token: the session learns the user's name.
    AuthManager* session = AuthManager::instance.of(viewer.engine());
    ASSERT_TRUE(session);
    session->GetUserInfo(viewerAccount.token);
    ASSERT_TRUE(stepUntil(engines, [&] { return session->username == "wulan"; }, kPatience));
    viewer.enter("Buanamain");
    ASSERT_TRUE(stepUntil(engines, [&] { return viewer.own() && viewer.shownPlayerCount() == "1"; }, kPatience));
    stepFor(engines, 1.0);  // the body has made its move to the spawn point

    // A few steps in front of the board and to its side, so that it stands beside the window.
    GameObject* stand = viewer.engine().Find("PapanSkor");
    ASSERT_TRUE(stand);
    GameObject& body = viewer.own()->gameObject();
    body.SetPosition(stand->position() + Vec3{3.4f, 0, 5.5f});
    body.localRotation = Quat::euler(0, 180, 0);
    stepFor(engines, 0.5);

    // Using the board's face is what the player's look-at does on a click.
    auto* use = stand->FindChild("Sign")->GetComponent<UIClickable3D>();
    ASSERT_TRUE(use);
    use->Interact();
    auto* board = viewer.engine().FindObjectOfType<MinigameLeaderboard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(stepUntil(engines, [&] { return board->ownHiscore->activeSelf(); }, kPatience));
    stepFor(engines, 0.2);

    EXPECT_TRUE(GameManager::_instace.of(viewer.engine())->_playerDisableControl);
    std::vector<std::string> names;
    for (GameObject* row : board->prefabLeaderboard)
        if (row->activeSelf()) names.push_back(textOf(row->child(1).child(0)));
    EXPECT_EQ(names, (std::vector<std::string>{"rangga", "sekar", "wulan", "bayu", "dimas", "putri_pratiwi_n"}));
    EXPECT_EQ(textOf(board->ownHiscore->child(0)), "wulan");
    EXPECT_EQ(textOf(board->ownHiscore->child(1)), "3100");

    const render::PixelImage frame = window->captureFrame();
    ASSERT_EQ(frame.width, kWidth);
    if (const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render::writePng(std::string(shots) + "/minigame-leaderboard.png", frame));
    }
}

}  // namespace
}  // namespace kampus::test
