// The question and option picture views of a question card against a fake bucket: what each kind of
// answer shows and logs after the 0.5 s wait, the retry that only follows a failure, the newest
// request winning, and the question picture's size with the card measured anew 0.2 s later.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/VerticalLayout.h"
#include "quiz/PlaceholderPictures.h"
#include "quiz/QuestionCard.h"
#include "scenes/prefabs/QuisPanelPrefab.h"
#include "tests/quiz/PictureServer.h"

namespace kampus::test {
namespace {

using quiz::QuisImageManager;
using quiz::QuisOptionImageManager;

// Fills a question card in a test engine, lets its picture views fetch from a fake bucket, and
// checks textures, logs, request counts and sizes after each step. The fixture begins with
// narrow.png loaded in both the question view and option b, so each test starts with one request
// per view already made. Tests advance the engine's clock past a view's wait first and then wait
// for the answers, since before that there is nothing to wait for. Card heights need a further
// 0.21 s, because the layout is switched off for a while after a picture arrives. This helper
// builds the question data, varying only the question picture and option b.
protocol::SoalJawabanQuis question(const std::string& picture, const std::string& optionB = "Bandung") {
    return {"11", "Ibu kota Indonesia?", "Jakarta", optionB, "Surabaya", "Medan", "Makassar", "", picture};
}

struct PictureViewsFixture : ::testing::Test {
    PictureClient client;
    // The members from here on are initialised in the order they stand, and each needs an earlier
    // one: the card needs the list, the helper needs the card, and the views are reached through
    // the helper.
    GameObject& list = client.engine.CreateObject("List");
    GameObject& card = scenes::QuisCard(list);
    SoalOptionHelper& h = *card.GetComponent<SoalOptionHelper>();
    QuisImageManager& soal = *h.soalPicture;
    // Options count from 0, so 1 is option b.
    QuisOptionImageManager& opsiB = *h.optionPicture(1);
    ui::VerticalLayout& layout = *card.GetComponent<ui::VerticalLayout>();

