// Certificates: the key of the download address, the PDF for a real completion (read back with
// poppler), the check page of its code, and one "not found" page for everything else (on both databases).
#include <gtest/gtest.h>
#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>
#include <string_view>

#include "api/accounts/AccountService.h"
#include "api/certificates/CertificateKey.h"
#include "api/certificates/CertificateRegistry.h"
#include "api/learning/LearningService.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

// --- the key --------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    const char* base64;  // with the text it encodes in the comment
    bool valid;
    // Left empty in the refused rows, where neither name is read.
    const char* fullName = "";
    const char* subject = "";
};

class CertificateKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The decoded key is a number, a bar and a text. The number counts the UTF-16 units at the front
// of the text that form the full name, and what follows is the subject: "3|AniWeb" splits into
// "Ani" and "Web".
TEST_P(CertificateKeyTest, SplitsByUtf16UnitsOrRefuses) {
    const auto& c = GetParam();
    const auto key = api::decodeCertificateKey(c.base64);
    ASSERT_EQ(key.has_value(), c.valid);
    if (key) {
        EXPECT_EQ(key->fullName, c.fullName);
        EXPECT_EQ(key->subjectName, c.subject);
    }
}

// Only the first bar separates, so a later one belongs to the subject, and an empty subject is
// accepted. A count beyond the text, such as 10 for the six units of "AniWeb", or one too big for
// a number is refused, as is a name that holds a surrogate pair. The Base64 must be the standard
// alphabet with its padding.
INSTANTIATE_TEST_SUITE_P(
    Table, CertificateKeyTest,
    ::testing::Values(KeyCase{"AniWeb", "M3xBbmlXZWI=", true, "Ani", "Web"},                   // 3|AniWeb
                      KeyCase{"EmptySubject", "M3xBbmk=", true, "Ani", ""},                    // 3|Ani
                      KeyCase{"BarInSubject", "M3xBbml8V2Vi", true, "Ani", "|Web"},             // 3|Ani|Web
                      // 4|Ñoño Basis Data: four units, eight bytes
                      KeyCase{"TwoByteLetters", "NHzDkW/DsW8gQmFzaXMgRGF0YQ==", true, "Ñoño", " Basis Data"},
                      KeyCase{"SurrogatePairName", "Mnzwn5iAV2Vi", false},                      // 2|😀Web
                      KeyCase{"PrefixPastText", "MTB8QW5pV2Vi", false},                         // 10|AniWeb
                      KeyCase{"PrefixNotDigits", "eHxBbmlXZWI=", false},                        // x|AniWeb
                      KeyCase{"NoPrefix", "fEFuaVdlYg==", false},                               // |AniWeb
                      KeyCase{"NoBar", "M0FuaVdlYg==", false},                                  // 3AniWeb
                      KeyCase{"MissingPadding", "M3xBbmlXZWI", false},
                      KeyCase{"NotBase64", "M3x!bmlXZWI=", false},
                      KeyCase{"UrlAlphabet", "NHzDkW_DsW8gQmFzaXMgRGF0YQ==", false},
                      KeyCase{"Empty", "", false},
                      KeyCase{"NotUtf8", "M3z/", false},                                        // 3|\xff
                      KeyCase{"SplitInsideALetter", "MXzDkQ==", true, "Ñ", ""},                 // 1|Ñ
                      KeyCase{"HugePrefix", "OTk5OTk5OTk5OTk5OTk5OTk5OTl8QQ==", false}),        // 9999…|A
    [](const auto& info) { return std::string(info.param.name); });

// --- over HTTP ------------------------------------------------------------------------------------

// "7KQ2-M9XD-4HT1-ZC8B": four groups of Crockford's Base32 (no I, L, O or U).
bool codeShaped(std::string_view code) {
    // Four groups of four characters and three dashes make 19.
    if (code.size() != 19) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // True at 4, 9 and 14, the places between the groups.
        const bool dash = i % 5 == 4;
        // One comparison catches both a letter where a dash belongs and a dash inside a group.
        if (dash != (code[i] == '-')) return false;
        if (!dash && std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ").find(code[i]) == std::string_view::npos) return false;
    }
    return true;
}

