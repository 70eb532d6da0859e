// The mini-game's board in the world against a fake API: what the rows and the own best show, the
// answers that leave it empty (only a log line), rows beyond the board's ten, and the controls it
// takes and gives back.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/prefabs/LeaderboardPrefab.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

using protocol::ScoreData;

// Each test runs a real board, built by LeaderboardPrefab in a test engine, against a fake server
// whose two routes both take their replies from one shared Answers object. The fixture's
// constructor puts working replies in place for the list and the own best, so a test replaces just
// the reply it is about. It then opens the board, waits until the HTTP client is idle, and reads
// the widgets back as plain text and visibility flags. Replies have to be set before the board is
// opened, because a request gets whatever is stored when it arrives.
const std::string kTopScores = "getminigameleaderboard.php";
// Both names serve as server route, as key in Answers and as key of the request counts, so one
// spelling has to match in all three places.
const std::string kHiScore = "getminigamescore.php";

// Encoding the protocol's own type keeps the reply well formed, so a test passing another result
// word exercises that word alone and not a parse error.
std::string listJson(std::vector<ScoreData> data, const std::string& result = "success") {
    return record::encode(protocol::ScoreListResponse{result, std::move(data)});
}
// The score travels as text here, unlike the numeric scores of the list.
std::string hiScoreJson(const std::string& result, const std::string& score) {
    return record::encode(protocol::HiScoreResponse{result, "", score});
}

// Scores fall by 100 from 5000, so the list is already in rank order: players(12) has pemain10 at
// 4100 and ends with pemain12 at 3900.
std::vector<ScoreData> players(int count) {
    std::vector<ScoreData> out;
    for (int i = 0; i < count; ++i) out.push_back({"pemain" + std::to_string(i + 1), 5000 - 100 * i});
    return out;
}

// What the fake API answers, and the login tokens the best-score calls carried.
class Answers {
public:
    // Replaces an earlier reply, so a test can change the answer between two openings.
    void set(const std::string& endpoint, FakeReply reply) {
        std::lock_guard lock(m_);
        replies_[endpoint] = std::move(reply);
    }
    FakeReply answer(const std::string& endpoint, const FakeForm& form) {
        std::lock_guard lock(m_);
        if (endpoint == kHiScore) tokens_.push_back(form.contains("login_token") ? form.at("login_token") : "<none>");
        const auto it = replies_.find(endpoint);
        // An endpoint without a reply answers 404 rather than failing inside the route.
        return it == replies_.end() ? FakeReply{404, "not found"} : it->second;
    }
    // Returns a copy made under the lock, so the caller can compare it while requests still
    // arrive.
    std::vector<std::string> tokens() const {
        std::lock_guard lock(m_);
        return tokens_;
    }

private:
    // The routes read and write these members while the test sets replies, hence the lock; it is
    // mutable so that tokens() can stay const.
    mutable std::mutex m_;
    std::map<std::string, FakeReply> replies_;
    std::vector<std::string> tokens_;
};

// One visible row as the player reads it: rank, name, score.
struct Row {
    std::string rank, name, score;
    bool operator==(const Row&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace; failed
// comparisons then print readable rows.
void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.rank << ", " << r.name << ", " << r.score << "}"; }

// The reference points at the live widget text, so copy it if it must outlast a later frame. The
// object must carry a Text, as the pointer is not checked.
const std::string& textAt(GameObject& object) { return object.GetComponent<ui::Text>()->text; }

class LeaderboardBoard : public ::testing::Test {
protected:
    LeaderboardBoard() : engine(testConfig(dir)) {
        answers.set(kTopScores, {200, listJson(players(3))});
        // This call reports success as "succes", with a single final s; a later case shows that
        // "success" leaves the own row hidden.
        answers.set(kHiScore, {200, hiScoreJson("succes", "4200")});
        engine.MakeCurrent();
        engine.prefs().SetString("token", "token-pemain");
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        game->_currentPlayer = &engine.CreateObject("Player");
        auth = &engine.CreateObject("AuthManager").AddComponent<AuthManager>();
        // All three roots are the fake server, so the choice between them makes no difference to
        // the tests.
        auth->domainSetting = DomainSetting::forRoots({server.root(), server.root(), server.root()});
        auth->username = "pemain_sendiri";
        board = scenes::LeaderboardPrefab(engine, {0, 0, 0}, 0).board;
        board->leaderboardUrl = server.root() + "play/api/" + kTopScores;
        engine.Frame(0);
    }

