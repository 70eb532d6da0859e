// Uploads over HTTP, on SQLite and on PostgreSQL: whatever the file name says and whatever the bytes
// are, a file lands only inside the bucket under a name the server drew, only when its content is
// what it must be, and a refused or broken-off upload changes nothing.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>

#include "api/learning/DemoClass.h"
#include "api/web/InformasiPages.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// These are 204800 and 102400 bytes. The tests below build bodies at exactly these sizes and one
// byte above, so they follow a change made here.
constexpr std::size_t kMaxPdf = 200 * 1024, kMaxPicture = 100 * 1024;

// The options for the whole fixture. The two short timeouts matter to the test that stops sending
// half way: it waits for the server to give up, and its own wait is bounded at five seconds per
// poll.
api::ApiOptions smallLimits() {
    api::ApiOptions options;
    options.uploads.maxPdfBytes = kMaxPdf;
    options.uploads.maxPictureBytes = kMaxPicture;
    options.limits.uploadBodyTimeout = 300ms;  // the broken-off client is cut by this
    options.limits.lingerTimeout = 100ms;
    return options;
}

enum class Target { ModulePdf, InformasiPicture };

// One upload and the answer it must get. The name and the bytes are std::string, not C strings,
// because some cases carry a NUL inside.
struct SafetyCase {
    const char* name;
    Target target;
    std::string fileName;
    std::string bytes;
    int status;  // 200 (the endpoint) or 303 (the web form) when stored
};

// Runs each test against one backend with a server and a learning world of its own. The helpers
// send uploads through HTTP but read the outcome straight from the store and the data folder, so a
// test does not depend on what the server says about itself.
class UploadTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The check for the backend stands before the world is built, since building it already
        // needs the database.
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }

    std::filesystem::path dataDir() const { return api_.database().dataDir(); }
    std::filesystem::path bucket() const { return api::bucketFolder(api_.database().dataDir()); }

    // An empty token sends no Authorization header at all, which is how a guest is played. The
    // id_owner field is sent even when it is empty. The part claims application/pdf whatever the
    // bytes are, so a refusal for wrong content has to come from looking at the bytes.
    Answer uploadPdf(const std::string& token, std::int64_t module, const std::string& fileName,
                     const std::string& bytes, const std::string& owner = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        const Fields fields{{"id", idText(module)}, {"id_owner", owner}};
        return api_.request("POST", "play/api/uploadmateripdf.php",
                            multipartBody(fields, {{"file", fileName, "application/pdf", bytes}}), multipartType(),
                            headers);
    }
    // Posts the web form with the session's cookie and its matching form token. The part claims
    // image/png even when a case puts a PDF in it.
    Answer postInformasi(const WebSession& s, const std::string& text, const std::string& fileName,
                         const std::string& bytes) {
        return api_.request("POST", api::web::kInformasiPage,
                            multipartBody({{"csrf", s.formToken}, {"text", text}},
                                          {{"gambar", fileName, "image/png", bytes}}),
                            multipartType(), {{"Cookie", s.cookie}});
    }
    // The row is dereferenced without a check, so the module must exist.
    std::string pdfPathOf(std::int64_t module) {
        return api_.server().store().runOne("SELECT pdf_path FROM modules WHERE id = ?", {module})->text(0);
    }
    // The highest id counts as the newest; with no announcement the result is empty, which matches
    // neither stored-name pattern.
    std::string newestPicture() {
        const auto row = api_.server().store().runOne(
            "SELECT picture_path FROM announcements ORDER BY id DESC LIMIT 1");
        return row ? row->text(0) : "";
    }
    std::size_t announcementCount() {
        return std::size_t(api_.server().store().runOne("SELECT COUNT(*) FROM announcements")->integer(0));
    }

    // The server is built with the test parameter before SetUp runs; the world is filled in there.
    ApiHarness api_{GetParam(), smallLimits()};
    LearningWorld w_;
};

