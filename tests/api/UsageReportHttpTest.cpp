// The usage report on SQLite and PostgreSQL: a student counted once per day whoever sends it, the
// lecturers' daily chart behind the web sign-in, and the published-version document.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "api/http/UpdateDocumentRoute.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

using namespace std::chrono_literals;

// Sends reports over HTTP and counts the stored rows directly. Days are moved by advancing the
// harness clock, so no test waits for real time or depends on the hour at which it runs.
class UsageReportHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }
    // A null person sends no Authorization header. The userid goes out as given, so a test can
    // claim someone else's id or send text that is no number.
    Answer report(const LearningWorld::Person* as, const std::string& userid) {
        httplib::Headers headers;
        if (as) headers.emplace("Authorization", "Bearer " + as->token);
        return api_.post("play/api/analitiklogin.php", {{"userid", userid}}, headers);
    }
    // The last second of today (UTC) and the date of `daysFromToday`, as the page writes it.
    std::chrono::seconds toEndOfDay() { return std::chrono::seconds(86399 - api_.clock().unixSeconds() % 86400); }
    // Integer division turns the clock's seconds into whole days since 1970, and the calendar type
    // turns those into a date. For example, 172800 seconds give day 2, which is 1970-01-03, and an
    // argument of -1 gives 1970-01-02.
    std::string date(int daysFromToday) {
        const std::chrono::year_month_day d{std::chrono::sys_days{
            std::chrono::days{api_.clock().unixSeconds() / 86400 + daysFromToday}}};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
        return text;
    }
    // Counted visits: (user, day) pairs.
    std::int64_t visits() { return api_.server().store().runOne("SELECT COUNT(*) FROM usage_visits")->integer(0); }
    std::int64_t visitsOf(std::int64_t user) {
        return api_.server().store().runOne("SELECT COUNT(*) FROM usage_visits WHERE user_id = ?", {user})->integer(0);
    }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

// Walks over midnight with the smallest possible step. The first report is followed by one in the
// last second of the same day and one a second later, so counting by a 24-hour distance instead of
// by calendar day would fail here.
TEST_P(UsageReportHttpTest, AStudentCountsOncePerDay) {
    EXPECT_EQ(report(&w_.murid, idText(w_.murid.id)).result(), "success");
    EXPECT_EQ(visitsOf(w_.murid.id), 1);
    // At 10:00:00 the day is 36000 seconds old, so this advances 50399 seconds, to 23:59:59.
    api_.clock().advance(toEndOfDay());
    const auto again = report(&w_.murid, idText(w_.murid.id));
    EXPECT_EQ(again.result(), "success") << "a second visit the same day is fine";
    EXPECT_EQ(visitsOf(w_.murid.id), 1) << "and changes nothing";
    api_.clock().advance(1s);
    EXPECT_EQ(report(&w_.murid, idText(w_.murid.id)).result(), "success");
    EXPECT_EQ(visitsOf(w_.murid.id), 2) << "the next day counts again";
    EXPECT_EQ(report(&w_.murid2, "").result(), "success") << "an empty userid is the token's user";
    EXPECT_EQ(visitsOf(w_.murid2.id), 1);
}

// None of these reports may add a row, so the total over all users must stay at zero from the
// first case to the last. The lecturer's case shows that "success" does not mean a visit was
// counted.
TEST_P(UsageReportHttpTest, OnlyTheTokensOwnStudentVisitIsCounted) {
    const struct {
        const char* what;
        const LearningWorld::Person* as;
        std::string userid;
        const char* result;
    } cases[] = {
        {"another student's id", &w_.murid, idText(w_.murid2.id), "failed"},
        {"a lecturer's id", &w_.murid, idText(w_.dosen.id), "failed"},
        {"an id that is no number", &w_.murid, "1 OR 1=1", "failed"},
        {"no token", nullptr, idText(w_.murid.id), "failed"},
        {"an expired token", &w_.expired, idText(w_.expired.id), "failed"},
        {"a lecturer: answered, not counted", &w_.dosen, idText(w_.dosen.id), "success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = report(c.as, c.userid);
        // Failures are told in the body; the HTTP status is 200 for them as well.
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.result(), c.result) << a.body;
        EXPECT_EQ(visits(), 0);
    }
}