    // A card as the quiz screen fills it: a question picture, and option b a picture.
    PictureViewsFixture() {
        quiz::FillQuestionCard(card, question("narrow.png", "#gambar#narrow.png"), true);
        client.engine.Advance(0.5);
        client.waitIdle();
        client.engine.Advance(0.21);
    }
    float cardHeight() const { return card.GetComponent<ui::Panel>()->rect.h; }
    // Ends the 0.5 s wait and takes in the answers, but stops short of the new card measurement. A
    // test that needs the new height has to advance 0.21 s more.
    void settle() {
        client.engine.Advance(0.5);
        ASSERT_TRUE(client.waitIdle());
    }
};

TEST_F(PictureViewsFixture, BothViewsShowEachKindOfAnswerAndOnlyTheOptionViewLogsIt) {
    // An empty path counts as no failure: the old texture stays and lastfail is cleared. A server
    // error and an undecodable file both end in the error picture.
    struct Case {
        std::string path;
        std::string texture;  // empty: the picture's own key
        bool lastfail;
        std::vector<std::string> optionLogs;
    } cases[] = {
        {"", "before", false, {"Link kosong."}},
        {"broken.png", quiz::kErrorPicture, true, {"Error downloading image: HTTP 500", "/merapin/broken.png"}},
        {"text.png", quiz::kErrorPicture, true, {"Failed to create texture from downloaded image."}},
        {"narrow.png", "", false, {}},
    };
    const char* allLines[] = {"Link kosong.", "Error downloading image", "Failed to create texture"};
    for (const auto& c : cases) {
        for (bool optionView : {false, true}) {
            const std::string which = c.path + (optionView ? " (option)" : " (question)");
            ui::RawImage& image = optionView ? *opsiB.image : *soal.image;
            bool& lastfail = optionView ? opsiB.lastfail : soal.lastfail;
            image.texture = "before";
            // Starts the flag at the opposite of the expected value, so a view that never writes
            // it fails the case.
            lastfail = !c.lastfail;
            Log::Capture log;
            if (optionView) {
                opsiB.StartDownload(c.path);
                EXPECT_TRUE(log.contains("is active:True")) << which;
            } else {
                // The question view reads its path from link, while the option view takes it as an
                // argument.
                soal.link = c.path;
                soal.StartDownload();
            }
            EXPECT_EQ(optionView ? opsiB.link : soal.link, c.path);
            // 0.45 s and then 0.1 s more put one check on each side of the 0.5 s wait.
            client.engine.Advance(0.45);
            EXPECT_EQ(image.texture, "before") << which << ": nothing before 0.5 s";
            client.engine.Advance(0.1);
            ASSERT_TRUE(client.waitIdle());
            EXPECT_EQ(image.texture, c.texture.empty() ? client.keyOf(c.path) : c.texture) << which;
            EXPECT_EQ(lastfail, c.lastfail) << which;
            // One loop, two meanings: the option view must log each line and the question view
            // must not.
            for (const auto& line : c.optionLogs)
                EXPECT_EQ(log.contains(line), optionView) << which << ": " << line;
            if (optionView) continue;
            // The loop above checks only the lines of its own case, which are none for narrow.png.
            // Here the question view is held to all three.
            for (const char* line : allLines) EXPECT_FALSE(log.contains(line)) << which << " logs " << line;
        }
    }
}

TEST_F(PictureViewsFixture, BothViewsRetryOnlyAfterAFailure) {
    soal.link = "flaky.png";
    soal.StartDownload();
    opsiB.StartDownload("flaky.png");
    settle();
    ASSERT_TRUE(soal.lastfail);
    ASSERT_TRUE(opsiB.lastfail);
    // One failed request from each view.
    ASSERT_EQ(client.bucket.server.requests("flaky.png"), 2);
    client.bucket.flakyWorks = true;
    // Hidden first, so the next check can tell that the retry itself shows the view.
    soal.gameObject().SetActive(false);
    soal.RetyDownload();
    EXPECT_TRUE(soal.gameObject().activeSelf()) << "a retry shows the view";
    opsiB.RetyDownload();
    // No 0.5 s is advanced before this, as it is after StartDownload: a retry needs only its
    // answer.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.bucket.server.requests("flaky.png"), 4);
    EXPECT_FALSE(soal.lastfail);
    EXPECT_EQ(opsiB.image->texture, client.keyOf("flaky.png"));
    soal.RetyDownload();
    opsiB.RetyDownload();
    // Longer than the 0.5 s wait, so a request that was merely delayed would be counted too.
    client.engine.Advance(1);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.bucket.server.requests("flaky.png"), 4) << "nothing failed: nothing to retry";
}

TEST_F(PictureViewsFixture, AClickOnTheQuestionsErrorPictureTriesAgain) {
    // The picture loaded well, so this click must not fetch it again.
    soal.image->onClick.Invoke();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.bucket.server.requests("narrow.png"), 2) << "the question and option b, once each";
    quiz::FillQuestionCard(card, question("flaky.png"), true);
    settle();
    ASSERT_EQ(soal.image->texture, quiz::kErrorPicture);
    client.bucket.flakyWorks = true;
    soal.image->onClick.Invoke();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(soal.image->texture, client.keyOf("flaky.png"));
    // Option b is plain text on this card, so both requests are the question view's: the failed
    // one and the click's.
    EXPECT_EQ(client.bucket.server.requests("flaky.png"), 2);
}

