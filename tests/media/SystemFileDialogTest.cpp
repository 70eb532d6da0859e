// The system file dialog path with stand-in programs first on the PATH: what they are started
// with, how their output and exit status become a completion, and that none outlives its dialog.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "platform/media/SystemFileDialog.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {
namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, so callers that need content must wait
// until it is there.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SystemFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bin);
        // The old PATH is copied before it is replaced, so that TearDown can put it back for the
        // tests that follow in this process.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        // Only the stand-ins: the machine's own dialogs must not answer for them.
        ::setenv("PATH", bin.c_str(), 1);
        dialog.onComplete.Subscribe([this](const FileDialogResult& r) { results.push_back(r); });
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // A stand-in dialog: records its arguments one per line after their count, then runs `body`.
    void program(const std::string& name, const std::string& body) {
        const fs::path script = bin / name;
        // The count in the first line shows whether a value with spaces arrived whole or was
        // split. The temporary stream closes at the end of the statement, so the script is
        // complete on disk before it is made executable and started.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir / "args").string() << "'\n"
                              << "echo $$ > '" << (dir / "pid").string() << "'\n"
                              << body << "\n";
        ::chmod(script.c_str(), 0755);
    }
    std::string arguments() const { return readAll(dir / "args"); }
    // Runs frames until results holds at least this many completions. The count includes earlier
    // ones, so a test either clears results between dialogs or asks for a running total.
    bool done(std::size_t count) {
        return test::pumpUntil(engine, [&] { return results.size() >= count; });
    }
    FileDialogRequest request(std::string title = "Select Class Material") {
        return {std::move(title), dir.str(), "", {"pdf"}};
    }

    test::TempDir dir;
    fs::path bin = dir / "bin";
    std::string oldPath;
    Engine engine{test::testConfig(dir)};
    FileDialog& dialog = engine.service<FileDialog>();
    std::vector<FileDialogResult> results;
};

