// Announcements on SQLite and on PostgreSQL: the two public lists (newest first, the latest N), the
// command line that publishes them, the lecturers' web form, and the demo announcements.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

#include "api/cli/Commands.h"
#include "api/cli/InformasiCommands.h"
#include "api/informasi/DemoAnnouncements.h"
#include "api/informasi/InformasiService.h"
#include "api/learning/DemoClass.h"
#include "api/web/InformasiPages.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// A limit of two lets four announcements tell the limited list from the full one.
api::ApiOptions latestTwo() {
    api::ApiOptions options;
    options.latestInformasi = 2;
    return options;
}

// The tests take Backend as their parameter, so a test body must hold on both databases.
// GoogleTest builds a new fixture object for each test. The counts below assume a store that
// starts without announcements.
class InformasiTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Must come before the world is built, because that step already needs the chosen
        // database.
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }

    // Adds an announcement as the operator (no author, no picture).
    void add(const std::string& text) {
        // The refusal's message is printed when the add fails. ASSERT_TRUE leaves this helper
        // alone, so after a failure the calling test still runs on.
        api::UploadRefusal refusal;
        ASSERT_TRUE(api_.server().informasi().add({text, std::nullopt, std::nullopt}, refusal)) << refusal.message;
    }
    // Gives the texts in the order of the answer, so comparing two vectors checks content and
    // order at once. Call it on an answer that holds "data", since a lookup on a const json does
    // not add a missing key.
    std::vector<std::string> texts(const Answer& a) {
        std::vector<std::string> out;
        for (const auto& i : a.json["data"]) out.push_back(i["text"].get<std::string>());
        return out;
    }
    // Picture paths in the table and in linkfoto are relative to this folder, which is why the
    // tests use them directly as keys into folderListing.
    std::filesystem::path bucket() const { return api::bucketFolder(api_.database().dataDir()); }
    // Points a command at the same data folder and database as the server in api_, so what a
    // command publishes can be read back through that server.
    api::StoreLocation where() const { return {api_.database().dataDir(), api_.database().databaseUrl()}; }

    ApiHarness api_{GetParam(), latestTwo()};
    LearningWorld w_;
};

