// The banner boards' service on SQLite and PostgreSQL: the status answer for each kind of id, the
// pictures, and the command line that manages them (with its refusals).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "api/banners/BannerService.h"
#include "api/banners/DemoBanners.h"
#include "api/cli/BannerCommands.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/UploadSupport.h"

namespace kampus::test {
namespace {

class BannerHttpTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { KAMPUS_SKIP_WITHOUT(api_.database()); }

    // The commands open the store themselves and get the same folder and database as the server
    // under test. This is how a change made by a command shows up in the next HTTP answer.
    api::StoreLocation where() const { return {api_.database().dataDir(), api_.database().databaseUrl()}; }
    Answer status(const Fields& fields) { return api_.post("an/getstatus.php", fields); }
    Answer picture(const std::string& id) { return api_.request("GET", "an/images/banner" + id + ".png", "", ""); }
    // Runs a command, returning its exit code and what it printed.
    template <class Command>
    static std::pair<int, std::string> quietly(Command command) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Both captures must be running before the command prints and are read only after it
        // returns. The text is standard output followed by standard error, whatever order they
        // were printed in.
        const int code = command();
        const std::string out = ::testing::internal::GetCapturedStdout();
        return {code, out + ::testing::internal::GetCapturedStderr()};
    }
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        // The file goes beside the data folder and not into it, so a picture is served only if a
        // command has stored it. Binary mode keeps line-ending bytes in the PNG from being changed
        // on platforms that translate them.
        const auto path = std::filesystem::path(api_.database().dataDir()) / ".." / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    ApiHarness api_{GetParam()};
};

TEST_P(BannerHttpTest, StatusIsOnlineOnlyForAnEnabledBanner) {
    auto& banners = api_.server().banners();
    // The service returns a problem on refusal and nothing on success, hence ASSERT_FALSE. The
    // values are link, orientation, online and the picture's bytes.
    ASSERT_FALSE(banners.add("1", {std::string("https://kampus.test/promo"), std::string("Landscape"), true, samplePng()}));
    ASSERT_FALSE(banners.add("2", {std::string("https://kampus.test/lama"), std::string("Landscape"), false, std::nullopt}));
    ASSERT_FALSE(banners.add("tall", {std::string(""), std::string("Portrait"), true, std::nullopt}));
    const struct {
        const char* what;
        Fields fields;
        const char *status, *link, *orientation;
    } cases[] = {
        {"enabled", {{"id", "1"}}, "Online", "https://kampus.test/promo", "Landscape"},
        {"enabled without a link", {{"id", "tall"}}, "Online", "", "Portrait"},
        {"disabled: nothing about it shows", {{"id", "2"}}, "Offline", "", ""},
        {"unknown id", {{"id", "99"}}, "Offline", "", ""},
        {"id of another case", {{"id", "TALL"}}, "Offline", "", ""},
        {"not an id at all", {{"id", "../1"}}, "Offline", "", ""},
        {"missing field", {}, "Offline", "", ""},
        {"empty field", {{"id", ""}}, "Offline", "", ""},
    };
    // Status 200 is expected even for a malformed or missing id, so a board tells the cases apart
    // by the status text alone. A disabled banner must look exactly like an unknown one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = status(c.fields);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.text("status"), c.status) << a.body;
        EXPECT_EQ(a.text("linkurl"), c.link);
        EXPECT_EQ(a.text("orientation"), c.orientation);
    }
}

TEST_P(BannerHttpTest, ThePictureIsServedAsPngUntilTheBannerGoes) {
    auto& banners = api_.server().banners();
    // The sizes 6 and 9 give two different pictures, so the later check can tell whether the
    // stored one was really replaced.
    const std::string png = samplePng(6);
    ASSERT_FALSE(banners.add("1", {std::nullopt, std::nullopt, true, png}));
    ASSERT_FALSE(banners.add("2", {std::nullopt, std::nullopt, true, std::nullopt}));

    const auto served = picture("1");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.header("Content-Type"), "image/png");
    EXPECT_EQ(served.body, png);
    EXPECT_EQ(picture("2").status, 404) << "a banner without a picture";
    EXPECT_EQ(picture("7").status, 404) << "no such banner";
    EXPECT_EQ(api_.request("GET", "an/images/banner1.png.part", "", "").status, 404);

    const std::string newer = samplePng(9);
    // Only the picture is given; an empty optional leaves the other settings as they are.
    ASSERT_FALSE(banners.set("1", {std::nullopt, std::nullopt, std::nullopt, newer}));
    EXPECT_EQ(picture("1").body, newer);
    ASSERT_FALSE(banners.remove("1"));
    EXPECT_EQ(picture("1").status, 404);
    EXPECT_EQ(status({{"id", "1"}}).text("status"), "Offline");
}