TEST_F(SystemFileDialogTest, ZenityGetsEachValueAsOneArgumentAndItsPrintedPathIsTheChoice) {
    program("zenity", "printf '%s\\n' '/home/dosen/Materi Satu.pdf'");
    dialog.setKind(FileDialogKind::Zenity);
    // The title holds a command substitution, backquotes, a semicolon and a pipe. If a shell ever
    // read it, the file "pwned" would appear; passed as a plain argument it comes back unchanged.
    const std::string title = "Materi $(touch " + (dir / "pwned").string() + "); echo `id` | x";
    const FileDialogId id = dialog.OpenFilePanel(request(title));
    EXPECT_TRUE(dialog.isOpen());
    ASSERT_TRUE(done(1));
    // Four arguments, the title being one of them despite its spaces. The start folder ends in a
    // slash because no name is proposed, and the filter lists each extension in small and capital
    // letters.
    EXPECT_EQ(arguments(), "4\n--file-selection\n--title=" + title + "\n--filename=" + dir.str() +
                               "/\n--file-filter=*.pdf *.PDF\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(results[0].id, id);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{"/home/dosen/Materi Satu.pdf"});
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(engine.FindObjectOfType<FileBrowserPanel>(), nullptr);
}

TEST_F(SystemFileDialogTest, KdialogGetsTheTitleStartFolderAndFilterAsArguments) {
    program("kdialog", "echo /tmp/a.pdf");
    dialog.setKind(FileDialogKind::Kdialog);
    // With no start folder the proposed name is placed in the home folder. "PNG" comes out as
    // "*.png *.PNG", so the request's spelling does not change the patterns.
    dialog.OpenFilePanel({"Pilih; rm -rf ~", "", "materi.pdf", {"pdf", "PNG"}});
    ASSERT_TRUE(done(1));
    const std::string home = homeFolder();
    EXPECT_EQ(arguments(), "5\n--title\nPilih; rm -rf ~\n--getopenfilename\n" + (fs::path(home) / "materi.pdf").string() +
                               "\n*.pdf *.PDF *.png *.PNG\n");
    EXPECT_EQ(results[0].paths, std::vector<std::string>{"/tmp/a.pdf"});
}

TEST_F(SystemFileDialogTest, SavingAsksZenityToSaveAndConfirmAndAddsTheExtensionToABareName) {
    dialog.setKind(FileDialogKind::Zenity);
    // The third case has a dot in a folder's name, which must not count as the file's extension.
    // "soal.txt" keeps what the user typed although the filter is json.
    struct Case {
        std::string printed;
        FileDialogPurpose purpose;
        std::string chosen;
    } cases[] = {
        {"/home/dosen/soal kuis", FileDialogPurpose::Save, "/home/dosen/soal kuis.json"},
        {"/home/dosen/soal.txt", FileDialogPurpose::Save, "/home/dosen/soal.txt"},
        {"/home/dosen/versi.2/soal", FileDialogPurpose::Save, "/home/dosen/versi.2/soal.json"},
        {"/home/dosen/soal", FileDialogPurpose::Open, "/home/dosen/soal"},  // only saving adds it
    };
    for (const auto& c : cases) {
        program("zenity", "printf '%s\\n' '" + c.printed + "'");
        // Emptied for each case, so that done(1) waits for this dialog's completion and is not
        // satisfied by the previous one.
        results.clear();
        const FileDialogRequest asked{"Simpan Soal", dir.str(), "soal-kuis.json", {"json"}};
        const FileDialogId id =
            c.purpose == FileDialogPurpose::Save ? dialog.SaveFilePanel(asked) : dialog.OpenFilePanel(asked);
        ASSERT_TRUE(done(1)) << c.printed;
        EXPECT_EQ(results[0].id, id);
        EXPECT_EQ(results[0].paths, std::vector<std::string>{c.chosen}) << c.printed;
        const std::string common = "--title=Simpan Soal\n--filename=" + dir.str() + "/soal-kuis.json\n" +
                                   "--file-filter=*.json *.JSON\n";
        // Saving adds two flags before the shared arguments, which raises the count from 4 to 6.
        // Overwriting is confirmed by zenity itself, not by a question in the window.
        EXPECT_EQ(arguments(), c.purpose == FileDialogPurpose::Save
                                   ? "6\n--file-selection\n--save\n--confirm-overwrite\n" + common
                                   : "4\n--file-selection\n" + common)
            << c.printed;
    }
}

TEST_F(SystemFileDialogTest, KdialogSavesWithGetSaveFileName) {
    program("kdialog", "echo /tmp/ekspor");
    dialog.setKind(FileDialogKind::Kdialog);
    dialog.SaveFilePanel({"Simpan; rm -rf ~", "", "soal.json", {"json"}});
    ASSERT_TRUE(done(1));
    EXPECT_EQ(arguments(), "5\n--title\nSimpan; rm -rf ~\n--getsavefilename\n" +
                               (fs::path(homeFolder()) / "soal.json").string() + "\n*.json *.JSON\n");
    // The program printed a bare "/tmp/ekspor"; the extension is added to its answer, as with
    // zenity.
    EXPECT_EQ(results[0].paths, std::vector<std::string>{"/tmp/ekspor.json"});
}

TEST_F(SystemFileDialogTest, ACancelledSaveCompletesEmptyAndAFailedOneSavesInTheWindow) {
    dialog.setKind(FileDialogKind::Zenity);
    // Exit status 1 is the user's cancel and ends the dialog. It must not open the window, unlike
    // status 5 further down.
    program("zenity", "exit 1");
    const FileDialogId cancelled = dialog.SaveFilePanel({"Simpan Soal", dir.str(), "soal.json", {"json"}});
    ASSERT_TRUE(done(1));
    EXPECT_EQ(results[0].id, cancelled);
    EXPECT_FALSE(results[0].selected());
    // No display for zenity: the user still gets a save dialog, with the proposed name.
    program("zenity", "exit 5");
    dialog.SaveFilePanel({"Simpan Soal", dir.str(), "soal.json", {"json"}});
    // The fallback raises no completion, so the wait is for the panel to appear.
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return engine.FindObjectOfType<FileBrowserPanel>() != nullptr; }));
    FileBrowserPanel& panel = *engine.FindObjectOfType<FileBrowserPanel>();
    ASSERT_NE(panel.nameField(), nullptr) << "the window's browser opens to choose, not to save";
    EXPECT_EQ(panel.nameField()->text, "soal.json");
}