    // Until every request has been answered and what it started has run.
    bool settle() {
        // One idle check is not enough, because a filled list is followed by the request for the
        // own best. The frame after each wait lets an answer start such a follow-up, and the next
        // round waits for it.
        for (int i = 0; i < 3; ++i) {
            if (!pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; })) return false;
            engine.Frame(0);
        }
        return true;
    }
    // The ASSERT leaves only this helper, not the calling test, and it requires the helper to
    // return void.
    void open() {
        board->GetLeaderboard();
        engine.Frame(0);
        ASSERT_TRUE(settle());
    }
    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (GameObject* row : board->prefabLeaderboard) {
            if (!row->activeSelf()) continue;
            // The rank sits directly under the row, while name and score are children of its
            // second child.
            GameObject& entry = row->child(1);
            out.push_back({textAt(row->child(0)), textAt(entry.child(0)), textAt(entry.child(1))});
        }
        return out;
    }
    bool ownRowShown() const { return board->ownHiscore->activeSelf(); }
    // The label is two levels above the own row, so it can be read while the row itself is hidden.
    const std::string& ownLabel() const { return textAt(*board->ownHiscore->parent()->parent()); }
    bool listShown() const { return board->leaderboardpanel->activeSelf(); }
    bool loadingShown() const { return board->loadingText->activeSelf(); }

    // Declaration order matters: the engine's configuration needs dir, and the routes use answers.
    // Destruction runs backwards, so the engine goes first, then the server, and only then the
    // replies it reads.
    TempDir dir;
    Answers answers;
    FakeHttpServer server{{{kTopScores, [this](const FakeForm& f) { return answers.answer(kTopScores, f); }},
                           {kHiScore, [this](const FakeForm& f) { return answers.answer(kHiScore, f); }}}};
    Engine engine;
    GameManager* game = nullptr;
    AuthManager* auth = nullptr;
    MinigameLeaderboard* board = nullptr;
};

TEST_F(LeaderboardBoard, OpeningShowsLoadingThenTheRowsAndTheOwnBestAsYourScore) {
    board->GetLeaderboard();
    engine.Frame(0);
    EXPECT_TRUE(board->rangkingCanvas->activeSelf());
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(listShown());
    EXPECT_FALSE(ownRowShown());
    ASSERT_TRUE(settle());

    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(listShown());
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "pemain1", "5000"}, {"2", "pemain2", "4900"}, {"3", "pemain3", "4800"}}));
    ASSERT_TRUE(ownRowShown());
    EXPECT_EQ(ownLabel(), "Your Score");
    EXPECT_EQ(textAt(board->ownHiscore->child(0)), "pemain_sendiri");
    EXPECT_EQ(textAt(board->ownHiscore->child(1)), "4200");
    // Comparing the whole list also proves that the best score was asked for exactly once.
    EXPECT_EQ(answers.tokens(), std::vector<std::string>{"token-pemain"});
    EXPECT_EQ(server.requests(kTopScores), 1);
}

// The limit counts characters, not bytes. The last name has 17 characters in 23 bytes; cutting at
// 15 bytes would stop after the second word, whereas 15 characters reach "Ñan".
TEST_F(LeaderboardBoard, NamesAreCutToTheirFirstFifteenCharacters) {
    answers.set(kTopScores, {200, listJson({{"limabelashuruf1", 900},     // 15: whole
                                            {"enambelashuruf12", 800},    // 16: cut
                                            {"nama yang jauh lebih panjang", 700},
                                            {"Ñandú Ñandú Ñandú", 600}})});  // 17 characters, more bytes
    open();
    EXPECT_EQ(rows(), (std::vector<Row>{{"1", "limabelashuruf1", "900"},
                                        {"2", "enambelashuruf1", "800"},
                                        {"3", "nama yang jauh ", "700"},
                                        {"4", "Ñandú Ñandú Ñan", "600"}}));
}

TEST_F(LeaderboardBoard, MoreEntriesThanRowsFillTheTenRowsAndTheRestIsNotShown) {
    answers.set(kTopScores, {200, listJson(players(12))});
    open();
    const auto shown = rows();
    // Checked fatally because front() and back() on an empty vector are undefined.
    ASSERT_EQ(shown.size(), std::size_t(scenes::kLeaderboardRowCount));
    EXPECT_EQ(shown.front(), (Row{"1", "pemain1", "5000"}));
    EXPECT_EQ(shown.back(), (Row{"10", "pemain10", "4100"}));
}

TEST_F(LeaderboardBoard, AnEmptyListShowsTheEmptyPanelAndNoOwnRow) {
    // The result word is still success, which is why the panel appears here but stays hidden after
    // a failed fetch.
    answers.set(kTopScores, {200, listJson({})});
    open();
    EXPECT_TRUE(listShown());
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(ownRowShown());
    EXPECT_EQ(server.requests(kHiScore), 0) << "the own best is asked for only under a filled list";
}