// Gives the text of the first page only, or a marker that no expected text matches, so a broken
// PDF shows up as a readable failure instead of a crash.
std::string pdfText(const std::string& bytes) {
    // On success poppler takes the bytes out of the vector it is given, so it gets a copy and the
    // caller's string stays whole.
    std::vector<char> data(bytes.begin(), bytes.end());
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_data(&data));
    if (!doc || doc->pages() < 1) return "<not a PDF>";
    // The page is declared after the document and so is destroyed before it.
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    const auto utf8 = page->text().to_utf8();
    return std::string(utf8.begin(), utf8.end());
}

class CertificateHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    // The check comes before the world is built, so nothing is set up on a database that is not
    // there.
    void SetUp() override {
        KAMPUS_SKIP_WITHOUT(api_.database());
        w_ = buildLearningWorld(api_);
    }
    // An attempt at both modules completes the subject. It goes through the service directly, so
    // these tests do not depend on the requests a student would send.
    void complete(std::int64_t student) {
        api_.server().learning().progress().recordAttempt(student, w_.subject, w_.pdfModule);
        api_.server().learning().progress().recordAttempt(student, w_.subject, w_.videoModule);
    }
    // The key is put in as it is, without escaping, so each test decides how it is encoded.
    Answer download(const std::string& key) { return api_.request("GET", "play/api/downloadsertifikat.php?e=" + key, "", ""); }

    ApiHarness api_{GetParam()};
    LearningWorld w_;
};

// 10|Nama muridBasis Data
constexpr const char* kMuridKey = "MTB8TmFtYSBtdXJpZEJhc2lzIERhdGE=";

