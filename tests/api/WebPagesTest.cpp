// The lecturers' web pages over HTTP, on SQLite and on PostgreSQL: signing in (cookie, form token,
// only lecturers, the login limits), the class pages and the class progress page with its chart and CSV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/accounts/AccountService.h"
#include "api/auth/LoginToken.h"
#include "api/http/Form.h"
#include "api/learning/LearningService.h"
#include "api/web/BarChart.h"
#include "api/web/Csv.h"
#include "api/web/WebSessions.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

// The value a Set-Cookie header gives `name`, or "<none>".
std::string setCookie(const Answer& a, const std::string& name) {
    // Returns the complete header, attributes included, so that tests can look for HttpOnly or
    // Max-Age; cookieValueOf cuts the value out of it.
    for (auto [it, end] = a.headers.equal_range("Set-Cookie"); it != end; ++it) {
        if (it->second.rfind(name + "=", 0) == 0) return it->second;
    }
    return "<none>";
}

std::string cookieValueOf(const std::string& header) {
    const auto eq = header.find('=');
    return header.substr(eq + 1, header.find(';') - eq - 1);
}

// Moves on by one character after each hit, so overlapping matches count as well.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Plays a browser by hand: the harness's requests carry just the cookies a test passes in, so each
// test decides which cookie and which form token go together. Signing in takes the form first and
// then the post, and the session cookie returned is handed to later calls.
class WebPagesTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }

    Answer get(const std::string& path, const std::string& cookies = "", httplib::Headers headers = {}) {
        if (!cookies.empty()) headers.emplace("Cookie", cookies);
        return api_.request("GET", path, "", "", headers);
    }
    Answer post(const std::string& path, const Fields& fields, const std::string& cookies,
                httplib::Headers headers = {}) {
        if (!cookies.empty()) headers.emplace("Cookie", cookies);
        return api_.post(path, fields, headers);
    }

    // The sign-in form's cookie (and form token).
    std::string signInToken() {
        // The cookie and the hidden form field must hold the same value; the server compares the
        // two when the form comes back.
        const auto form = get("masuk.html");
        EXPECT_EQ(form.status, 200);
        const std::string value = cookieValueOf(setCookie(form, "kampus_masuk"));
        EXPECT_NE(form.body.find("value=\"" + value + "\""), std::string::npos) << "the form carries the token";
        return value;
    }
    Answer signIn(const std::string& login, const std::string& password, const std::string& next = "",
                  httplib::Headers headers = {}) {
        // Fetches a new form for each attempt, so a refused attempt does not affect the token of
        // the next one.
        const std::string token = signInToken();
        return post("masuk.html", {{"csrf", token}, {"login", login}, {"password", password}, {"next", next}},
                    "kampus_masuk=" + token, std::move(headers));
    }
    // Signs in and returns the Cookie header of the session.
    std::string session(const std::string& login = "dosen", const std::string& password = "password-dosen") {
        const auto a = signIn(login, password);
        EXPECT_EQ(a.status, 303) << a.body;
        return "kampus_sesi=" + cookieValueOf(setCookie(a, "kampus_sesi"));
    }
    // The form token is computed from the session value after the '=', so tests need not search a
    // page for it.
    std::string formToken(const std::string& sessionCookie) {
        return api::formTokenOf(sessionCookie.substr(sessionCookie.find('=') + 1));
    }
    std::string progressPath(std::int64_t kelas, const std::string& extra = "") {
        return "progressmaterikelas.html?id=" + idText(kelas) + extra;
    }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