// Only the first extension is ever added, and ".JSON" already counts as one. An empty path stays
// empty; otherwise a dialog that chose nothing would seem to have chosen a file called ".json".
TEST(DefaultExtensionTest, OnlyANameWithoutAnExtensionGetsTheFirstOne) {
    struct Case {
        std::string path;
        std::vector<std::string> extensions;
        std::string expected;
    } cases[] = {
        {"/a/soal", {"json", "txt"}, "/a/soal.json"},
        {"/a/soal.txt", {"json"}, "/a/soal.txt"},
        {"/a/soal.JSON", {"json"}, "/a/soal.JSON"},
        {"/a.b/soal", {"json"}, "/a.b/soal.json"},
        {"/a/soal", {}, "/a/soal"},
        {"", {"json"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withDefaultExtension(c.path, c.extensions), c.expected) << c.path;
}

TEST_F(SystemFileDialogTest, TheExitStatusDecidesBetweenAChoiceACancelAndTheWindow) {
    // Status 0 with a printed path is a choice, and status 0 without one is a cancel. Status 1
    // cancels even if a path was printed; another status or death by a signal opens the window,
    // and the printed path is ignored.
    enum Outcome { Chosen, Cancelled, InWindow };
    struct Case {
        std::string body;
        Outcome outcome;
    } cases[] = {
        {"echo /srv/x.pdf; exit 0", Chosen},
        {"exit 1", Cancelled},
        {"echo /srv/x.pdf; exit 1", Cancelled},  // printed, yet cancelled
        {"exit 0", Cancelled},                   // nothing chosen
        // It could not show itself (no display, a broken install): the user still gets a dialog.
        {"echo /srv/x.pdf; exit 5", InWindow},
        {"kill -9 $$", InWindow},
    };
    dialog.setKind(FileDialogKind::Zenity);
    for (const auto& c : cases) {
        program("zenity", c.body);
        results.clear();
        // Made anew for each case, so that a warning logged in an earlier one is not counted here.
        Log::Capture log;
        const FileDialogId id = dialog.OpenFilePanel(request());
        // Either ending stops the wait, so a wrong outcome fails in the checks below instead of
        // running until the pump gives up.
        ASSERT_TRUE(test::pumpUntil(engine, [&] {
            return !results.empty() || engine.FindObjectOfType<FileBrowserPanel>() != nullptr;
        })) << c.body;
        EXPECT_EQ(log.contains("The file dialog zenity ended"), c.outcome == InWindow) << c.body;
        if (c.outcome == InWindow) {
            EXPECT_TRUE(results.empty()) << c.body;
            EXPECT_TRUE(dialog.isOpen());
            // Cancelling the window gives the fallback cases a completion too. The check on the id
            // below then shows that the window took over the dialog under the id the caller
            // already has.
            engine.FindObjectOfType<FileBrowserPanel>()->Cancel();
            ASSERT_TRUE(done(1));
            engine.Frame(0);  // the browser goes
        }
        ASSERT_EQ(results.size(), 1u) << c.body;
        EXPECT_EQ(results[0].id, id);
        EXPECT_EQ(results[0].selected(), c.outcome == Chosen) << c.body;
    }
}

TEST_F(SystemFileDialogTest, AutoTakesZenityThenKdialogThenTheWindow) {
    dialog.OpenFilePanel(request());
    EXPECT_NE(engine.FindObjectOfType<FileBrowserPanel>(), nullptr);
    program("kdialog", "echo /k.pdf");
    dialog.OpenFilePanel(request());
    // Two completions, because this open cancelled the window from before: results[0] is that
    // empty one and results[1] is kdialog's.
    ASSERT_TRUE(done(2));
    EXPECT_EQ(results[1].paths, std::vector<std::string>{"/k.pdf"});
    // kdialog is still there, so this shows that zenity is preferred and not merely found.
    program("zenity", "echo /z.pdf");
    dialog.OpenFilePanel(request());
    ASSERT_TRUE(done(3));
    EXPECT_EQ(results[2].paths, std::vector<std::string>{"/z.pdf"});
}

TEST_F(SystemFileDialogTest, ADialogThatCannotStartFallsBackToTheWindow) {
    dialog.setKind(FileDialogKind::Zenity);  // none on the PATH
    Log::Capture log;
    dialog.OpenFilePanel(request());
    // No frame has run: the failed start is noticed and the window opened within the call itself.
    EXPECT_TRUE(log.contains("Could not start zenity"));
    EXPECT_NE(engine.FindObjectOfType<FileBrowserPanel>(), nullptr);
    EXPECT_TRUE(dialog.isOpen());
}

// Waits for the user: the stand-in blocks until it is killed.
constexpr const char* kWaitsForever = "exec /usr/bin/tail -f /dev/null";

// Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody has
// waited for still exists as a zombie, so ESRCH shows that it was reaped as well. The file must
// already hold a number, since stoi throws on an empty string.
bool processGone(const fs::path& pidFile) {
    const pid_t pid = std::stoi(readAll(pidFile));
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

TEST_F(SystemFileDialogTest, ASecondOpenKillsAndReapsTheFirstDialog) {
    program("zenity", kWaitsForever);
    dialog.setKind(FileDialogKind::Zenity);
    const FileDialogId first = dialog.OpenFilePanel(request());
    // The shell creates the file before it writes the number, so both its existence and its
    // content are awaited.
    ASSERT_TRUE(test::pumpUntil(engine, [&] { return fs::exists(dir / "pid") && !readAll(dir / "pid").empty(); }));
    const fs::path firstPid = dir / "first.pid";
    fs::rename(dir / "pid", firstPid);
    program("zenity", "echo /b.pdf");
    const FileDialogId second = dialog.OpenFilePanel(request());
    // Checked before any frame runs, so the first process has to be killed and waited for inside
    // the second open.
    EXPECT_TRUE(processGone(firstPid));
    ASSERT_TRUE(done(2));
    EXPECT_EQ(results[0].id, first);
    EXPECT_FALSE(results[0].selected());
    EXPECT_EQ(results[1].id, second);
    EXPECT_EQ(results[1].paths, std::vector<std::string>{"/b.pdf"});
}

TEST_F(SystemFileDialogTest, TheEngineEndingKillsAnOpenDialog) {
    program("zenity", kWaitsForever);
    {
        // A second engine with its own configuration file, in a block of its own: its destructor
        // runs at the closing brace, and the check after it needs the dialog's process gone by
        // then.
        Engine other{test::testConfig(dir, "other.json")};
        auto& otherDialog = other.service<FileDialog>();
        otherDialog.setKind(FileDialogKind::Zenity);
        otherDialog.OpenFilePanel(request());
        ASSERT_TRUE(test::pumpUntil(other, [&] { return fs::exists(dir / "pid") && !readAll(dir / "pid").empty(); }));
    }
    EXPECT_TRUE(processGone(dir / "pid"));
}

}  // namespace
}  // namespace kampus