// Stores two visits on one day and one on the next, then reads the page as a guest and as a
// signed-in lecturer. The answers to the reports are not checked here; the numbers in the table
// show whether they arrived.
TEST_P(UsageReportHttpTest, TheDailyChartNeedsALecturersWebSignIn) {
    report(&w_.murid, idText(w_.murid.id));
    report(&w_.murid2, idText(w_.murid2.id));
    // From here on "today" is the second day, and the dates computed below follow the advanced
    // clock.
    api_.clock().advance(24h);
    report(&w_.murid, idText(w_.murid.id));

    const auto anonymous = api_.request("GET", "kunjungan.html", "", "");
    EXPECT_EQ(anonymous.status, 303);
    EXPECT_NE(anonymous.header("Location").find("masuk.html"), std::string::npos);

    const auto form = api_.request("GET", "masuk.html", "", "");
    // Only the value is kept, because it is needed twice: as the csrf field and in the cookie. The
    // 13 is the length of "kampus_masuk=".
    std::string signInCookie;
    for (auto [it, end] = form.headers.equal_range("Set-Cookie"); it != end; ++it)
        if (it->second.rfind("kampus_masuk=", 0) == 0) signInCookie = it->second.substr(13, it->second.find(';') - 13);
    const auto signedIn = api_.post("masuk.html", {{"csrf", signInCookie}, {"login", "dosen"}, {"password", "password-dosen"}},
                                    {{"Cookie", "kampus_masuk=" + signInCookie}});
    ASSERT_EQ(signedIn.status, 303) << signedIn.body;
    // Here the name stays in front of the value, so the string can be sent back unchanged as the
    // Cookie header.
    std::string session;
    for (auto [it, end] = signedIn.headers.equal_range("Set-Cookie"); it != end; ++it)
        if (it->second.rfind("kampus_sesi=", 0) == 0) session = it->second.substr(0, it->second.find(';'));

    const auto page = api_.request("GET", "kunjungan.html", "", "", {{"Cookie", session}});
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("<svg"), std::string::npos);
    // Two students yesterday, one today.
    EXPECT_NE(page.body.find("<td>" + date(-1) + "</td><td>2</td>"), std::string::npos) << page.body;
    // The date and the number are searched as neighbouring cells, so a right number beside the
    // wrong day does not pass.
    EXPECT_NE(page.body.find("<td>" + date(0) + "</td><td>1</td>"), std::string::npos);
    EXPECT_NE(page.body.find("<td>" + date(-2) + "</td><td>0</td>"), std::string::npos) << "days without visits show";
    EXPECT_NE(page.body.find("data-group=\"" + date(-1) + "\""), std::string::npos);
    EXPECT_EQ(page.body.find("<td>" + date(-30) + "</td>"), std::string::npos) << "30 days, today included";
    // The range runs from 29 days back up to today, which makes 30 rows; the day before that must
    // be absent.
    EXPECT_NE(page.body.find("<td>" + date(-29) + "</td>"), std::string::npos);
    const auto classes = api_.request("GET", "kelas.html", "", "", {{"Cookie", session}});
    EXPECT_NE(classes.body.find("href=\"kunjungan.html\""), std::string::npos) << "linked from every lecturer page";
}

INSTANTIATE_TEST_SUITE_P(Backends, UsageReportHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

// --- update2.html -----------------------------------------------------------------------------------

TEST(UpdateDocumentHttp, ServedFromTheOperatorsFileReadAtEveryRequest) {
    TempDir dir;
    const auto file = (dir / "update2.json").string();
    const std::string first =
        R"({"RealGamePCVersion":"1.3.1","RealGameAndroidVersion":"1.3.0","AndroidLink":"https://a.test/","PcLink":"https://pc.test/"})";
    // The file has to exist before the server is built, since a bad document stops the start. The
    // temporary stream closes at the end of the statement, so the text is written out before
    // anything reads it.
    std::ofstream(file) << first;
    api::ApiOptions options;
    options.updateDocument = file;
    ApiHarness api(Backend::Sqlite, options);

    auto served = api.request("GET", "update2.html", "", "");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, first);
    EXPECT_EQ(served.header("Content-Type"), "application/json");

    const std::string second = R"({"RealGamePCVersion":"1.4.0","RealGameAndroidVersion":"1.4.0","AndroidLink":"","PcLink":""})";
    std::ofstream(file, std::ios::trunc) << second;
    EXPECT_EQ(api.request("GET", "update2.html", "", "").body, second) << "a new release needs no restart";

    // This is well-formed JSON, but the version is a number instead of a string.
    std::ofstream(file, std::ios::trunc) << R"({"RealGamePCVersion":140})";
    EXPECT_EQ(api.request("GET", "update2.html", "", "").status, 503) << "a broken edit is not passed on";
    std::filesystem::remove(file);
    EXPECT_EQ(api.request("GET", "update2.html", "", "").status, 503);
}

TEST(UpdateDocumentHttp, WithoutAFileTheBuiltInVersionIsPublished) {
    ApiHarness api;
    const auto served = api.request("GET", "update2.html", "", "");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.text("RealGamePCVersion"), "1.3.0");
    EXPECT_EQ(served.text("RealGameAndroidVersion"), "1.3.0");
}

// Checks the reader alone first, then the server's constructor. The loop overwrites one file, so
// its last text, the one with a number as PcLink, is what the constructor meets at the end.
TEST(UpdateDocumentHttp, ABrokenFileStopsTheStart) {
    TempDir dir;
    for (const char* text : {"", "not json", R"(["1.3.0"])", R"({"PcLink":5})"}) {
        SCOPED_TRACE(text);
        std::ofstream((dir / "update2.json").string(), std::ios::trunc) << text;
        EXPECT_THROW(api::readUpdateDocument((dir / "update2.json").string()), std::runtime_error);
    }
    // A missing file is an error too once a path was given; the built-in version serves only when
    // none is set.
    EXPECT_THROW(api::readUpdateDocument((dir / "missing.json").string()), std::runtime_error);
    api::ApiOptions options;
    options.dataDir = (dir / "data").string();
    options.updateDocument = (dir / "update2.json").string();
    EXPECT_THROW(api::ApiServer server(options), std::runtime_error);
}

}  // namespace
}  // namespace kampus::test