// Follows one session from the cookie to its row. The cookie's value must look like a login token,
// while the table holds only its hash, so a reader of the table does not get a usable cookie.
TEST_P(WebPagesTest, ALecturerGetsAnHttpOnlySessionCookieKeptOnlyAsAHash) {
    const auto a = signIn("dosen@kampus.test", "password-dosen", "kelas.html");
    ASSERT_EQ(a.status, 303) << a.body;
    EXPECT_EQ(a.header("Location"), "kelas.html");
    const std::string cookie = setCookie(a, "kampus_sesi");
    for (const char* flag : {"HttpOnly", "SameSite=Lax", "Path=/"}) EXPECT_NE(cookie.find(flag), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "served over plain http";
    const std::string value = cookieValueOf(cookie);
    EXPECT_TRUE(api::looksLikeLoginToken(value)) << value;

    // Read before the second sign-in below, which is why exactly one row is expected.
    const auto rows = api_.server().store().run("SELECT token_hash FROM web_sessions");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), api::loginTokenHash(value));

    // Behind a TLS front end the cookie is marked Secure; the user name signs in too.
    const auto overTls = signIn("dosen", "password-dosen", "", {{"X-Forwarded-Proto", "https"}});
    // The test server itself speaks plain HTTP; the X-Forwarded-Proto header alone decides this
    // flag here.
    EXPECT_NE(setCookie(overTls, "kampus_sesi").find("; Secure"), std::string::npos);
}

// The password is right and the role is wrong, hence 403 and not the 401 of a failed login. No
// cookie is set and no row is written either, so nothing is left that could be used on another
// page.
TEST_P(WebPagesTest, AStudentIsRefusedWithAClearPageAndNoSession) {
    const auto a = signIn("murid@kampus.test", "password-murid");
    EXPECT_EQ(a.status, 403);
    EXPECT_NE(a.body.find("hanya untuk dosen"), std::string::npos) << a.body;
    EXPECT_EQ(setCookie(a, "kampus_sesi"), "<none>");
    EXPECT_EQ(api_.server().store().runOne("SELECT COUNT(*) FROM web_sessions")->integer(0), 0);
}

// Makes nine wrong attempts, one before the loop and eight in it. Only the first and the last
// answers are checked, so the test does not fix the attempt at which the limit begins.
TEST_P(WebPagesTest, WrongPasswordsMeetTheLoginLimits) {
    const auto wrong = signIn("dosen", "salah-sekali");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_NE(wrong.body.find("kata sandi salah"), std::string::npos);
    Answer last;
    for (int i = 0; i < 8; ++i) last = signIn("dosen", "salah-sekali");
    EXPECT_EQ(last.status, 429);
    EXPECT_NE(last.body.find("Coba lagi dalam"), std::string::npos) << last.body;
    // Even the right password waits its turn.
    EXPECT_EQ(signIn("dosen", "password-dosen").status, 429);
}

// The credentials are right in all three posts, so each refusal is due to the token alone: missing
// from the form, sent without its cookie, or well-formed but different from the cookie. The empty
// session table shows that no refusal signed the user in on the way.
TEST_P(WebPagesTest, ASignInWithoutItsFormTokenIsRefused) {
    const std::string token = signInToken();
    const Fields fields = {{"login", "dosen"}, {"password", "password-dosen"}};
    Fields withToken = fields;
    withToken.push_back({"csrf", token});
    EXPECT_EQ(post("masuk.html", fields, "kampus_masuk=" + token).status, 403);
    EXPECT_EQ(post("masuk.html", withToken, "").status, 403) << "a token without its cookie";
    Fields forged = fields;
    forged.push_back({"csrf", api::newLoginToken()});
    EXPECT_EQ(post("masuk.html", forged, "kampus_masuk=" + token).status, 403);
    EXPECT_EQ(api_.server().store().runOne("SELECT COUNT(*) FROM web_sessions")->integer(0), 0);
}

// The next page comes from the address, so anyone can choose it. Relative pages of the site are
// kept with their query, while other hosts, the backslash form that browsers may read as "//", and
// line breaks that would add a header all fall back to the class list.
TEST_P(WebPagesTest, SignInGoesBackOnlyToAPageOfThisSite) {
    const std::pair<const char*, const char*> cases[] = {
        {"progressmaterikelas.html?id=1&name=A", "progressmaterikelas.html?id=1&name=A"},
        {"", "kelas.html"},
        {"//evil.test/x", "kelas.html"},
        {"https://evil.test/", "kelas.html"},
        {"/\\evil.test", "kelas.html"},
        {"kelas.html\r\nSet-Cookie: x=y", "kelas.html"},
    };
    for (const auto& [next, expected] : cases) {
        const auto a = signIn("dosen", "password-dosen", next);
        EXPECT_EQ(a.header("Location"), expected) << next;
    }
}