TEST_P(BannerHttpTest, TheCommandLineAddsChangesListsAndRemoves) {
    const auto png = file("promo.png", samplePng(8));
    // The order here is link, orientation, picture path, online. The service's own struct puts
    // online before the picture and takes the bytes, not a path.
    api::BannerOptions add{std::string("https://kampus.test/a"), std::string("Landscape"), png.string(), true};
    auto [code, said] = quietly([&] { return api::runBannerAdd(where(), "1", add); });
    ASSERT_EQ(code, 0) << said;
    EXPECT_EQ(status({{"id", "1"}}).text("status"), "Online");
    EXPECT_EQ(picture("1").body, samplePng(8));

    // Only what is given changes.
    api::BannerOptions off;
    off.online = false;
    std::tie(code, said) = quietly([&] { return api::runBannerSet(where(), "1", off); });
    ASSERT_EQ(code, 0) << said;
    EXPECT_EQ(status({{"id", "1"}}).text("status"), "Offline");
    // The banner is switched on again before its link and orientation are checked, because an
    // offline answer hides both. Finding them intact shows that neither change touched them.
    api::BannerOptions on;
    on.online = true;
    std::tie(code, said) = quietly([&] { return api::runBannerSet(where(), "1", on); });
    ASSERT_EQ(code, 0) << said;
    const auto back = status({{"id", "1"}});
    EXPECT_EQ(back.text("linkurl"), "https://kampus.test/a");
    EXPECT_EQ(back.text("orientation"), "Landscape");

    std::tie(code, said) = quietly([&] { return api::runBannerList(where()); });
    EXPECT_EQ(code, 0);
    // The whole output is compared: id, state, orientation, picture path and link, separated by
    // tabs. Since the text includes standard error, a stray warning would fail this too.
    EXPECT_EQ(said, "1\tonline\tLandscape\tan/images/banner1.png\thttps://kampus.test/a\n");

    std::tie(code, said) = quietly([&] { return api::runBannerRemove(where(), "1"); });
    ASSERT_EQ(code, 0) << said;
    EXPECT_EQ(picture("1").status, 404);
    std::tie(code, said) = quietly([&] { return api::runBannerList(where()); });
    EXPECT_EQ(said, "no banners yet\n");
}

TEST_P(BannerHttpTest, TheCommandLineRefusesWhatItCannotStore) {
    const auto gif = file("promo.gif", "GIF89a, and nothing after");
    // The explicit length of 4 fixes how many raw bytes are taken. The name ends in .png but the
    // content does not start like one, so a check of the extension alone would let it through.
    const auto jpegNamedPng = file("renamed.png", std::string("\xFF\xD8\xFF\xE0", 4) + "not a png");
    const auto png = file("ok.png", samplePng());
    // Banner 1 has to exist first: the duplicate id and the two refused changes below need
    // something to act on.
    ASSERT_EQ(quietly([&] { return api::runBannerAdd(where(), "1", {std::nullopt, std::nullopt, png.string(), true}); }).first, 0);
    const struct {
        const char* what;
        // The commands are stored as functions and run in the loop, where their output can be
        // captured.
        std::function<int()> command;
        const char* says;
    } cases[] = {
        {"not a PNG", [&] { return api::runBannerAdd(where(), "2", {std::nullopt, std::nullopt, gif.string(), true}); },
         "not a PNG"},
        {"named .png but is not one",
         [&] { return api::runBannerSet(where(), "1", {std::nullopt, std::nullopt, jpegNamedPng.string(), std::nullopt}); },
         "not a PNG"},
        {"an id that is no plain name", [&] { return api::runBannerAdd(where(), "../x", {}); }, "a banner id is"},
        {"the same id twice", [&] { return api::runBannerAdd(where(), "1", {}); }, "already exists"},
        {"a link that is no web address",
         [&] { return api::runBannerSet(where(), "1", {std::string("javascript:alert(1)"), std::nullopt, std::nullopt, std::nullopt}); },
         "http:// or https://"},
        {"change of an unknown banner", [&] { return api::runBannerSet(where(), "9", {}); }, "no banner has the id 9"},
        {"removal of an unknown banner", [&] { return api::runBannerRemove(where(), "9"); }, "no banner has the id 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [code, said] = quietly(c.command);
        // A refusal needs both the exit code 1 and a phrase naming the reason, so a command that
        // fails for some other cause does not pass.
        EXPECT_EQ(code, 1);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    EXPECT_EQ(picture("1").body, samplePng()) << "the refused picture did not replace the stored one";
    EXPECT_EQ(picture("2").status, 404);
}

TEST_P(BannerHttpTest, TheDemoBannersAreOnlineWithPicturesOnce) {
    std::ostringstream first, second;
    api::seedDemoBanners(api_.server().banners(), first);
    // Seeding a second time must report the existing banners and not fail, so the command can be
    // repeated on a filled store.
    api::seedDemoBanners(api_.server().banners(), second);
    EXPECT_NE(second.str().find("already there"), std::string::npos);
    for (const char* id : {"1", "2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(status({{"id", id}}).text("status"), "Online");
        const auto p = picture(id);
        EXPECT_EQ(p.status, 200);
        EXPECT_TRUE(api::isPng(p.body));
    }
    EXPECT_EQ(status({{"id", "1"}}).text("orientation"), "Landscape");
    // The two demo banners must differ in orientation, which gives a board of either shape
    // something to show.
    EXPECT_NE(status({{"id", "2"}}).text("orientation"), "Landscape");
}

INSTANTIATE_TEST_SUITE_P(Backends, BannerHttpTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName());

}  // namespace
}  // namespace kampus::test