TEST_P(CertificateHttpTest, ACompletedSubjectGivesAPdfNamingStudentSubjectAndCode) {
    complete(w_.murid.id);
    const auto a = download(kMuridKey);
    // On failure only the start of the body is printed, as it may be a long page or a PDF.
    ASSERT_EQ(a.status, 200) << a.body.substr(0, 300);
    EXPECT_EQ(a.header("Content-Type"), "application/pdf");
    const std::string text = pdfText(a.body);
    for (const char* part : {"Nama murid", "Basis Data", "Kelas A", "Nama dosen", "Tanggal selesai"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
    const auto label = text.find("Kode verifikasi: ");
    // Must stop the test here: npos plus the label's 17 characters would wrap around to 16, and an
    // unrelated piece of text would be taken for the code.
    ASSERT_NE(label, std::string::npos) << text;
    const std::string code = text.substr(label + std::string("Kode verifikasi: ").size(), 19);
    EXPECT_TRUE(codeShaped(code)) << code;
    EXPECT_NE(text.find("sertifikat.html?kode=" + code), std::string::npos) << text;

    // The check page shows who, what and when for that code (typed in any case, without dashes).
    std::string typed = code;
    typed.erase(std::remove(typed.begin(), typed.end(), '-'), typed.end());
    // The cast is needed because tolower is undefined for negative char values.
    for (char& ch : typed) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    const auto check = api_.request("GET", "sertifikat.html?kode=" + typed, "", "");
    EXPECT_EQ(check.status, 200);
    for (const char* part : {"Sertifikat sah", "Nama murid", "Basis Data", "Kelas A", "Nama dosen"}) {
        EXPECT_NE(check.body.find(part), std::string::npos) << part;
    }
    // The same completion keeps its code.
    EXPECT_NE(pdfText(download(kMuridKey).body).find(code), std::string::npos);
}

// A plus in a query is commonly read as a blank. The letter þ in the name makes the Base64 contain
// one, and the key must work both as it is and as %2B.
TEST_P(CertificateHttpTest, APlusOfTheKeyMayArriveUnescaped) {
    auto& accounts = api_.server().accounts();
    // createAccount returns a problem, so an empty result means that the account was made.
    ASSERT_FALSE(accounts.createAccount({"thorn@kampus.test", "password-thorn", "thorn", "", "Nama þrid", "Murid"},
                                        api::NipNis::Optional));
    const auto id = accounts.findByEmail("thorn@kampus.test")->id;
    api_.server().learning().classes().addMember(w_.kelas, id);
    complete(id);
    // 9|Nama þridBasis Data
    const std::string key = "OXxOYW1hIMO+cmlkQmFzaXMgRGF0YQ==";
    EXPECT_EQ(download(key).status, 200);
    EXPECT_EQ(download("OXxOYW1hIMO%2BcmlkQmFzaXMgRGF0YQ%3D%3D").status, 200);
}

TEST_P(CertificateHttpTest, EverythingElseGetsTheNotFoundPage) {
    // One real completion exists, so the keys that are close to it fail for their own fault and
    // not because there is nothing to find.
    complete(w_.murid.id);
    const char* keys[] = {
        "MTF8TmFtYSBtdXJpZDJCYXNpcyBEYXRh",  // 11|Nama murid2Basis Data: not complete
        "MTB8TmFtYSBtdXJpZEphcmluZ2Fu",      // 10|Nama muridJaringan: unpublished subject
        "MTB8TmFtYSBtdXJpZA==",              // 10|Nama murid: no subject
        "OXxOYW1hIG11cmlkQmFzaXMgRGF0YQ==",  // 9|Nama muriBasis Data: wrong split
        "M3xBbmlXZWI=",                      // 3|AniWeb: nobody
        "Mnzwn5iAV2Vi", "%%%", "", "M3x!bmlXZWI=", "eHxBbmlXZWI=", "MTB8QW5pV2Vi",
    };
    // Wrong split, unknown person, unfinished subject and broken Base64 get the same page, so the
    // answer does not tell which of them it was.
    for (const char* key : keys) {
        const auto a = download(key);
        EXPECT_EQ(a.status, 404) << key;
        EXPECT_EQ(a.header("Content-Type"), "text/html; charset=utf-8") << key;
        EXPECT_NE(a.body.find("Sertifikat tidak ditemukan"), std::string::npos) << key;
    }
    EXPECT_EQ(api_.request("GET", "play/api/downloadsertifikat.php", "", "").status, 404);
    // No code, one of the right shape that was not issued, one too short, and markup.
    for (const char* code : {"", "0000-0000-0000-0000", "ZZZZ", "<script>"}) {
        const auto a = api_.request("GET", std::string("sertifikat.html?kode=") + code, "", "");
        EXPECT_EQ(a.status, 404) << code;
        EXPECT_NE(a.body.find("Sertifikat tidak ditemukan"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CertificateHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

TEST(CertificateCode, IsRandomAndReadBackInAnyCase) {
    const std::string a = api::newCertificateCode(), b = api::newCertificateCode();
    EXPECT_NE(a, b);
    EXPECT_TRUE(codeShaped(a)) << a;
    // Sixteen letters typed without dashes come back in capitals with the three dashes put in.
    EXPECT_EQ(api::normalCertificateCode("7kq2m9xd4ht1zc8b"), "7KQ2-M9XD-4HT1-ZC8B");
    // A group too few, a letter too many, an I, which is not in the alphabet, and underscores,
    // which do not stand in for dashes.
    for (const char* bad : {"7KQ2-M9XD-4HT1", "7KQ2-M9XD-4HT1-ZC8BX", "7KQ2-M9XD-4HT1-ZC8I", "7KQ2_M9XD_4HT1_ZC8B"}) {
        EXPECT_FALSE(api::normalCertificateCode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace kampus::test