// "YYYY-MM-DD HH:MM:SS" in UTC, written out here independently of the server's formatter.
std::string utcText(std::int64_t unixSeconds) {
    // gmtime_r fills the caller's own struct and takes no notice of the local time zone, so the
    // result does not depend on where the test runs.
    const std::time_t t = std::time_t(unixSeconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    // The text takes 19 characters and a terminating null, so 32 bytes are enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The start time is read before the first add, and expected times are worked out from it and the
// steps of the harness clock: "pertama" at +0 s, the next two at +90 s, "keempat" at +3690 s.
TEST_P(InformasiTest, EveryCallerReadsThemNewestFirstAndTheLatestList) {
    const std::int64_t start = api_.clock().unixSeconds();
    add("pertama");
    api_.clock().advance(90s);
    add("kedua");
    add("ketiga, pada detik yang sama");  // same second: the later one still comes first
    api_.clock().advance(1h);
    add("keempat");

    // The two texts in the middle share a second, so their order shows how a tie is settled: the
    // one added later comes first.
    const std::vector<std::string> all{"keempat", "ketiga, pada detik yang sama", "kedua", "pertama"};
    // The lists are public, so a guest and a login that has run out must get the same answer as a
    // valid one. An expired token must not turn a public read into a refusal.
    const struct {
        const char* who;
        httplib::Headers headers;
        Fields fields;
    } callers[] = {
        {"a guest without token", {}, {}},
        {"a student", {{"Authorization", "Bearer " + w_.murid.token}}, {{"user_id", idText(w_.murid.id)}}},
        {"a lecturer", {{"Authorization", "Bearer " + w_.dosen.token}}, {{"user_id", idText(w_.dosen.id)}}},
        {"an expired login", {{"Authorization", "Bearer " + w_.expired.token}}, {}},
    };
    for (const auto& c : callers) {
        SCOPED_TRACE(c.who);
        const auto list = api_.post("play/api/getallinformasi.php", c.fields, c.headers);
        ASSERT_EQ(list.status, 200) << list.body;
        EXPECT_EQ(list.result(), "success");
        EXPECT_EQ(texts(list), all);
        const auto latest = api_.post("play/api/getallinformasilimit.php", c.fields, c.headers);
        // With the limit of two, the cut falls between the two announcements of the same second:
        // "ketiga" is in and "kedua" is out. The tie rule therefore decides what this list
        // contains, not just its order.
        EXPECT_EQ(texts(latest), std::vector<std::string>(all.begin(), all.begin() + 2));
    }
    // The array is copied out of the answer, so the reference taken on the next line stays valid
    // to the end of the test.
    const auto data = api_.post("play/api/getallinformasi.php", {}).json["data"];
    // Newest first puts the oldest announcement, "pertama", at the back.
    const auto& first = data.back();
    EXPECT_EQ(first["datetimeadded"], utcText(start));
    // 90 s before the second add and 3600 s before the fourth make 3690 s after the start.
    EXPECT_EQ(data[0]["datetimeadded"], utcText(start + 90 + 3600));
    // An announcement without a picture gives an empty string here, not null or a missing field.
    EXPECT_EQ(first["linkfoto"], "");
    // The id is sent as a JSON string of digits; get<std::string>() would throw on a number.
    EXPECT_TRUE(std::regex_match(first["id"].get<std::string>(), std::regex("[0-9]+")));
}

// Runs the refused commands first and the two accepted ones last, then checks table, folder and
// listing once. The order of the accepted rows matters, because rows[0] and rows[1] are read by
// position.
TEST_P(InformasiTest, TheCommandLinePublishesWithAPictureAndRefusesStudentAuthors) {
    const auto picture = std::filesystem::path(api_.database().dataDir()) / ".." / "poster.png";
    const auto notPicture = std::filesystem::path(api_.database().dataDir()) / ".." / "poster.gif";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a command reads it.
    std::ofstream(picture, std::ios::binary) << samplePng(8);
    // Starts with a valid GIF signature but holds no image, so a check of the first bytes alone
    // would accept it; the refusal has to come from decoding.
    std::ofstream(notPicture, std::ios::binary) << "GIF89a, and nothing after";
    // Returns the exit code with stdout and stderr joined, so a case can look for its message
    // without naming the stream. Both captures are ended before returning, because GoogleTest
    // allows one capture per stream at a time.
    const auto quietly = [](auto command) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = command();
        const std::string out = ::testing::internal::GetCapturedStdout();
        return std::pair(code, out + ::testing::internal::GetCapturedStderr());
    };
    const api::UploadLimits limits;
    const struct {
        const char* what;
        api::InformasiToAdd add;
        int code;
        const char* says;
    } cases[] = {
        {"a student author", {"Libur", "", "murid"}, 1, "murid is not a lecturer (Dosen)"},
        {"an unknown author", {"Libur", "", "siapa"}, 1, "no account has the e-mail or user name siapa"},
        {"a picture that does not decode", {"Libur", notPicture.string(), ""}, 1, "bukan gambar PNG, JPEG, GIF atau BMP"},
        {"a blank text", {"   ", "", ""}, 1, "needs a text"},
        {"a lecturer with a picture", {"Kuliah umum hari Jumat", picture.string(), "dosen@kampus.test"}, 0, ""},
        {"the operator", {"Server dirawat malam ini", "", ""}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a refusal is compared with the folder as it stood just
        // before that command.
        const auto before = folderListing(bucket());
        const auto [code, said] = quietly([&] { return api::runInfoAdd(where(), c.add, limits); });
        EXPECT_EQ(code, c.code) << said;
        // An empty expected text is found at position 0 of any output, so for the accepted cases
        // the exit code is the real check.
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (code != 0) {
            // A refused command must leave no picture behind, which matters for the case that
            // names a file.
            EXPECT_EQ(folderListing(bucket()), before);
        }
    }

    // Reads the table itself, ordered by insertion. Exactly two rows also show that the four
    // refused commands stored nothing.
    const auto rows = api_.server().store().run(
        "SELECT text, picture_path, author_id FROM announcements ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(0), "Kuliah umum hari Jumat");
    // The stored name is 32 hex digits with the extension, so the author's file name "poster.png"
    // does not survive.
    EXPECT_TRUE(std::regex_match(rows[0].text(1), std::regex("informasi/[0-9a-f]{32}\\.png"))) << rows[0].text(1);
    // The bytes in the bucket must equal the source file; at() throws if the stored path names no
    // file there.
    EXPECT_EQ(folderListing(bucket()).at(rows[0].text(1)), samplePng(8));
    // The author was given by e-mail, and the row holds the id of that account.
    EXPECT_EQ(rows[0].integer(2), w_.dosen.id);
    EXPECT_TRUE(rows[1].isNull(2)) << "the operator writes without an author";

    const auto [code, listed] = quietly([&] { return api::runInfoList(where()); });
    EXPECT_EQ(code, 0);
    // The operator's announcement was added last, so it must stand nearer the top of the listing.
    EXPECT_LT(listed.find("Server dirawat malam ini"), listed.find("Kuliah umum hari Jumat")) << listed;
    EXPECT_NE(listed.find(rows[0].text(1)), std::string::npos) << listed;
}

// Refused posts come first and are followed by a check that table and bucket are still empty; then
// two accepted posts are read back through the service and the page.
TEST_P(InformasiTest, TheWebFormPublishesWithItsFormTokenOnly) {
    const auto s = webSession(api_, "dosen", "password-dosen");
    const auto page = api_.request("GET", api::web::kInformasiPage, "", "", {{"Cookie", s.cookie}});
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("enctype=\"multipart/form-data\""), std::string::npos);
    // The token in the page must be that of the session, since the posts below send it back as the
    // csrf field.
    EXPECT_NE(page.body.find("value=\"" + s.formToken + "\""), std::string::npos);
    EXPECT_NE(page.body.find("Belum ada pengumuman."), std::string::npos);

    // Sends the session cookie with all its posts, so a 403 from it is due to the form token and
    // not to a missing login.
    const auto post = [&](const std::string& csrf, const std::string& text, const std::vector<FilePart>& files) {
        return api_.request("POST", api::web::kInformasiPage, multipartBody({{"csrf", csrf}, {"text", text}}, files),
                            multipartType(), {{"Cookie", s.cookie}});
    };
    const FilePart none{"gambar", "", "application/octet-stream", ""};  // what a browser sends without a choice
    const FilePart poster{"gambar", "poster.png", "image/png", samplePng()};
    EXPECT_EQ(post("", "Tanpa token", {none}).status, 403);
    // Carries a picture that would be accepted, so the empty bucket below shows that a refused
    // token also keeps the upload out.
    EXPECT_EQ(post("salah", "Token lain", {poster}).status, 403);
    const auto blank = post(s.formToken, "  ", {none});
    EXPECT_EQ(blank.status, 400);
    EXPECT_NE(blank.body.find("Teks pengumuman tidak boleh kosong."), std::string::npos) << blank.body;
    // The signature and declared type are those of a PNG and only the content is broken, so
    // neither the name nor the type sent by the browser may decide.
    const auto notPicture = post(s.formToken, "Gambar rusak", {{"gambar", "x.png", "image/png", "\x89PNG\r\n\x1a\nrusak"}});
    EXPECT_EQ(notPicture.status, 415);
    EXPECT_NE(notPicture.body.find("bukan gambar PNG, JPEG, GIF atau BMP"), std::string::npos) << notPicture.body;
    // Covers the four refused posts above: two for the token, one for the blank text, one for the
    // picture.
    EXPECT_EQ(api_.server().informasi().all().size(), 0u);
    EXPECT_EQ(folderListing(bucket()).size(), 0u);
    // Without cookie, the post is refused like every signed-in page's.
    EXPECT_EQ(api_.request("POST", api::web::kInformasiPage, multipartBody({{"csrf", s.formToken}, {"text", "x"}}, {}),
                           multipartType())
                  .status,
              403);

    const auto plain = post(s.formToken, "Tanpa gambar <b>tebal</b>", {none});
    // 303 makes the browser load the page with GET, so a reload does not publish the announcement
    // again.
    EXPECT_EQ(plain.status, 303) << plain.body;
    EXPECT_EQ(plain.header("Location"), api::web::kInformasiPage);
    // Puts the second post in a later second, so the order checked below follows from the time and
    // not from the tie rule.
    api_.clock().advance(1s);
    EXPECT_EQ(post(s.formToken, "Dengan gambar", {poster}).status, 303);

    const auto list = api_.server().informasi().all();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, "Dengan gambar");
    EXPECT_EQ(folderListing(bucket()).at(list[0].linkfoto), samplePng());
    EXPECT_EQ(list[1].linkfoto, "");
    const auto shown = api_.request("GET", api::web::kInformasiPage, "", "", {{"Cookie", s.cookie}});
    // The markup typed into the text must come back escaped, so that it is shown as characters and
    // not run as HTML.
    EXPECT_NE(shown.body.find("Tanpa gambar &lt;b&gt;tebal&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(shown.body.find("src=\"merapin/" + list[0].linkfoto + "\""), std::string::npos);
    EXPECT_NE(shown.body.find("href=\"informasi.html\">Pengumuman</a>"), std::string::npos) << "linked from the bar";
}

// Seeding twice must give the same result as seeding once: two announcements, not four.
TEST_P(InformasiTest, TheDemoAnnouncementsAreMadeOnceWithTheirPicture) {
    // Both calls write to this stream; the "already there" looked for below is the second call's
    // report.
    std::ostringstream out;
    api::seedDemoAnnouncements(api_.server().informasi(), out);
    api::seedDemoAnnouncements(api_.server().informasi(), out);
    EXPECT_NE(out.str().find("already there"), std::string::npos) << out.str();
    const auto list = api_.post("play/api/getallinformasi.php", {});
    ASSERT_EQ(list.json["data"].size(), 2u);
    std::size_t pictures = 0;
    for (const auto& i : list.json["data"]) {
        const std::string path = i["linkfoto"];
        if (path.empty()) continue;
        ++pictures;
        // Sends no cookie or token, so the picture must be readable by a guest, as the list that
        // names it is.
        EXPECT_EQ(api_.request("GET", "merapin/" + path, "", "").status, 200);
    }
    // Without this count the loop would also pass if no announcement had a picture and nothing was
    // fetched.
    EXPECT_EQ(pictures, 1u);
}

// Runs the whole suite once for each backend; BackendName supplies the suffix in the test names.
INSTANTIATE_TEST_SUITE_P(Backends, InformasiTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

}  // namespace
}  // namespace kampus::test