TEST_P(WebPagesTest, TheProgressPageAsksForSignInAndComesBack) {
    const std::string path = progressPath(w_.kelas, "&name=Kelas%20A");
    // Read raw: the test client decodes Location headers.
    const std::string reply = api_.raw("GET /" + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 303");
    const auto at = reply.find("\r\nLocation: ");
    ASSERT_NE(at, std::string::npos) << reply;
    const auto from = at + std::string("\r\nLocation: ").size();
    const std::string location = reply.substr(from, reply.find("\r\n", from) - from);
    ASSERT_EQ(location.rfind("masuk.html?next=", 0), 0u) << location;
    // A bare '&' would end the next value early and lose the class name behind it.
    EXPECT_EQ(location.find('&'), std::string::npos) << "the whole address travels as one value";

    // One decoding must give back the exact path, including its own "%20", because the redirect
    // encoded the percent sign as well.
    const std::string next = *api::urlDecode(location.substr(std::string("masuk.html?next=").size()));
    EXPECT_EQ(next, path);
    const auto a = signIn("dosen", "password-dosen", next);
    // The harness decodes Location, so the expected path is decoded too: "Kelas%20A" is compared
    // as "Kelas A".
    EXPECT_EQ(a.header("Location"), *api::urlDecode(path));
}

// Records two attempts for one student and none for the others. The first row then reads 3/3, as
// the plain module counts without an attempt, and the others have 1/3. The name in the address
// differs from the stored one, which shows where the heading comes from.
TEST_P(WebPagesTest, TheProgressPageShowsEachStudentPerSubjectAsTableAndChart) {
    api_.server().learning().progress().recordAttempt(w_.murid.id, w_.subject, w_.pdfModule);
    api_.server().learning().progress().recordAttempt(w_.murid.id, w_.subject, w_.videoModule);
    const std::string cookie = session();
    const auto page = get(progressPath(w_.kelas, "&name=%3Cb%3EPalsu%3C%2Fb%3E"), cookie);
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("Kemajuan kelas Kelas A"), std::string::npos) << "the stored name";
    EXPECT_EQ(page.body.find("Palsu"), std::string::npos) << "the address's name is not shown";
    // Three students, two subjects (one unpublished): a bar each.
    EXPECT_EQ(count(page.body, "<rect class=\"bar\""), 3u * 2u);
    EXPECT_NE(page.body.find("<svg"), std::string::npos);
    // All three modules of Basis Data: 100 %; the plain module alone: 1 of 3.
    EXPECT_NE(page.body.find("<td>Nama murid</td><td>100% (3/3)</td><td>0% (0/2)</td>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("<td>Nama murid2</td><td>33% (1/3)</td>"), std::string::npos);
    // Inside the HTML attribute the '&' of the download link has to be written as an entity.
    EXPECT_NE(page.body.find("id=" + idText(w_.kelas) + "&amp;format=csv"), std::string::npos);
    EXPECT_EQ(page.header("Cache-Control"), "no-store");
}

// The same lecturer is refused on someone else's class and served on his own, so the 403 is tied
// to the class and not to the account.
TEST_P(WebPagesTest, TheProgressPageAnswersOnlyTheClassLecturer) {
    const std::string other = session("dosenlain", "password-dosenlain");
    EXPECT_EQ(get(progressPath(w_.kelas), other).status, 403);
    EXPECT_EQ(get(progressPath(w_.kelas, "&format=csv"), other).status, 403);
    EXPECT_EQ(get(progressPath(w_.otherKelas), other).status, 200);
    // Empty, non-numeric, negative, unknown and very large ids all get the same 403 as a foreign
    // class, so the answer does not tell whether a class exists.
    for (const char* id : {"", "abc", "-1", "99999", "1e3", "99999999999"}) {
        EXPECT_EQ(get(std::string("progressmaterikelas.html?id=") + id, other).status, 403) << id;
    }
}

// Adds a student whose display name is a spreadsheet formula, then compares the beginning of the
// file and that student's row. One finished module of three is written as 33, without a decimal
// part.
TEST_P(WebPagesTest, TheCsvHoldsTheSameFiguresWithFormulasDefused) {
    std::string problem;
    auto& accounts = api_.server().accounts();
    // createAccount returns a problem when it fails, so false is the good result. It must hold
    // before the next statement, which dereferences the account it looks up.
    ASSERT_FALSE(accounts.createAccount({"rumus@kampus.test", "password-rumus", "rumus", "", "=HYPERLINK(\"x\",\"y\")",
                                         "Murid"},
                                        api::NipNis::Optional));
    api_.server().learning().classes().addMember(w_.kelas, accounts.findByEmail("rumus@kampus.test")->id);
    const auto csv = get(progressPath(w_.kelas, "&format=csv"), session());
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.header("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_NE(csv.header("Content-Disposition").find("attachment"), std::string::npos);
    // The rows are ordered by name and then by subject, and a subject without progress still has
    // its row with zeros. The comparison depends on that order.
    const std::string expectedStart =
        "Nama,Nama pengguna,Mata pelajaran,Persen,Modul selesai,Modul minimum\r\n"
        "Nama lewat,lewat,Basis Data,33,1,3\r\n"
        "Nama lewat,lewat,Jaringan,0,0,2\r\n"
        "Nama murid,murid,Basis Data,33,1,3\r\n";
    EXPECT_EQ(csv.body.substr(0, expectedStart.size()), expectedStart);
    // The name gets an apostrophe in front, which keeps a spreadsheet from running it; then the
    // cell is quoted and its inner quotes are doubled.
    EXPECT_NE(csv.body.find("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\",rumus,Basis Data,33,1,3\r\n"), std::string::npos)
        << csv.body;
}

// Sends the create form without a token, with a foreign one and with the right one. Markup in the
// class name is accepted and must come back escaped, so it is searched for in both forms.
TEST_P(WebPagesTest, ALecturerListsAndCreatesClassesWithTheFormToken) {
    const std::string cookie = session();
    const auto list = get("kelas.html", cookie);
    ASSERT_EQ(list.status, 200);
    EXPECT_NE(list.body.find("Kelas A"), std::string::npos);
    EXPECT_EQ(list.body.find("Kelas B"), std::string::npos) << "another lecturer's class";

    EXPECT_EQ(post("kelas.html", {{"name", "Kelas Baru"}}, cookie).status, 403);
    EXPECT_EQ(post("kelas.html", {{"name", "Kelas Baru"}, {"csrf", api::newLoginToken()}}, cookie).status, 403);
    const auto created = post("kelas.html", {{"name", "<i>Kelas Baru</i>"}, {"csrf", formToken(cookie)}}, cookie);
    EXPECT_EQ(created.status, 303);
    const auto after = get("kelas.html", cookie);
    EXPECT_NE(after.body.find("&lt;i&gt;Kelas Baru&lt;/i&gt;"), std::string::npos);
    EXPECT_EQ(after.body.find("<i>Kelas Baru"), std::string::npos);

    // Two blanks with a valid token: the refusal is about the name, so it is 400 with a message
    // rather than 403.
    const auto blank = post("kelas.html", {{"name", "  "}, {"csrf", formToken(cookie)}}, cookie);
    EXPECT_EQ(blank.status, 400);
    EXPECT_NE(blank.body.find("tidak boleh kosong"), std::string::npos);
}

TEST_P(WebPagesTest, TheMembersPageListsNameLoginAndNis) {
    const std::string cookie = session();
    const auto page = get("anggotakelas.html?id=" + idText(w_.kelas), cookie);
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<td>Nama murid2</td><td>murid2@kampus.test / murid2</td>"), std::string::npos)
        << page.body;
    // A foreign class is answered with 404 here, while the progress page answers 403.
    EXPECT_EQ(get("anggotakelas.html?id=" + idText(w_.otherKelas), cookie).status, 404);
}

// Covers both ends of a session: signing out and running out of time. A sign-out without the form
// token must not work, or another site could trigger it.
TEST_P(WebPagesTest, SigningOutEndsTheSessionAndSessionsExpire) {
    const std::string cookie = session();
    EXPECT_EQ(get("kelas.html", cookie).status, 200);
    EXPECT_EQ(post("keluar.html", {}, cookie).status, 403) << "sign-out needs the form token too";
    const auto out = post("keluar.html", {{"csrf", formToken(cookie)}}, cookie);
    EXPECT_EQ(out.status, 303);
    EXPECT_NE(setCookie(out, "kampus_sesi").find("Max-Age=0"), std::string::npos);
    // The old cookie is sent once more on purpose. The redirect shows that the session ended on
    // the server and not only in the browser, which Max-Age=0 tells to drop the cookie.
    EXPECT_EQ(get("kelas.html", cookie).status, 303);

    const std::string later = session();
    // One minute past the lifetime, without any request in between.
    api_.clock().advance(api::kWebSessionLifetime + std::chrono::minutes(1));
    EXPECT_EQ(get("kelas.html", later).status, 303);
}

INSTANTIATE_TEST_SUITE_P(Backends, WebPagesTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

// --- the writers ------------------------------------------------------------------------------------

TEST(CsvCell, QuotesAsRfc4180AndDefusesFormulas) {
    // The apostrophe is put in first and the quotes go round the result, as "=A1,B1" shows. Only
    // the first character decides about the apostrophe, so "a=b" stays as it is, while a negative
    // number such as -5 gets one too.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},         {"", ""},
        {"a,b", "\"a,b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"cr\rhere", "\"cr\rhere\""},
        {"=1+2", "'=1+2"},          {"+62", "'+62"},
        {"-5", "'-5"},              {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},            {"=A1,B1", "\"'=A1,B1\""},
        {"a=b", "a=b"},             {"Ani Ñ", "Ani Ñ"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(api::web::csvCell(in), out) << in;
    // An empty last cell still leaves its comma, so the number of columns does not change from row
    // to row.
    EXPECT_EQ(api::web::csvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(BarChart, DrawsABarPerGroupAndSeriesWithEscapedLabels) {
    // Two groups with two series need four bars, although group B brings only one value. The
    // title, the group names and the series names contain characters that HTML gives a meaning to.
    const auto svg = api::web::groupedBarChartSvg("t<", {"S&1", "S2"}, {{"<script>", {50, 120}}, {"B", {0}}});
    EXPECT_EQ(count(svg, "<rect class=\"bar\""), 4u);
    EXPECT_EQ(svg.find("<script>"), std::string::npos);
    EXPECT_NE(svg.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(svg.find("S&amp;1"), std::string::npos);
    // Heights follow the values, capped at the scale's top; a missing value is an empty bar.
    std::vector<double> heights;
    for (auto at = svg.find("<rect class=\"bar\""); at != std::string::npos; at = svg.find("<rect class=\"bar\"", at + 1)) {
        // The 9 is the length of the searched text up to and including its opening quote, so the
        // number starts right there.
        const auto value = svg.find(" height=\"", at) + 9;
        heights.push_back(std::stod(svg.substr(value, svg.find('"', value) - value)));
    }
    ASSERT_EQ(heights.size(), 4u);
    // The value 120 is drawn as the scale's top of 100, so the bar for 50 is exactly half as high.
    EXPECT_DOUBLE_EQ(heights[0] * 2, heights[1]);
    EXPECT_EQ(heights[2], 0.0);
    EXPECT_EQ(heights[3], 0.0);
}

}  // namespace
}  // namespace kampus::test
