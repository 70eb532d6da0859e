// The class progress page in Debian's chromium, headless, driven by puppeteer-core: a lecturer opens
// the address the class screen opens, signs in, sees the chart and downloads the CSV. kampus-api runs
// as its own process over a data folder seeded through its command line and the learning services.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/learning/LearningService.h"
#include "api/store/Store.h"
#include "tests/browser/BrowserScript.h"
#include "tests/support/ApiProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

namespace fs = std::filesystem;

// Checks the page against known progress. Accounts are made through the api's command line, then a
// class, two subjects and the opened modules are written straight into the same data folder, and
// the browser script gets the expected bars and CSV through its environment. The accounts have to
// come first: userId reads the row it looks up without checking that there is one, and the class
// is built from those ids.
std::int64_t userId(api::Store& store, const std::string& email) {
    return store.runOne("SELECT id FROM users WHERE email_key = ?", {email})->integer(0);
}

TEST(ProgressPageBrowser, ALecturerSignsInSeesTheChartAndDownloadsTheCsv) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it): browser test not run";

    ApiProcess api;
    struct Person {
        const char* user;
        const char* fullName;
        const char* role;
    };
    const Person people[] = {{"dosen", "Dewi Lestari", "Dosen"},
                             {"ani", "Ani Rahmawati", "Murid"},
                             {"budi", "Budi Santoso", "Murid"},
                             {"cici", "=Cici", "Murid"}};
    // Each password is rahasia- plus the user name, so dosen gets rahasia-dosen, which
    // KAMPUS_PASSWORD must match below. The name =Cici begins like a spreadsheet formula, and the
    // expected CSV carries it as '=Cici, with a quote in front.
    for (const auto& p : people) {
        ASSERT_EQ(api.runCommand({"user", "add", "--email", std::string(p.user) + "@kampus.test", "--password",
                                  std::string("rahasia-") + p.user, "--username", p.user, "--fullname", p.fullName,
                                  "--role", p.role, "--password-cost", "minimal"}),
                  0)
            << p.user;
    }

    // The class, its subjects and who opened what, beside the running server (SQLite takes turns).
    std::int64_t kelas = 0;
    {
        // This store's scope ends before the browser starts; only the class id leaves the block,
        // for the page address.
        auto store = api::openStore(api.data().str(), "", 2);
        api::SystemClock clock;
        api::LearningService learning(*store, clock);
        std::string problem;
        const auto dosen = userId(*store, "dosen@kampus.test");
        kelas = learning.classes().createClass("Kelas Web", dosen, problem).value();
        for (const char* s : {"ani", "budi", "cici"}) {
            learning.classes().addMember(kelas, userId(*store, std::string(s) + "@kampus.test"));
        }
        auto& subjects = learning.subjects();
        // The number before the day is the minimum of modules, 2 here and 1 for Jaringan. The
        // expected percentages are measured against it, not against how many modules exist.
        const auto basis = subjects.addSubject({kelas, dosen, "Basis Data", "", 2, "Senin", true}, problem).value();
        const auto jaringan = subjects.addSubject({kelas, dosen, "Jaringan", "", 1, "Rabu", true}, problem).value();
        const auto m1 = subjects.addModule({basis, "Tabel", "", "materi/a.pdf", ""}, problem).value();
        const auto m2 = subjects.addModule({basis, "Kueri", "", "materi/b.pdf", ""}, problem).value();
        // Nobody opens this third module, yet Ani still gets 100 percent from two, as the minimum
        // is 2.
        subjects.addModule({basis, "Indeks", "", "", "https://video.kampus.test/1"}, problem).value();
        const auto n1 = subjects.addModule({jaringan, "Alamat", "", "materi/c.pdf", ""}, problem).value();
        auto& progress = learning.progress();
        const auto ani = userId(*store, "ani@kampus.test"), budi = userId(*store, "budi@kampus.test");
        // Ani reaches 2 of 2 and 1 of 1, so 100 twice; Budi reaches 1 of 2, so 50, and 0 in
        // Jaringan. Cici has no attempt and must still be listed, with zeros.
        progress.recordAttempt(ani, basis, m1);
        progress.recordAttempt(ani, basis, m2);
        progress.recordAttempt(ani, jaringan, n1);
        progress.recordAttempt(budi, basis, m1);
    }

    TempDir downloads;
    // Six bars are three students times two subjects, the zero ones included.
    std::vector<std::string> env = {
        "KAMPUS_CHROMIUM=" + browser,
        "KAMPUS_PAGE=" + api.root() + "progressmaterikelas.html?id=" + std::to_string(kelas) + "&name=Kelas%20Web",
        "KAMPUS_LOGIN=dosen@kampus.test",
        "KAMPUS_PASSWORD=rahasia-dosen",
        "KAMPUS_EXPECT_BARS=6",
        "KAMPUS_EXPECT_CSV=[\"Nama,Nama pengguna,Mata pelajaran,Persen,Modul selesai,Modul minimum\","
        "\"Ani Rahmawati,ani,Basis Data,100,2,2\",\"Ani Rahmawati,ani,Jaringan,100,1,1\","
        "\"Budi Santoso,budi,Basis Data,50,1,2\",\"Budi Santoso,budi,Jaringan,0,0,1\","
        "\"'=Cici,cici,Basis Data,0,0,2\",\"'=Cici,cici,Jaringan,0,0,1\"]",
        "KAMPUS_DOWNLOADS=" + downloads.str(),
    };
    if (const char* dir = std::getenv("KAMPUS_SCREENSHOT_DIR")) {
        env.push_back("KAMPUS_SCREENSHOT=" + (fs::path(dir) / "progress-page.png").string());
    }
    runBrowserScript("progress-page.mjs", env);
}

}  // namespace
}  // namespace kampus::test
