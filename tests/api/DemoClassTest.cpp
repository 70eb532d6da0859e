// The demo class: made once with the demo accounts, its PDFs readable three-page documents in the
// bucket folder, and nothing doubled (or lost) when the server starts again.
#include <gtest/gtest.h>

#include <poppler-document.h>

#include <filesystem>
#include <sstream>

#include "api/accounts/DemoAccounts.h"
#include "api/learning/DemoClass.h"
#include "api/store/Store.h"
#include "tests/api/ApiHarness.h"

namespace kampus::test {
namespace {

// Seeds the demo accounts and class into a fresh server, then looks at the result the way users
// do, through the HTTP API, and also in the tables and the bucket folder. The fixture's seed() has
// to run before a token can be fetched, since it creates the accounts. The restart test compares
// row counts from before and after a second seeding. The table name is pasted into the SQL as it
// stands, so pass only fixed names here.
std::int64_t count(api::Store& store, const char* table) {
    return store.runOne(std::string("SELECT COUNT(*) FROM ") + table)->integer(0);
}

class DemoClassTest : public ::testing::Test {
protected:
    // Accounts come first, because the class is filled with them. The fixed password lets
    // tokenOf() log in. Each call replaces output_, so it holds the messages of the latest seeding
    // only.
    void seed() {
        std::ostringstream out;
        api::seedDemoAccounts(api_.server().accounts(), std::string("demo-password"), out);
        api::seedDemoClass(api_.server().learning(), api_.server().accounts(), bucket_, out);
        output_ = out.str();
    }
    std::string tokenOf(const char* email) {
        return api_.post("play/api/token.php", {{"email", email}, {"password", "demo-password"}}).text("token");
    }

    ApiHarness api_;
    // Computed from api_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::filesystem::path bucket_ = api::bucketFolder(api_.database().dataDir());
    std::string output_;
};

TEST_F(DemoClassTest, StudentsFindTwoSubjectsOfThreeModulesWithReadableMaterial) {
    seed();
    EXPECT_NE(output_.find(api::kDemoClassName), std::string::npos) << output_;
    const auto& demo = api::demoAccounts();
    // Account 0 is the lecturer and the ones after it are students. The checks below rely on that
    // order.
    const std::string student = tokenOf(demo[1].email);
    const httplib::Headers auth{{"Authorization", "Bearer " + student}};

    const auto classes = api_.post("play/api/getkelaslist.php", {}, auth);
    ASSERT_EQ(classes.json["kelas"].size(), 1u) << classes.body;
    EXPECT_EQ(classes.json["kelas"][0]["nama_kelas"], api::kDemoClassName);
    // The class id arrives as a JSON number but goes back as form text, hence the conversion. The
    // subject's id_materi is already a string.
    const std::string kelas = std::to_string(classes.json["kelas"][0]["id_kelas"].get<int>());

    const auto subjects = api_.post("play/api/getmaterikelas.php", {{"id_kelas", kelas}}, auth);
    ASSERT_EQ(subjects.json["materials"].size(), 2u) << subjects.body;
    for (const auto& subject : subjects.json["materials"]) {
        EXPECT_EQ(subject["guru_name"], demo[0].fullName);
        const auto modules = api_.post("play/api/getlistmodulandinfo.php",
                                       {{"materikelas_id", subject["id_materi"].get<std::string>()}}, auth);
        ASSERT_EQ(modules.json["modules"].size(), 3u) << modules.body;
        // The three counts must each be 1, which also rules out a module with both links: one such
        // module would leave two plain ones among the three.
        int withPdf = 0, withVideo = 0, plain = 0;
        for (const auto& m : modules.json["modules"]) {
            const std::string pdf = m["upload_link_materi"], video = m["video_link_materi"];
            if (!pdf.empty()) {
                ++withPdf;
                // The link is a path relative to the bucket folder, not a web address.
                const auto file = bucket_ / pdf;
                ASSERT_TRUE(std::filesystem::exists(file)) << file;
                // The caller owns the returned document, and a file that cannot be loaded gives
                // null, so it is checked before its pages are counted.
                std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(file.string()));
                ASSERT_TRUE(doc) << file;
                EXPECT_EQ(doc->pages(), 3) << file;
            }
            if (!video.empty()) {
                ++withVideo;
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                EXPECT_EQ(video.rfind("https://", 0), 0u) << video;
            }
            if (pdf.empty() && video.empty()) ++plain;
        }
        EXPECT_EQ(withPdf, 1);
        EXPECT_EQ(withVideo, 1);
        EXPECT_EQ(plain, 1);
    }
    const httplib::Headers lecturer{{"Authorization", "Bearer " + tokenOf(demo[0].email)}};
    // All demo accounts except the lecturer are enrolled: 3 accounts give "2".
    EXPECT_EQ(api_.post("play/api/getkelasdetail.php", {{"id_kelas", kelas}}, lecturer).text("jumlah_murid"),
              std::to_string(demo.size() - 1));

    // The lecturer also teaches an empty class to copy subjects into and enrol students in.
    const auto taught = api_.post("play/api/getkelaslist.php", {}, lecturer);
    ASSERT_EQ(taught.json["kelas"].size(), 2u) << taught.body;
    EXPECT_EQ(taught.json["kelas"][1]["nama_kelas"], api::kDemoEmptyClassName);
    const auto empty = api_.post("play/api/getkelasdetail.php",
                                 {{"id_kelas", std::to_string(taught.json["kelas"][1]["id_kelas"].get<int>())}}, lecturer);
    EXPECT_EQ(empty.text("jumlah_murid"), "0");
    EXPECT_EQ(empty.text("jumlah_materi"), "0");
}

TEST_F(DemoClassTest, SeedingAgainAfterARestartDoublesNothingAndRestoresAMissingFile) {
    seed();
    auto& store = api_.server().store();
    const char* tables[] = {"classes", "class_members", "subjects", "modules"};
    std::vector<std::int64_t> before;
    for (const char* t : tables) before.push_back(count(store, t));
    // In the order of the tables: 2 classes, of which one is empty, 2 enrolled students, 2
    // subjects and 2 x 3 = 6 modules.
    EXPECT_EQ(before, (std::vector<std::int64_t>{2, 2, 2, 6}));

    const auto pdf = bucket_ / "materi/demo-pengantar.pdf";
    // Only the file goes. Its module row stays, so the second seeding has to notice the missing
    // file even though it adds no rows.
    std::filesystem::remove(pdf);
    api_.restart();
    seed();
    std::vector<std::int64_t> after;
    // Asks for the store again, because the reference taken above belongs to the server from
    // before the restart.
    for (const char* t : tables) after.push_back(count(api_.server().store(), t));
    EXPECT_EQ(after, before);
    EXPECT_NE(output_.find("already there"), std::string::npos) << output_;
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "the missing material was written again";
}

}  // namespace
}  // namespace kampus::test
