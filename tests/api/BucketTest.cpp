// The bucket's files over HTTP: which paths name a file, byte ranges, validators and content types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "api/files/Bucket.h"
#include "api/http/ByteRange.h"
#include "api/http/HttpDate.h"
#include "tests/api/ApiHarness.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

namespace fs = std::filesystem;
using api::RangeAsk;

// Creates the missing parent folders first, since ofstream makes none. Binary mode keeps the bytes
// as given, and the temporary stream closes at the end of its statement, so the file is complete
// on return.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// --- ranges ---------------------------------------------------------------------------------------

struct RangeCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it to be unique in the table and
    // free of blanks and punctuation.
    const char* name;
    const char* header;
    // The file length the header is resolved against; the last byte that can be asked for is size
    // - 1.
    std::uint64_t size;
    RangeAsk::Kind kind;
    // Both ends are inclusive. They are compared for Part alone, so the other rows leave them at
    // 0.
    std::uint64_t first = 0, last = 0;
};

class ByteRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ByteRangeTest, ParsesAsHttpSays) {
    const auto& c = GetParam();
    const auto ask = api::parseRange(c.header, c.size);
    EXPECT_EQ(ask.kind, c.kind);
    if (c.kind == RangeAsk::Kind::Part) {
        EXPECT_EQ(ask.range.first, c.first);
        EXPECT_EQ(ask.range.last, c.last);
    }
}

using K = RangeAsk::Kind;
// A suffix counts back from the end: "bytes=-200" of 1000 bytes starts at 1000 - 200 = 800 and
// ends at 999. A well-formed range that starts at or past the end is Unsatisfiable, while one that
// is malformed, reversed, multiple or too big for the number type counts as no range and gives the
// Whole file.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteRangeTest,
    ::testing::Values(RangeCase{"Closed", "bytes=0-99", 1000, K::Part, 0, 99},
                      RangeCase{"OneByte", "bytes=5-5", 10, K::Part, 5, 5},
                      RangeCase{"OpenEnded", "bytes=500-", 1000, K::Part, 500, 999},
                      RangeCase{"Suffix", "bytes=-200", 1000, K::Part, 800, 999},
                      RangeCase{"SuffixLongerThanFile", "bytes=-5000", 1000, K::Part, 0, 999},
                      RangeCase{"EndPastFileIsClipped", "bytes=900-5000", 1000, K::Part, 900, 999},
                      RangeCase{"LastByte", "bytes=999-", 1000, K::Part, 999, 999},
                      RangeCase{"UnitInCapitals", "BYTES=1-2", 10, K::Part, 1, 2},
                      RangeCase{"StartAtEnd", "bytes=1000-", 1000, K::Unsatisfiable},
                      RangeCase{"StartPastEnd", "bytes=2000-3000", 1000, K::Unsatisfiable},
                      RangeCase{"EmptySuffix", "bytes=-0", 1000, K::Unsatisfiable},
                      RangeCase{"AnyRangeOfEmptyFile", "bytes=0-", 0, K::Unsatisfiable},
                      RangeCase{"Backwards", "bytes=9-3", 10, K::Whole},
                      RangeCase{"SeveralRanges", "bytes=0-1,5-6", 10, K::Whole},
                      RangeCase{"OtherUnit", "items=0-1", 10, K::Whole},
                      RangeCase{"NoDash", "bytes=5", 10, K::Whole},
                      RangeCase{"Negative", "bytes=-1-5", 10, K::Whole},
                      RangeCase{"Letters", "bytes=a-b", 10, K::Whole},
                      RangeCase{"Overflow", "bytes=99999999999999999999-", 10, K::Whole},
                      RangeCase{"Empty", "", 10, K::Whole}),
    [](const auto& info) { return std::string(info.param.name); });