// Runs all cases against one server without resetting it, so a stored PDF becomes the previous
// file of the cases after it. Each case compares the complete data folder before and after, which
// would also show a file written in an unexpected place below it.
TEST_P(UploadTest, EveryUploadLandsInsideTheBucketUnderADrawnNameOrChangesNothing) {
    const std::string pdf = samplePdf(), png = samplePng();
    std::string oversized = pdf;
    // Pads the sample to 204801 bytes, one over the limit. The case at exactly the limit cuts the
    // last blank off again. The sample has to be smaller than the limit, or the unsigned
    // subtraction would wrap.
    oversized.append(kMaxPdf + 1 - pdf.size(), ' ');  // a PDF may carry trailing blanks
    std::string bigPicture = png;
    bigPicture.append(kMaxPicture + 1 - png.size(), '\0');
    const SafetyCase cases[] = {
        {"parent folders in the name", Target::ModulePdf, "../../../escape.pdf", pdf, 200},
        {"absolute path", Target::ModulePdf, "/tmp/absolute.pdf", pdf, 200},
        {"spaces", Target::ModulePdf, "pdf1 pembelajaran1.pdf", pdf, 200},
        {"NUL in the name", Target::ModulePdf, "a\0/../b.pdf"s, pdf, 200},
        {"not UTF-8", Target::ModulePdf, "\xff\xfe\x80.pdf", pdf, 200},
        {"no name at all", Target::ModulePdf, "", pdf, 200},
        {"a PDF at exactly the limit", Target::ModulePdf, "full.pdf", oversized.substr(0, kMaxPdf), 200},
        {"wrong magic", Target::ModulePdf, "materi.pdf", "<html>not a pdf</html>", 415},
        {"right magic, no document", Target::ModulePdf, "materi.pdf", "%PDF-1.7\n% nothing follows\n", 415},
        {"a picture named .pdf", Target::ModulePdf, "materi.pdf", png, 415},
        {"one byte over the limit", Target::ModulePdf, "big.pdf", oversized, 413},
        {"picture with parent folders", Target::InformasiPicture, "../../x.png", png, 303},
        {"picture with an absolute path", Target::InformasiPicture, "/etc/x.png", png, 303},
        {"a PDF named .png", Target::InformasiPicture, "x.png", pdf, 415},
        {"PNG signature, broken data", Target::InformasiPicture, "x.png", png.substr(0, 8) + "garbage", 415},
        {"picture cut short", Target::InformasiPicture, "x.png", png.substr(0, png.size() / 2), 415},
        {"picture over the limit", Target::InformasiPicture, "x.png", bigPicture, 413},
    };
    const auto session = webSession(api_, "dosen", "password-dosen");
    // A first PDF, so each refusal has a previous file to keep.
    ASSERT_EQ(uploadPdf(w_.dosen.token, w_.pdfModule, "first.pdf", samplePdf("first")).status, 200);
    // regex_match needs the whole path to fit: one fixed folder, 32 lowercase hex digits and the
    // extension. Nothing of the client's file name can therefore be left in it.
    const std::regex pdfName("materi/[0-9a-f]{32}\\.pdf"), pngName("informasi/[0-9a-f]{32}\\.png");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither listing is const, because the expected differences are erased from both further
        // down.
        auto before = folderListing(dataDir());
        const std::string previousPdf = pdfPathOf(w_.pdfModule);
        const std::size_t announcements = announcementCount();

        const auto a = c.target == Target::ModulePdf ? uploadPdf(w_.dosen.token, w_.pdfModule, c.fileName, c.bytes)
                                                     : postInformasi(session, "Pengumuman", c.fileName, c.bytes);
        EXPECT_EQ(a.status, c.status) << a.body;
        auto after = folderListing(dataDir());
        // A refusal has to leave the files, the module's path and the number of announcements
        // alone. The path is compared too, because a row pointing at a new name would not show in
        // the folder listing.
        if (a.status >= 400) {
            EXPECT_EQ(after, before) << "a refusal leaves every file as it was";
            EXPECT_EQ(pdfPathOf(w_.pdfModule), previousPdf);
            EXPECT_EQ(announcementCount(), announcements);
            if (c.target == Target::ModulePdf) {
                EXPECT_EQ(a.result(), "failed");
            }
            continue;
        }
        const std::string stored = c.target == Target::ModulePdf ? pdfPathOf(w_.pdfModule) : newestPicture();
        EXPECT_TRUE(std::regex_match(stored, c.target == Target::ModulePdf ? pdfName : pngName)) << stored;
        const std::string key = "bucket/" + stored;
        // This has to be an ASSERT: indexing the map below would otherwise insert an empty entry
        // for a missing key.
        ASSERT_EQ(after.count(key), 1u) << "stored inside the bucket";
        EXPECT_EQ(after[key], c.bytes);
        // Take the new file out of the later listing and the replaced PDF out of the earlier one,
        // and the two must be equal. A picture replaces nothing, so only its new file is taken
        // out.
        after.erase(key);
        // The replaced PDF was used by this module only, so it went; nothing else changed anywhere.
        if (c.target == Target::ModulePdf) {
            EXPECT_EQ(before.erase("bucket/" + previousPdf), 1u);
        }
        EXPECT_EQ(after, before);
    }
}

