// The announcement panel of the world: the first fetch a few seconds after the start, the double I,
// refreshes that reopen it only for changed texts, pictures that fail, bounded retries of a server
// that is down, and nothing at all on the headless server.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "lms/InformasiManager.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/prefabs/InformasiPanelPrefab.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

using protocol::Informasi;
using protocol::InformasiListResponse;

// Drives the announcement panel in an engine whose time the tests move by hand, against a fake
// HTTP server that counts its requests. Answers holds the reply of each endpoint and the server's
// handlers look it up on every request, so a test can change what comes next while the engine
// runs. The fixture builds the scene and points the manager at the fake server; start() then
// carries out the first fetch and settle() waits for the requests that follow from it. The tests
// step time to just before and just after a deadline and compare request counts, the rows of the
// list and the player's controls.
std::string listJson(std::vector<Informasi> data) {
    return record::encode(InformasiListResponse{"success", std::move(data)});
}

// Makes a real PNG by writing it to a file and reading the bytes back, because writePng() takes a
// path. The pixels are four bytes each, so 320 x 180 needs 230400 of them. The size is part of the
// file name, which keeps two pictures of different sizes apart in one directory.
std::string pngOfSize(const TempDir& dir, int w, int h) {
    render::PixelImage image{w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 200)};
    const auto path = dir / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(render::writePng(path.string(), image));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the fake API answers; the test changes it between requests.
class Answers {
public:
    void set(const std::string& endpoint, FakeReply reply) {
        // The same lock guards get(), so a handler running on another thread sees either the old
        // reply or the new one, never half of each.
        std::lock_guard lock(m_);
        replies_[endpoint] = std::move(reply);
    }
    FakeReply get(const std::string& endpoint) const {
        std::lock_guard lock(m_);
        const auto it = replies_.find(endpoint);
        // An endpoint without a reply answers 404. The reply is returned by value, so the caller
        // keeps a whole copy after the lock is released.
        return it == replies_.end() ? FakeReply{404, "not found"} : it->second;
    }

private:
    mutable std::mutex m_;
    std::map<std::string, FakeReply> replies_;
};

// The order matters: the tests expect the rows in the order of this list, with "2" first. The
// picture paths end in the names the fake server has handlers for.
const std::vector<Informasi> kTwo = {
    {"2", "<b>Ujian</b> dimulai Senin", "informasi/ujian.png", "2026-12-20 08:00:00"},
    {"1", "Selamat datang di kampus", "informasi/selamat.png", "2026-12-01 09:30:00"},
};

class InformasiPanel : public ::testing::Test {
protected:
    explicit InformasiPanel(std::vector<std::string> commandLine = {"kampus"}) : engine(config(commandLine)) {
        answers.set("getallinformasi.php", {200, listJson(kTwo)});
        answers.set("getallinformasilimit.php", {200, listJson(kTwo)});
        answers.set("ujian.png", {200, pngOfSize(dir, 320, 180)});
        // Four times as wide as it is high and too wide for the list, so it exercises the
        // shrinking that the 320 x 180 picture does not need.
        answers.set("selamat.png", {200, pngOfSize(dir, 1600, 400)});

        engine.MakeCurrent();
        engine.prefs().SetString("id", "41");
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        // With a current player in place the panel may open as soon as the first answer arrives;
        // one test takes the player away again to see it wait.
        game->_currentPlayer = &engine.CreateObject("Player");
        hud = &engine.CreateObject("GameUI");
        informasi = &scenes::InformasiPanelPrefab(engine, *hud);
        const std::string root = server.root();
        // Has to be set before time moves on to the first fetch, or the requests would not go to
        // the fake server.
        informasi->domainSetting = DomainSetting::forRoots({root, root, root});
        // A frame of zero length, so none of the start delay is used up before the test itself
        // begins.
        engine.Frame(0);
    }
    EngineConfig config(std::vector<std::string> commandLine) {
        EngineConfig c = testConfig(dir);
        c.commandLine = std::move(commandLine);
        return c;
    }