// One known pair of seconds and text is checked in both directions. The reader takes this form
// alone: a long weekday, a zone other than GMT, an unknown month, hour 25 and empty text each give
// no value.
TEST(HttpDate, WritesAndReadsTheImfFixdateForm) {
    EXPECT_EQ(api::httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(api::parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    for (const char* bad : {"Sunday, 06-Nov-94 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 06 Foo 1994 08:49:37 GMT",
                            "Sun, 06 Nov 1994 25:49:37 GMT", ""}) {
        EXPECT_FALSE(api::parseHttpDate(bad).has_value()) << bad;
    }
}

// --- which paths name a file ----------------------------------------------------------------------

struct PathCase {
    const char* name;
    // A std::string rather than a C string, because one case carries a NUL in the middle.
    std::string path;
    bool found;
};

// The cases only read the folder tree, so it is built once for the suite and shared through a
// static pointer.
class BucketPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        const auto bucket = dir_->path() / "bucket";
        writeFile(bucket / "materi/a.pdf", "%PDF");
        writeFile(bucket / "top.png", "png");
        // Lies beside the bucket, not in it, so a path that reaches it has left the folder.
        writeFile(dir_->path() / "secret.txt", "outside");
        fs::create_directories(bucket / "folder");
        fs::create_symlink(dir_->path() / "secret.txt", bucket / "out.txt");
        // Points at the bucket's parent, so "up/secret.txt" has no dots and looks harmless as
        // text; only following the link shows that it ends outside.
        fs::create_symlink(dir_->path(), bucket / "up");
        // A link whose target stays inside must still be found, so refusing links altogether would
        // fail.
        fs::create_symlink(bucket / "materi/a.pdf", bucket / "inside.pdf");
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static inline TempDir* dir_ = nullptr;
};

TEST_P(BucketPathTest, NamesAFileOnlyInsideTheFolder) {
    const api::Bucket bucket(dir_->path() / "bucket");
    const auto& c = GetParam();
    const auto found = bucket.resolve(c.path);
    EXPECT_EQ(found.has_value(), c.found) << c.path;
    if (found) {
        // With position 0, rfind tests for a prefix only. The added slash matters: without it a
        // sibling folder such as "bucket2" would also count as inside.
        EXPECT_EQ(found->string().rfind(bucket.folder().string() + "/", 0), 0u);
    }
}

// Paths with dots, doubled slashes or backslashes are refused even where they would land on a real
// file, as "materi/../top.png" would. The NUL case gives its length, 7 + 1 + 4 = 12, because the
// string would otherwise end at "top.png" and be found.
INSTANTIATE_TEST_SUITE_P(
    Table, BucketPathTest,
    ::testing::Values(PathCase{"Nested", "materi/a.pdf", true}, PathCase{"Top", "top.png", true},
                      PathCase{"LinkInside", "inside.pdf", true}, PathCase{"Missing", "materi/b.pdf", false},
                      PathCase{"Folder", "folder", false}, PathCase{"Empty", "", false},
                      PathCase{"Absolute", "/etc/passwd", false}, PathCase{"DotDot", "../secret.txt", false},
                      PathCase{"DotDotInside", "materi/../top.png", false}, PathCase{"Dot", "./top.png", false},
                      PathCase{"DoubleSlash", "materi//a.pdf", false}, PathCase{"TrailingSlash", "materi/", false},
                      PathCase{"Backslash", "materi\\a.pdf", false},
                      PathCase{"Nul", std::string("top.png\0.pdf", 12), false},
                      PathCase{"LinkToOutsideFile", "out.txt", false},
                      PathCase{"LinkToOutsideFolder", "up/secret.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The extension is compared in any letter case. HTML gets the same general type as a name without
// an extension, so it is not announced as a page.
TEST(BucketContentType, FollowsTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.pdf", "application/pdf"}, {"a.PNG", "image/png"},   {"a.jpg", "image/jpeg"},
        {"a.jpeg", "image/jpeg"},     {"a.webp", "image/webp"}, {"a.gif", "image/gif"},
        {"a.mp4", "video/mp4"},       {"a.html", "application/octet-stream"}, {"noext", "application/octet-stream"}};
    for (const auto& [file, type] : cases) EXPECT_EQ(api::bucketContentType(file), type) << file;
}

// --- over HTTP ------------------------------------------------------------------------------------

class BucketHttpTest : public ::testing::Test {
protected:
    // The files go straight to disk under the data folder of a harness that already exists. The
    // body is 20 bytes, with the digits at offsets 0 to 9 and the letters at 10 to 19, so a range
    // can be checked by eye.
    void SetUp() override {
        const fs::path bucket = fs::path(api_.database().dataDir()) / "bucket";
        body_ = "0123456789abcdefghij";
        writeFile(bucket / "materi/m1.pdf", body_);
        writeFile(fs::path(api_.database().dataDir()) / "kampus-secret.txt", "no");
    }
    Answer get(const std::string& path, const httplib::Headers& headers = {}) {
        return api_.request("GET", path, "", "", headers);
    }

    ApiHarness api_;
    std::string body_;
};

TEST_F(BucketHttpTest, ServesTheWholeFileWithItsTypeAndValidators) {
    const auto a = get("merapin/materi/m1.pdf");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, body_);
    EXPECT_EQ(a.header("Content-Type"), "application/pdf");
    EXPECT_EQ(a.header("Accept-Ranges"), "bytes");
    // The tag and the date depend on when the file was written, so the test asks only that one is
    // present and the other can be parsed.
    EXPECT_FALSE(a.header("ETag").empty());
    EXPECT_TRUE(api::parseHttpDate(a.header("Last-Modified")).has_value()) << a.header("Last-Modified");
    EXPECT_NE(a.header("Cache-Control").find("max-age"), std::string::npos);

    // HEAD must announce the length GET would send, 20, although its own body is empty.
    const auto head = api_.request("HEAD", "merapin/materi/m1.pdf", "", "");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(head.header("Content-Length"), std::to_string(body_.size()));
}

TEST_F(BucketHttpTest, AnswersRangesAndRefusesUnsatisfiableOnes) {
    // Both ends count, so 2-5 is four bytes; the number after the slash is the size of the whole
    // file.
    const auto part = get("merapin/materi/m1.pdf", {{"Range", "bytes=2-5"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "2345");
    EXPECT_EQ(part.header("Content-Range"), "bytes 2-5/20");

    // The last three of 20 bytes are offsets 17 to 19.
    const auto tail = get("merapin/materi/m1.pdf", {{"Range", "bytes=-3"}});
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, "hij");

    // Offset 20 is one past the last byte, 19. The refusal still tells the size, so the client can
    // ask again with a range that fits.
    const auto past = get("merapin/materi/m1.pdf", {{"Range", "bytes=20-"}});
    EXPECT_EQ(past.status, 416);
    EXPECT_EQ(past.header("Content-Range"), "bytes */20");

    // A range of another version of the file gets the whole current one instead.
    const auto stale = get("merapin/materi/m1.pdf", {{"Range", "bytes=2-5"}, {"If-Range", "\"old\""}});
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.body, body_);
}

TEST_F(BucketHttpTest, AnswersNotModifiedToAClientThatHoldsTheFile) {
    const auto first = get("merapin/materi/m1.pdf");
    const std::string tag = first.header("ETag");
    // The header holds a list and the file's tag comes second, so comparing the whole value or
    // just the first entry would miss it.
    const auto byTag = get("merapin/materi/m1.pdf", {{"If-None-Match", "\"x\", " + tag}});
    EXPECT_EQ(byTag.status, 304);
    EXPECT_EQ(byTag.body, "");
    EXPECT_EQ(byTag.header("ETag"), tag);

    // A date equal to the file's own counts as not modified.
    const auto byDate = get("merapin/materi/m1.pdf", {{"If-Modified-Since", first.header("Last-Modified")}});
    EXPECT_EQ(byDate.status, 304);
    const auto older = get("merapin/materi/m1.pdf", {{"If-Modified-Since", "Sun, 06 Nov 1994 08:49:37 GMT"}});
    EXPECT_EQ(older.status, 200);
    // If-None-Match decides when both are sent.
    const auto changed = get("merapin/materi/m1.pdf",
                             {{"If-None-Match", "\"other\""}, {"If-Modified-Since", first.header("Last-Modified")}});
    // The date alone would have given 304, as it did above; the tag that does not match overrules
    // it.
    EXPECT_EQ(changed.status, 200);
}

TEST_F(BucketHttpTest, MissingFilesAndPathsOutOfTheBucketAreNotFound) {
    EXPECT_EQ(get("merapin/materi/none.pdf").status, 404);
    EXPECT_EQ(get("merapin/").status, 404);
    // The same escapes in plain and percent-encoded form: dots, slashes, a NUL and a backslash.
    // They get the same 404 as a file that does not exist, so the answer does not tell what lies
    // outside.
    for (const char* target : {"/merapin/../kampus-secret.txt", "/merapin/%2e%2e/kampus-secret.txt",
                               "/merapin/materi%2f..%2f..%2fkampus-secret.txt", "/merapin/materi/m1.pdf%00.png",
                               "/merapin/materi%5cm1.pdf"}) {
        // Sent as raw text so that no client library tidies the path first. Connection: close has
        // the server end the connection after its reply, which marks where the reply stops.
        const std::string reply = api_.raw(std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // Twelve characters cover the protocol version and the status code, leaving out the reason
        // phrase.
        EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 404") << target << "\n" << reply;
    }
}

// The file exists, so the refusal is about the method and not the path.
TEST_F(BucketHttpTest, TakesNoPosts) {
    const auto a = api_.post("merapin/materi/m1.pdf", {{"a", "b"}});
    EXPECT_EQ(a.status, 405);
    EXPECT_EQ(a.header("Allow"), "GET, HEAD");
}

}  // namespace
}  // namespace kampus::test