// A body longer than the upload route takes is refused before it is read, and leaves nothing; one
// byte less reaches the route (which then refuses the bytes for what they are).
TEST_P(UploadTest, TheUploadRouteHasABodyLimitOfItsOwn) {
    // The route allows the largest PDF plus a fixed allowance for the multipart framing around it.
    const std::size_t limit = kMaxPdf + api::kMultipartOverheadBytes;
    const auto before = folderListing(dataDir());
    // The body is only the letter x and never contains the boundary, so it cannot be parsed as
    // multipart. That separates the two answers: 413 comes from the size, 400 from the content.
    const auto post = [&](std::size_t size) {
        return api_.request("POST", "play/api/uploadmateripdf.php", std::string(size, 'x'), multipartType(),
                            {{"Authorization", "Bearer " + w_.dosen.token}});
    };
    EXPECT_EQ(post(limit + 1).status, 413);
    EXPECT_EQ(post(limit).status, 400);
    EXPECT_EQ(folderListing(dataDir()), before);
}

// Speaks HTTP over a raw socket, because the request must promise more bytes than it sends. A
// first PDF is stored beforehand, so the test also shows that the module keeps its old file.
TEST_P(UploadTest, AClientThatStopsHalfWayLeavesNothingBehind) {
    ASSERT_EQ(uploadPdf(w_.dosen.token, w_.pdfModule, "first.pdf", samplePdf("first")).status, 200);
    const auto before = folderListing(dataDir());
    const std::string previous = pdfPathOf(w_.pdfModule);

    const std::string body = multipartBody({{"id", idText(w_.pdfModule)}},
                                           {{"file", "half.pdf", "application/pdf", samplePdf("half")}});
    // Content-Length names the full body while only half of it follows, so the server goes on
    // waiting for the rest until its deadline.
    const std::string head = "POST /play/api/uploadmateripdf.php HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                             w_.dosen.token + "\r\nContent-Type: " + multipartType() +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    const int fd = api_.connectFrom();
    ASSERT_GE(fd, 0);
    const std::string sent = head + body.substr(0, body.size() / 2);
    // MSG_NOSIGNAL turns a connection closed by the peer into an error return; otherwise SIGPIPE
    // could end the whole test program.
    ASSERT_EQ(::send(fd, sent.data(), sent.size(), MSG_NOSIGNAL), ssize_t(sent.size()));
    // The body deadline closes the connection; wait for that (bounded), reading the refusal.
    std::string received;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    bool closed = false;
    // Each poll waits up to 5 seconds, far longer than the 300 ms body deadline. A poll that times
    // out leaves closed false, and the check after the loop then fails instead of the test
    // hanging.
    while (!closed && ::poll(&p, 1, 5000) > 0) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // the connection having ended.
        if (n <= 0) {
            closed = true;
        } else {
            received.append(buf, std::size_t(n));
        }
    }
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_NE(received.find(" 408 "), std::string::npos) << received;
    EXPECT_EQ(folderListing(dataDir()), before);
    EXPECT_EQ(pdfPathOf(w_.pdfModule), previous);
}

// Tries callers without the right first, then bad module ids, and only then compares the folder
// and the path, so one comparison covers all refusals. The accepted upload comes last because it
// changes both.
TEST_P(UploadTest, OnlyTheClassLecturerUploadsAndEveryRefusalIsA4xx) {
    const auto before = folderListing(dataDir());
    const std::string previous = pdfPathOf(w_.pdfModule);
    const struct {
        const char* who;
        std::string token;
        std::string owner;
        int status;
    } cases[] = {
        {"student of the class", w_.murid.token, "", 403},
        {"student naming the lecturer", w_.murid.token, idText(w_.dosen.id), 403},
        {"another class's lecturer", w_.otherDosen.token, "", 403},
        {"no token (a guest)", "", "", 401},
        {"no token, naming the lecturer", "", idText(w_.dosen.id), 401},
        {"an expired login", w_.expired.token, "", 401},
        {"the lecturer naming another user", w_.dosen.token, idText(w_.murid.id), 403},
    };
    // The endpoint tells an unknown caller (401) from a known one without the right (403). Naming
    // the lecturer in id_owner helps neither, as the identity comes from the token.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const auto a = uploadPdf(c.token, w_.pdfModule, "x.pdf", samplePdf(), c.owner);
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_EQ(a.result(), "failed");
    }
    EXPECT_EQ(uploadPdf(w_.otherDosen.token, w_.pdfModule, "x.pdf", samplePdf()).message(), "Modul ini bukan milik anda!");
    EXPECT_EQ(uploadPdf(w_.dosen.token, 999999, "x.pdf", samplePdf()).status, 404);
    EXPECT_EQ(uploadPdf(w_.dosen.token, 0, "x.pdf", samplePdf()).status, 404);
    // Built by hand because uploadPdf takes the module as a number and could not send this text.
    // It is refused as malformed with 400, not looked up as module 1.
    EXPECT_EQ(api_.request("POST", "play/api/uploadmateripdf.php",
                           multipartBody({{"id", "1 OR 1=1"}}, {{"file", "x.pdf", "application/pdf", samplePdf()}}),
                           multipartType(), {{"Authorization", "Bearer " + w_.dosen.token}})
                  .status,
              400);
    EXPECT_EQ(folderListing(dataDir()), before);
    EXPECT_EQ(pdfPathOf(w_.pdfModule), previous);

    // Naming oneself as the owner is allowed; the changed path proves that the upload took effect.
    const auto ok = uploadPdf(w_.dosen.token, w_.pdfModule, "x.pdf", samplePdf(), idText(w_.dosen.id));
    EXPECT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.result(), "success");
    EXPECT_NE(pdfPathOf(w_.pdfModule), previous);
}