TEST_F(PictureViewsFixture, TheNewestRequestOfAViewWins) {
    opsiB.StartDownload("wide.png");
    // Still inside the first request's 0.5 s, so the second call replaces it before anything is
    // sent.
    client.engine.Advance(0.3);
    opsiB.StartDownload("narrow.png");
    settle();
    EXPECT_EQ(client.bucket.server.requests("wide.png"), 0) << "replaced within its wait";
    EXPECT_EQ(opsiB.image->texture, client.keyOf("narrow.png"));

    opsiB.StartDownload("slow.png");
    client.engine.Advance(0.5);
    // Makes sure the slow request has reached the server. Otherwise the next call would replace it
    // within its wait and repeat the case above.
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return client.bucket.server.requests("slow.png") == 1; }));
    EXPECT_EQ(opsiB.image->texture, quiz::kLoadingPicture);
    opsiB.StartDownload("broken.png");
    client.engine.Advance(0.5);
    ASSERT_TRUE(pumpUntil(client.engine, [&] { return opsiB.lastfail; }));
    // Releases the older answer after the newer one has failed. If it were still applied, the
    // error picture would be overwritten.
    client.bucket.letSlowGo();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(opsiB.image->texture, quiz::kErrorPicture) << "the older answer came last, and lost";
    EXPECT_EQ(opsiB.link, "broken.png");
}

TEST_F(PictureViewsFixture, TheQuestionPictureTakesItsWidthUpToTheLimitAndTheCardGrowsToHoldIt) {
    struct Case {
        std::string path;
        bool useImageHeight;
        float width, height;
    } cases[] = {
        {"wide.png", true, 700, 52.5f},  // 1200 x 90, narrowed to 700 in its own shape
        {"narrow.png", true, 300, 120},  // 300 x 120
        {"tall.png", true, 400, 600},    // 400 x 600
        {"tall.png", false, 400, 200},   // the view's own height instead
    };
    for (const auto& c : cases) {
        quiz::FillQuestionCard(card, question(c.path), true);
        // Set before the wait ends, because the size is worked out when the picture arrives.
        soal.useImageHeight = c.useImageHeight;
        const float before = cardHeight();
        const float pictureBefore = soal.image->rect.h;
        settle();
        EXPECT_EQ(soal.image->rect.w, c.width) << c.path;
        EXPECT_EQ(soal.image->rect.h, c.height) << c.path;
        // Measured anew only once the layout has been off for 0.2 s.
        EXPECT_FALSE(layout.enabled()) << c.path;
        EXPECT_EQ(cardHeight(), before) << c.path;
        client.engine.Advance(0.21);
        EXPECT_TRUE(layout.enabled()) << c.path;
        // The card changes by the difference between the pictures: if one of 120 gives way to one
        // of 52.5, it loses 67.5.
        EXPECT_EQ(cardHeight(), before - pictureBefore + c.height) << c.path;
    }
}

TEST_F(PictureViewsFixture, ACardWithoutAQuestionPictureLeavesNoRoomForIt) {
    quiz::FillQuestionCard(card, question("narrow.png"), true);
    settle();
    client.engine.Advance(0.21);
    const float withPicture = cardHeight();
    quiz::FillQuestionCard(card, question(""), true);
    EXPECT_FALSE(h.soalPictureArea()->activeSelf());
    // The picture's 120 goes and so does one spacing, at once and without waiting for a download.
    EXPECT_EQ(cardHeight(), withPicture - 120 - layout.spacing);
    const GameObject& options = *card.FindDescendant("Opsi");
    EXPECT_EQ(options.GetComponent<ui::Widget>()->rect.y, h.soal->rect.y + h.soal->rect.h + layout.spacing)
        << "the options follow the question text";
}

TEST_F(PictureViewsFixture, ACardHiddenWhileItWasMeasuredMeasuresWhenShownAgain) {
    quiz::FillQuestionCard(card, question("wide.png"), true);
    const float before = cardHeight();
    const float pictureBefore = soal.image->rect.h;
    settle();
    ASSERT_FALSE(layout.enabled());
    // Hides the card during the 0.2 s in which its layout is off.
    card.SetActive(false);
    client.engine.Advance(0.3);
    EXPECT_TRUE(layout.enabled()) << "the layout is not left switched off";
    EXPECT_EQ(cardHeight(), before);
    card.SetActive(true);
    // Measured as soon as it is shown, with no time advanced: the new picture's 52.5 replaces the
    // old height.
    EXPECT_EQ(cardHeight(), before - pictureBefore + 52.5f);
}

}  // namespace
}  // namespace kampus::test