    bool shown() const { return informasi->panel->activeSelf(); }
    int fetches() const { return server.requests("getallinformasi.php"); }
    int refreshes() const { return server.requests("getallinformasilimit.php"); }
    // Until every request has been answered and what it started (a picture, a retry) has run.
    bool settle() {
        // One wait is not enough, since an answer can start new requests: the list asks for its
        // pictures. Each round drains what is in flight and then runs a frame of zero length for
        // the follow-ups to begin. It gives false when the requests do not finish.
        for (int i = 0; i < 3; ++i) {
            if (!pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; })) return false;
            engine.Frame(0);
        }
        return true;
    }
    // The first fetch, answered, with its pictures.
    void start() {
        // The extra 0.05 s puts the clock clearly past the deadline. A failed ASSERT in this
        // helper returns from start() only; the calling test goes on.
        engine.Advance(InformasiManager::kStartDelaySeconds + 0.05);
        ASSERT_TRUE(settle());
    }
    void pressI() {
        engine.input().press(Key::I);
        // The key is held for one frame so that the manager can see it. Two calls in a row take
        // about 0.03 s, well inside the half second of a double press.
        engine.Frame(1.0 / 60);
        engine.input().release(Key::I);
    }
    void close() {
        informasi->panel->FindChild("CloseButton")->GetComponent<ui::Button>()->Click();
        engine.Frame(0);
    }
    // The entries under the list, in their order: (kind, text) with kind T, D or P.
    std::vector<std::pair<char, std::string>> entries() const {
        std::vector<std::pair<char, std::string>> out;
        for (std::size_t i = 0; i < informasi->root->childCount(); ++i) {
            GameObject& row = informasi->root->child(i);
            // Rows that are destroyed or hidden do not count, so after a reopening the old entries
            // are not mixed with the new ones.
            if (row.destroyed() || !row.activeSelf()) continue;
            // A picture row without a texture gives an empty text, which lets a test tell a loaded
            // picture from one that is missing. Date rows are known only by their object name
            // "Date".
            if (auto* image = row.GetComponent<ui::RawImage>()) out.push_back({'P', image->texture.empty() ? "" : "picture"});
            else if (auto* text = row.GetComponent<ui::Text>()) out.push_back({row.name == "Date" ? 'D' : 'T', text->text});
        }
        return out;
    }
    ui::RawImage& picture(std::size_t i) const { return *informasi->imagetemp.at(i)->GetComponent<ui::RawImage>(); }

    // The order of these members matters. The engine's configuration uses dir, and the server's
    // handlers read answers, so both are built first. Destruction runs backwards: the engine goes
    // before the server, and the server before the answers its handlers use.
    TempDir dir;
    Answers answers;
    FakeHttpServer server{{
        {"getallinformasi.php", [this](const FakeForm&) { return answers.get("getallinformasi.php"); }},
        {"getallinformasilimit.php", [this](const FakeForm&) { return answers.get("getallinformasilimit.php"); }},
        {"ujian.png", [this](const FakeForm&) { return answers.get("ujian.png"); }},
        {"selamat.png", [this](const FakeForm&) { return answers.get("selamat.png"); }},
    }};
    Engine engine;
    GameManager* game = nullptr;
    GameObject* hud = nullptr;
    InformasiManager* informasi = nullptr;
};