// Two modules share one file, then each gets a new PDF in turn. The first replacement must leave
// the shared file, since one row still names it; the second removes the last use, and the file
// goes with it.
TEST_P(UploadTest, AReplacedPdfGoesOnlyWhenNoModuleUsesItAnyMore) {
    ASSERT_EQ(uploadPdf(w_.dosen.token, w_.pdfModule, "a.pdf", samplePdf("shared")).status, 200);
    const std::string shared = pdfPathOf(w_.pdfModule);
    // A copied subject's module points at the same file.
    api_.server().store().run("UPDATE modules SET pdf_path = ? WHERE id = ?", {shared, w_.plainModule});
    const auto file = bucket() / shared;

    ASSERT_EQ(uploadPdf(w_.dosen.token, w_.pdfModule, "b.pdf", samplePdf("second")).status, 200);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the other module still shows it";
    EXPECT_EQ(pdfPathOf(w_.plainModule), shared);

    ASSERT_EQ(uploadPdf(w_.dosen.token, w_.plainModule, "c.pdf", samplePdf("third")).status, 200);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nobody uses it now";
    EXPECT_TRUE(std::filesystem::exists(bucket() / pdfPathOf(w_.pdfModule)));
    EXPECT_TRUE(std::filesystem::exists(bucket() / pdfPathOf(w_.plainModule)));
}

// With the default settings a 15 MB PDF goes through the upload route, while every other route keeps
// its 1 MiB limit.
TEST(UploadDefaults, A15MegabytePdfFitsTheUploadRouteOnly) {
    // Built without options, so the server's own default limits apply here rather than those of
    // smallLimits.
    ApiHarness api;
    const auto w = buildLearningWorld(api);
    const std::size_t limit = api::UploadLimits{}.maxPdfBytes;
    EXPECT_EQ(limit, 15u * 1024 * 1024);
    std::string pdf = samplePdf();
    // Fills the sample with blanks to exactly 15728640 bytes. The first upload therefore sits on
    // the limit and the second, one blank longer, is just above it.
    pdf.append(limit - pdf.size(), ' ');
    const auto upload = [&](const std::string& bytes) {
        return api.request("POST", "play/api/uploadmateripdf.php",
                           multipartBody({{"id", idText(w.pdfModule)}}, {{"file", "big.pdf", "application/pdf", bytes}}),
                           multipartType(), {{"Authorization", "Bearer " + w.dosen.token}});
    };
    EXPECT_EQ(upload(pdf).status, 200);
    EXPECT_EQ(upload(pdf + " ").status, 413);
    // "email=" takes 6 bytes, so 1048570 letters make a body of exactly 1048576 bytes, and the
    // extra letter in the first request makes it one too many. The second request only has to get
    // past the size check; how the login itself is answered does not matter.
    const std::string oneMiB(1024 * 1024 - 6, 'a');
    EXPECT_EQ(api.request("POST", "play/api/token.php", "email=" + oneMiB + "a", "application/x-www-form-urlencoded").status,
              413);
    EXPECT_NE(api.request("POST", "play/api/token.php", "email=" + oneMiB, "application/x-www-form-urlencoded").status,
              413);
}

// Runs each TEST_P above once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, UploadTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

}  // namespace
}  // namespace kampus::test