TEST_F(LeaderboardBoard, AFailedFetchOnlyLogsAndHidesTheLoadingText) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* logged;
    };
    // Two messages are told apart: an HTTP error status logs the first, while a 200 whose body
    // cannot be used logs the second. The last case sends the score as text where a number is
    // expected.
    const Case cases[] = {
        {"server error", {500, "oops"}, "Gagal menghubungi server: "},
        {"not found", {404, "not found"}, "Gagal menghubungi server: "},
        {"not JSON", {200, "<html>kampus</html>"}, "Gagal mengambil data 10 besar."},
        {"another result", {200, listJson(players(2), "failed")}, "Gagal mengambil data 10 besar."},
        {"a score of the wrong type", {200, R"({"result":"success","data":[{"username":"a","score":"9"}]})"},
         "Gagal mengambil data 10 besar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.set(kTopScores, c.reply);
        // A new capture for each case keeps earlier cases' lines out of the count.
        Log::Capture log;
        open();
        EXPECT_EQ(log.count(c.logged), 1);
        EXPECT_FALSE(loadingShown());
        EXPECT_FALSE(listShown());
        EXPECT_FALSE(ownRowShown());
        EXPECT_EQ(ownLabel(), "");
        board->CloseLeaderboard();
    }
    EXPECT_EQ(server.requests(kHiScore), 0);
}

TEST_F(LeaderboardBoard, TheOwnRowStaysHiddenUnlessTheBestScoreCallSucceeds) {
    struct Case {
        const char* name;
        FakeReply reply;
        int errorLines;
    };
    // Only the HTTP refusal logs an error; a 200 with an unaccepted result word hides the row
    // silently.
    const Case cases[] = {
        {"another result", {200, hiScoreJson("failed", "")}, 0},
        {"success word of the other calls", {200, hiScoreJson("success", "100")}, 0},
        {"refused", {401, R"({"result":"failed","message":"Invalid token"})"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.set(kHiScore, c.reply);
        Log::Capture log;
        open();
        EXPECT_EQ(rows().size(), 3u);
        EXPECT_FALSE(ownRowShown());
        EXPECT_EQ(ownLabel(), "");
        int errors = 0;
        // The comparison adds 0 or 1, so this counts lines containing the word, not occurrences.
        for (const auto& line : log.lines()) errors += line.find("Error") != std::string::npos;
        EXPECT_EQ(errors, c.errorLines);
        board->CloseLeaderboard();
    }
}

TEST_F(LeaderboardBoard, WithoutASessionServiceTheOwnBestIsNotAsked) {
    // From here on auth dangles and must not be used.
    auth->gameObject().Destroy();
    engine.Frame(0);
    open();
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_FALSE(ownRowShown());
    EXPECT_EQ(server.requests(kHiScore), 0);
}

TEST_F(LeaderboardBoard, OpeningTakesTheControlsClosingGivesThemBackAndReopeningFetchesAgain) {
    open();
    EXPECT_TRUE(game->_playerDisableControl);
    ASSERT_TRUE(ownRowShown());

    // Pressing the button, rather than calling CloseLeaderboard(), also covers its wiring.
    board->rangkingCanvas->FindChild("RangkingPanel")->FindChild("CloseButton")->GetComponent<ui::Button>()->Click();
    engine.Frame(0);
    EXPECT_FALSE(game->_playerDisableControl);
    EXPECT_FALSE(board->rangkingCanvas->activeSelf());

    // The own best is hidden again until the new answer says otherwise.
    answers.set(kHiScore, {200, hiScoreJson("failed", "")});
    open();
    EXPECT_EQ(server.requests(kTopScores), 2);
    EXPECT_FALSE(ownRowShown());
    EXPECT_EQ(ownLabel(), "");
}

TEST_F(LeaderboardBoard, UsingTheBoardInTheWorldOpensIt) {
    const auto world = scenes::LeaderboardPrefab(engine, {5, 0, 5}, 0);
    // The constructor pointed only its own board at the fake server, so this second board needs
    // the address too.
    world.board->leaderboardUrl = board->leaderboardUrl;
    EXPECT_EQ(world.use->_interactToolip(), scenes::kLeaderboardTooltip);
    world.use->Interact();
    engine.Frame(0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(world.board->rangkingCanvas->activeSelf());
    EXPECT_TRUE(game->_playerDisableControl);
}

}  // namespace
}  // namespace kampus::test