TEST_F(InformasiPanel, OpensSevenSecondsAfterTheStartWithTextDateAndPictureOfEachInOrder) {
    Log::Capture log;
    engine.Advance(InformasiManager::kStartDelaySeconds - 0.1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetches(), 0) << "nothing is asked before the delay";
    EXPECT_FALSE(shown());

    // From 0.1 s before the delay to 0.05 s after it, so the fetch must fall within this window of
    // 0.15 s.
    engine.Advance(0.15);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fetches(), 1);
    EXPECT_TRUE(log.contains("geting informasi"));
    ASSERT_TRUE(shown());
    EXPECT_TRUE(game->_playerDisableControl) << "the panel holds the controls";
    EXPECT_TRUE(engine.screen().cursorVisible);
    using E = std::vector<std::pair<char, std::string>>;
    EXPECT_EQ(entries(), (E{{'T', "<b>Ujian</b> dimulai Senin"},
                            {'D', "Tanggal diterbitkan:2026-12-20 08:00:00"},
                            {'P', "picture"},
                            {'T', "Selamat datang di kampus"},
                            {'D', "Tanggal diterbitkan:2026-12-01 09:30:00"},
                            {'P', "picture"}}));
    EXPECT_TRUE(log.contains("Selamat datang di kampus")) << "each text is logged as it is shown";
    EXPECT_EQ(informasi->textemp.size(), 2u);
    EXPECT_EQ(informasi->datetemp.size(), 2u);
    EXPECT_EQ(informasi->imagetemp.size(), 2u);

    // At its own size in pixels; the wide one is made smaller in its proportions to fit the list.
    EXPECT_EQ(picture(0).rect.w, 320);
    EXPECT_EQ(picture(0).rect.h, 180);
    // The width of the list is not repeated here. Only the proportion is checked: 1600 x 400 is 4
    // to 1, so a width of 800 would have to give a height of 200.
    const float width = picture(1).rect.w;
    EXPECT_LT(width, 1600);
    EXPECT_NEAR(picture(1).rect.h, width / 4, 0.01f);

    close();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(game->_playerDisableControl) << "closing gives the controls back";
}

TEST_F(InformasiPanel, WaitsForThePlayerToJoinBeforeOpening) {
    GameObject* player = game->_currentPlayer;
    // The fetch still runs and its answer is stored, but neither the panel nor the controls may
    // change until there is a player.
    game->_currentPlayer = nullptr;  // still connecting
    start();
    ASSERT_TRUE(informasi->informasiList.has_value());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(game->_playerDisableControl);

    game->_currentPlayer = player;
    // One frame after the player appears is enough; the stored list is used and no time has to
    // pass.
    engine.Frame(0);
    ASSERT_TRUE(shown());
    close();
    EXPECT_FALSE(game->_playerDisableControl) << "the controls come back once it is closed";
    EXPECT_EQ(game->windowsCount, 0);
}

TEST_F(InformasiPanel, ReopensOnTwoPressesOfIWithinHalfASecondOnly) {
    pressI();
    pressI();
    EXPECT_FALSE(shown()) << "before the first answer the key does nothing";
    EXPECT_EQ(informasi->pressCount, 0);

    start();
    close();
    // Taken after the first showing, so that the count covers the download already made and any
    // later increase would be a second one.
    const int pictures = server.requests("ujian.png");

    pressI();
    // Longer than the half second allowed, so the next press starts a new pair and leaves the
    // count at 1.
    engine.Advance(0.6);
    pressI();
    EXPECT_FALSE(shown()) << "0.6 s apart: the second press is a new first press";
    EXPECT_EQ(informasi->pressCount, 1);

    // About 0.32 s after that press, with its own frame included, so this one completes the pair
    // and the count goes back to 0.
    engine.Advance(0.3);
    pressI();
    EXPECT_TRUE(shown());
    EXPECT_EQ(informasi->pressCount, 0);
    // Two records with a text, a date and a picture each make six rows; twelve would mean the old
    // ones stayed.
    EXPECT_EQ(entries().size(), 6u) << "the old entries went, the same list shows once";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests("ujian.png"), pictures) << "a picture of the stored list is downloaded once";
    EXPECT_EQ(entries()[2].second, "picture");

    close();
    engine.input().setTextFocus(true);
    pressI();
    pressI();
    EXPECT_FALSE(shown()) << "an I typed into a text field is text";
    engine.input().setTextFocus(false);
}

TEST_F(InformasiPanel, TheButtonOnTheWorldInterfaceOpensIt) {
    start();
    close();
    hud->FindChild("InformasiButton")->GetComponent<ui::Button>()->Click();
    engine.Frame(0);
    EXPECT_TRUE(shown());
}

TEST_F(InformasiPanel, ARefreshReopensOnlyWhenTheTextsChanged) {
    start();
    close();
    const double beforeRefresh = InformasiManager::kRefreshSeconds - 0.2;
    // The refresh time counts from the first answer. This stops 0.2 s short of it, and the 0.3 s
    // further down ends 0.1 s past it.
    engine.Advance(beforeRefresh);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 0) << "the refresh follows the first answer after 15 s";

    // Other dates and pictures, the same texts.
    std::vector<Informasi> redated = kTwo;
    redated[0].datetimeadded = "2026-12-21 10:00:00";
    redated[1].linkfoto = "informasi/lain.png";
    answers.set("getallinformasilimit.php", {200, listJson(redated)});
    Log::Capture log;
    engine.Advance(0.3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 1);
    EXPECT_TRUE(log.contains("geting informasi ber"));
    // The logged line holds the texts of the two lists, each run together without a separator,
    // with a colon between them. Dates and picture paths are not in it, so both halves are equal
    // here and the panel stays closed.
    EXPECT_TRUE(log.contains("<b>Ujian</b> dimulai SeninSelamat datang di kampus:<b>Ujian</b> dimulai SeninSelamat datang di kampus"));
    EXPECT_FALSE(shown()) << "a new date or picture is no news";
    EXPECT_EQ(informasi->informasiList->data[0].datetimeadded, "2026-12-21 10:00:00") << "but it is stored";

    std::vector<Informasi> changed = redated;
    // Placed in front, so the new text must also become the first row. Its empty picture path
    // makes it a record without a picture.
    changed.insert(changed.begin(), {"3", "Libur akhir tahun", "", "2026-12-24 07:00:00"});
    answers.set("getallinformasilimit.php", {200, listJson(changed)});
    engine.Advance(InformasiManager::kRefreshSeconds);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 2);
    ASSERT_TRUE(shown()) << "a changed text reopens the panel";
    ASSERT_FALSE(entries().empty());
    EXPECT_EQ(entries().front(), (std::pair<char, std::string>{'T', "Libur akhir tahun"}));
    EXPECT_EQ(entries()[1].second, "Tanggal diterbitkan:2026-12-24 07:00:00");
    EXPECT_EQ(informasi->textemp.size(), 3u);
}

TEST_F(InformasiPanel, WithAnotherWindowOpenAChangedRefreshIsStoredAndShownAtTheNextOpening) {
    start();
    close();
    game->DisableLikeGalery();  // another window took the controls
    // A single record in place of two, so the counts below show whether the stored list was
    // replaced or added to.
    answers.set("getallinformasilimit.php", {200, listJson({{"9", "Rapat dosen", "", "2026-12-23 13:00:00"}})});
    engine.Advance(InformasiManager::kRefreshSeconds + 0.05);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 1);
    EXPECT_FALSE(shown());
    ASSERT_EQ(informasi->informasiList->data.size(), 1u);

    // The controls are given back first, as the other window would do on closing; OpenPanel() then
    // builds its rows from the stored list without a new fetch.
    game->EnableControll();
    informasi->OpenPanel();
    ASSERT_TRUE(shown());
    ASSERT_FALSE(entries().empty());
    EXPECT_EQ(entries().front().second, "Rapat dosen");
    EXPECT_EQ(informasi->textemp.size(), 1u);
}

TEST_F(InformasiPanel, AMissingPictureCollapsesItsEntryAndKeepsTextAndDate) {
    answers.set("ujian.png", {404, "not found"});
    // The other way to fail: the request succeeds with 200, but the body is no image. It must be
    // logged and collapsed like the 404 above.
    answers.set("selamat.png", {200, "bukan gambar"});
    std::vector<Informasi> three = kTwo;
    three.push_back({"0", "Tanpa gambar", "", "2026-11-30 12:00:00"});
    answers.set("getallinformasi.php", {200, listJson(three)});
    Log::Capture log;
    start();
    ASSERT_TRUE(shown());
    // The record without a picture has an entry in imagetemp too, of size 0, so the index of a
    // picture stays the index of its record.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(picture(i).rect.w, 0) << i;
        EXPECT_EQ(picture(i).rect.h, 0) << i;
    }
    EXPECT_EQ(log.count("Error downloading image: "), 2) << "a record without a picture is no error";
    // One request for the list and two for the pictures that fail make three.
    EXPECT_EQ(server.requests(), 3) << "and asks for nothing";
    EXPECT_EQ(informasi->textemp.size(), 3u);
    EXPECT_EQ(entries()[0].second, "<b>Ujian</b> dimulai Senin");
    EXPECT_EQ(entries()[1].second, "Tanggal diterbitkan:2026-12-20 08:00:00");
}

TEST_F(InformasiPanel, AFailedRefreshRetriesTheNextFrameThenBacksOffUpToTheRefreshTime) {
    start();
    close();
    answers.set("getallinformasilimit.php", {500, "down"});
    Log::Capture log;
    engine.Advance(InformasiManager::kRefreshSeconds + 0.05);
    // Two requests: the refresh that was due and its immediate retry. Time is not advanced by a
    // whole second here, since that would let the next retry in as well.
    ASSERT_TRUE(pumpUntil(engine, [&] { return refreshes() >= 2; })) << "the first retry goes at once";
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 2) << "one request per frame, then a wait";
    EXPECT_TRUE(log.contains("Error Getting informasi"));

    // Then 1, 2, 4, 8 s and no more than 15 s between tries.
    int expected = 2;
    // Each wait is checked from both sides. For 4 s, nothing new may be asked after 3.9 s, and
    // exactly one request more must have come after 4.05 s. The six rounds take the count from 2
    // to 8.
    for (double wait : {1.0, 2.0, 4.0, 8.0, 15.0, 15.0}) {
        engine.Advance(wait - 0.1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(refreshes(), expected) << "not before " << wait << " s";
        engine.Advance(0.15);
        ASSERT_TRUE(settle());
        EXPECT_EQ(refreshes(), ++expected) << "after " << wait << " s";
    }

    // Back up: the cycle goes on at its pace, and a later failure retries at once again.
    answers.set("getallinformasilimit.php", {200, listJson(kTwo)});
    engine.Advance(15.1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), ++expected);
    answers.set("getallinformasilimit.php", {500, "down"});
    // The success in between has to reset the back-off. The due refresh and its immediate retry
    // make two more requests; with the old wait of 15 s kept, the second would not come at once.
    engine.Advance(15.1);
    ASSERT_TRUE(pumpUntil(engine, [&] { return refreshes() >= expected + 2; }));
}

TEST_F(InformasiPanel, AFailedFirstFetchLeavesTheKeyIdleUntilARefreshSucceeds) {
    // Only the first fetch is down. The refresh endpoint still answers with both records, which is
    // what lets the panel open later.
    answers.set("getallinformasi.php", {500, "down"});
    Log::Capture log;
    start();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(log.contains("Error Getting informasi"));
    EXPECT_FALSE(informasi->informasiList.has_value());
    pressI();
    pressI();
    EXPECT_FALSE(shown());

    engine.Advance(InformasiManager::kRefreshSeconds + 0.05);
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes(), 1) << "the refresh cycle starts after the first fetch, answered or not";
    EXPECT_TRUE(shown()) << "against no list, every announcement is news";
}

class InformasiOnServer : public InformasiPanel {
protected:
    // TEST_F builds its fixture without arguments, so another command line needs a class of its
    // own. The arguments must reach the base constructor because the engine is configured there.
    InformasiOnServer() : InformasiPanel({"kampus", "-batchmode", "-scene", "Buanamain", "-port", "7770"}) {}
};

TEST_F(InformasiOnServer, FetchesNothingAndIgnoresTheKey) {
    // Long enough for the first fetch and one refresh after it, so a count of zero is not just a
    // matter of asking too early.
    engine.Advance(InformasiManager::kStartDelaySeconds + InformasiManager::kRefreshSeconds + 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(), 0);
    // The list is put in by hand, so that a missing list cannot be the reason why the key does
    // nothing. The press count of 0 shows that the presses are not even counted.
    informasi->informasiList = InformasiListResponse{"success", kTwo};
    pressI();
    pressI();
    EXPECT_FALSE(shown());
    EXPECT_EQ(informasi->pressCount, 0);
}

}  // namespace
}  // namespace kampus::test
