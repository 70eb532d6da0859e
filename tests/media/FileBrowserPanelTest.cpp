// The in-window file browser through the process's file dialog service, over a folder tree made
// for each test: what it lists, how clicks, keys and a typed path choose, and how completions carry
// their dialog's id.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {
namespace fs = std::filesystem;

// A folder's name gets a trailing slash, so one comparison of string lists checks order, name and
// kind together, and a file called "alpha" could not pass for the folder "alpha/".
std::vector<std::string> names(const FolderListing& listing) {
    std::vector<std::string> out;
    for (const auto& e : listing.entries) out.push_back(e.folder ? e.name + "/" : e.name);
    return out;
}

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mixed capitals make the sort order visible: by plain byte order "Beta" would come before
        // "alpha", while the tests expect "alpha/" first.
        for (const char* folder : {"alpha", "Beta", "Locked", ".hidden", "alpha/deeper"})
            fs::create_directories(root / folder);
        // The extension appears in three spellings, ".secret.pdf" fits the filter but is hidden,
        // and "pdf" is a bare name with no extension, so only an empty filter shows it.
        for (const char* file :
             {"a.pdf", "b.PDF", "Modul 1.Pdf", "notes.txt", ".secret.pdf", "pdf", "alpha/inner.pdf", "Locked/x.pdf"})
            std::ofstream(root / file) << "%PDF-1.4\n";
        ::chmod((root / "Locked").c_str(), 0);
        const char* home = std::getenv("HOME");
        // A copy is kept because the pointer from getenv may no longer be valid once setenv has
        // replaced the value.
        oldHome = home ? home : "";
        ::setenv("HOME", (root / "alpha").c_str(), 1);
        // The kind is set before anything opens, so these tests stay in the window whatever dialog
        // programs the machine has.
        dialog.setKind(FileDialogKind::InWindow);
        // Completions are collected in order of arrival; the tests check both how many there are
        // after a frame and which id each one carries.
        dialog.onComplete.Subscribe([this](const FileDialogResult& r) { results.push_back(r); });
    }
    // The mode of "Locked" has to come back before the tree is removed, since an ordinary user
    // cannot list a folder of mode 0 and a recursive removal would stop there.
    void TearDown() override {
        ::chmod((root / "Locked").c_str(), 0755);
        ::setenv("HOME", oldHome.c_str(), 1);
    }

    // Opens at the root of the tree with no proposed name. The returned id is what the matching
    // completion must carry.
    FileDialogId open(std::vector<std::string> extensions = {"pdf"}) {
        FileDialogRequest request{"Select Class Material", root.string(), "", std::move(extensions)};
        return dialog.OpenFilePanel(request);
    }
    // Looked up again on each call, because another open puts a different panel in place and a
    // kept reference would dangle. With no panel it throws, which fails the test with a message
    // instead of dereferencing null.
    FileBrowserPanel& panel() {
        auto* p = engine.FindObjectOfType<FileBrowserPanel>();
        if (!p) throw std::runtime_error("no file browser is open");
        return *p;
    }
    // The position in the listing is also the index for entryButton() and highlighted(). It holds
    // for the current folder only: with the "pdf" filter "a.pdf" is row 3 at the root, after three
    // folders, and the numbers change once another folder opens.
    std::size_t row(const std::string& shownName) {
        const auto shown = names(panel().listing());
        const auto it = std::find(shown.begin(), shown.end(), shownName);
        if (it == shown.end()) throw std::runtime_error("no row " + shownName);
        return std::size_t(it - shown.begin());
    }
    // ASSERT_TRUE leaves only this helper when it fails, so the test is marked as failed but its
    // next lines still run. No engine time passes here, which is why two calls in a row count as a
    // double click.
    void click(const std::string& shownName) { ASSERT_TRUE(panel().entryButton(row(shownName)).Click()) << shownName; }
    // The key is down for one frame and up for the next, so a second tap of the same key is a new
    // press. Those two frames also deliver a completion the key caused, so tests can read results
    // straight after a tap.
    void tap(Key key) {
        engine.input().press(key);
        engine.Frame(1.0 / 60);
        engine.input().release(key);
        engine.Frame(1.0 / 60);
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }

    // Members are initialised in this order, and the order matters: root is built from dir, the
    // engine's configuration needs dir, and dialog is a reference into the engine.
    test::TempDir dir;
    fs::path root = dir / "tree";
    std::string oldHome;
    Engine engine{test::testConfig(dir)};
    FileDialog& dialog = engine.service<FileDialog>();
    std::vector<FileDialogResult> results;
};

TEST_F(FileBrowserTest, ListsFoldersFirstThenFilesOfTheFilterIgnoringCaseAndHidingHiddenOnes) {
    struct Case {
        std::vector<std::string> extensions;
        // Expected rows in their order. Folders are listed whatever the filter, so "csv" still
        // leaves the three of them; an empty filter lets each file through that is not hidden,
        // even "pdf" without an extension.
        std::vector<std::string> shown;
    } cases[] = {
        {{"pdf"}, {"alpha/", "Beta/", "Locked/", "a.pdf", "b.PDF", "Modul 1.Pdf"}},
        {{"PDF", "txt"}, {"alpha/", "Beta/", "Locked/", "a.pdf", "b.PDF", "Modul 1.Pdf", "notes.txt"}},
        {{}, {"alpha/", "Beta/", "Locked/", "a.pdf", "b.PDF", "Modul 1.Pdf", "notes.txt", "pdf"}},
        {{"csv"}, {"alpha/", "Beta/", "Locked/"}},
    };
    for (const auto& c : cases) {
        // The "/./" at the end checks that the folder is reported in its normal form, as the
        // comparison with root below needs. "PDF" in the second case shows that the filter's own
        // spelling does not matter either.
        const FolderListing listing = listFolder(root.string() + "/./", c.extensions);
        EXPECT_EQ(names(listing), c.shown) << ::testing::PrintToString(c.extensions);
        EXPECT_EQ(listing.folder, root.string());
        EXPECT_EQ(listing.error, "");
    }
    // The panel must show the same rows as the bare listing function, with its path field already
    // filled with the start folder.
    open();
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(names(panel().listing()), cases[0].shown);
    EXPECT_EQ(panel().pathField().text, root.string());
}

// Clicks that follow each other with no engine time between them count as a pair. On a folder the
// first click already enters, so the second one must be dropped; on a file the first selects and
// the second chooses.
TEST_F(FileBrowserTest, AClickEntersAFolderAndADoubleClickChoosesAFile) {
    const FileDialogId id = open();
    click("alpha/");
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    EXPECT_EQ(names(panel().listing()), (std::vector<std::string>{"deeper/", "inner.pdf"}));
    // A double click on the folder: its second click does not go on into "deeper/" below it.
    click("deeper/");
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    // A second passes so that the next click starts a new pair instead of being taken as part of
    // the one on the folder.
    engine.Advance(1);
    click("inner.pdf");
    click("inner.pdf");
    // Raised during the next frame, not from inside the click.
    EXPECT_TRUE(results.empty());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, id);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("alpha/inner.pdf")});
    EXPECT_FALSE(dialog.isOpen());
    // One more frame lets the panel object go, and shows that the completion is not raised a
    // second time.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.FindObjectOfType<FileBrowserPanel>(), nullptr);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(FileBrowserTest, ClicksApartOnlySelectAndPilihChoosesTheSelection) {
    open();
    click("b.PDF");
    // With a second in between, the second click on the same row is again a first click: it
    // selects, and nothing completes until the button is pressed.
    engine.Advance(1);
    click("b.PDF");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(panel().highlighted(), int(row("b.PDF")));
    ASSERT_TRUE(panel().chooseButton().Click());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("b.PDF")});
}

TEST_F(FileBrowserTest, ArrowKeysEnterAndBackspaceBrowseAndChoose) {
    open();
    // Nothing is highlighted at first (-1), so the first press of the down arrow lands on row 0,
    // which is "alpha/".
    tap(Key::DownArrow);
    EXPECT_EQ(panel().highlighted(), 0);
    tap(Key::Return);  // alpha/
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    tap(Key::Backspace);
    EXPECT_EQ(panel().listing().folder, root.string());
    // Going up to the parent left no row highlighted, so five presses lead from -1 to row 4,
    // "b.PDF", and one press up leads back to row 3, "a.pdf".
    for (int i = 0; i < 5; ++i) tap(Key::DownArrow);
    tap(Key::UpArrow);
    EXPECT_EQ(panel().highlighted(), int(row("a.pdf")));
    EXPECT_TRUE(results.empty());
    // The keypad's Enter does the same as Return: it enters a folder, but on a file it chooses and
    // completes the dialog.
    tap(Key::KeypadEnter);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("a.pdf")});
}

TEST_F(FileBrowserTest, KeysTypedIntoThePathFieldDoNotBrowse) {
    open();
    // Focus decides who gets the keys. While the path field has it, the arrow must not move the
    // highlight and Backspace must not leave the folder.
    panel().pathField().focused = true;
    tap(Key::DownArrow);
    tap(Key::Backspace);
    EXPECT_EQ(panel().highlighted(), -1);
    EXPECT_EQ(panel().listing().folder, root.string());
    // Escape is the exception: it cancels the dialog even while the field has focus.
    tap(Key::Escape);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].selected());
}

TEST_F(FileBrowserTest, ATypedPathOpensAFolderOrChoosesAFileOfTheFilter) {
    open();
    // The cases share one panel and build on each other: the first ends in alpha/deeper, ".."
    // leads from there to alpha, and "~" is alpha too because SetUp points HOME at it. The last
    // case therefore looks for "missing.pdf" in alpha, so the order must stay.
    struct Case {
        std::string typed;
        std::string folderAfter;  // empty: unchanged
        std::string message;      // a fragment of the message shown
    } cases[] = {
        {at("alpha/deeper"), at("alpha/deeper"), ""},
        {"..", at("alpha"), ""},
        {"~", at("alpha"), ""},
        {root.string() + "/notes.txt", "", "Bukan file yang dapat dipilih"},
        {"missing.pdf", "", "Tidak ditemukan: " + at("alpha/missing.pdf")},
    };
    for (const auto& c : cases) {
        const std::string before = panel().listing().folder;
        panel().pathField().SetTextFromUser(c.typed);
        panel().pathField().Submit();
        EXPECT_EQ(panel().listing().folder, c.folderAfter.empty() ? before : c.folderAfter) << c.typed;
        // An empty fragment is found in any string, so for the cases with "" this line checks
        // nothing about the message; only the two refusals are tested by their text.
        EXPECT_NE(panel().message().find(c.message), std::string::npos) << c.typed << ": " << panel().message();
    }
    // Completions wait for a frame, so one has to run before an empty results list proves that
    // none of the paths above completed the dialog.
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(results.empty());
    // A name without a folder is taken relative to the folder shown, which the cases above left at
    // alpha.
    panel().pathField().SetTextFromUser("inner.pdf");
    panel().pathField().Submit();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("alpha/inner.pdf")});
}

TEST_F(FileBrowserTest, PilihTakesAPathTypedAfterARowWasPicked) {
    open();
    click("a.pdf");
    // Typing drops the highlight, and this is what makes the button use the typed path; with
    // "a.pdf" still highlighted there would be two candidates.
    panel().pathField().SetTextFromUser(at("b.PDF"));
    EXPECT_EQ(panel().highlighted(), -1);
    ASSERT_TRUE(panel().chooseButton().Click());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("b.PDF")});
}

TEST_F(FileBrowserTest, HomeAndUpButtons) {
    open();
    ASSERT_TRUE(panel().homeButton().Click());
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    // Up leads from alpha to the root of the tree, and again to the folder above it. Both presses
    // count although no time passes between them, so the rule for double clicks on rows does not
    // apply to this button.
    ASSERT_TRUE(panel().upButton().Click());
    ASSERT_TRUE(panel().upButton().Click());
    EXPECT_EQ(panel().listing().folder, root.parent_path().string());
}

TEST_F(FileBrowserTest, AFolderThatCannotBeReadIsSaidSoAndTheListStays) {
    open();
    const auto before = names(panel().listing());
    fs::remove_all(root / "Beta");  // gone between listing and click
    click("Beta/");
    EXPECT_NE(panel().message().find("Folder tidak dapat dibuka: " + at("Beta")), std::string::npos) << panel().message();
    // A failed open leaves the old rows in place, even the one for the folder that is gone, so the
    // user can go on from where they were.
    EXPECT_EQ(names(panel().listing()), before);
    if (::geteuid() != 0) {  // permissions do not stop the superuser
        click("Locked/");
        EXPECT_NE(panel().message().find("Folder tidak dapat dibuka: " + at("Locked")), std::string::npos);
        EXPECT_EQ(panel().listing().folder, root.string());
    }
    // A folder that did not open does not swallow the next click.
    click("alpha/");
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    EXPECT_TRUE(dialog.isOpen());
}

TEST_F(FileBrowserTest, AnUnreadableStartStillOffersAWayOn) {
    ::setenv("HOME", at("gone").c_str(), 1);
    // An empty start folder means the home folder, which here does not exist. The dialog must open
    // all the same, with no rows, the reason as its message and a path field that still works.
    dialog.OpenFilePanel({"Select Class Material", "", "", {"pdf"}});
    EXPECT_NE(panel().message().find("Folder tidak dapat dibuka: " + at("gone")), std::string::npos) << panel().message();
    EXPECT_TRUE(panel().listing().entries.empty());
    panel().pathField().SetTextFromUser(root.string());
    panel().pathField().Submit();
    EXPECT_EQ(panel().listing().folder, root.string());
    // Opening a folder that can be read also clears the message about the one that could not.
    EXPECT_EQ(panel().message(), "");
}

TEST_F(FileBrowserTest, AHugeFolderShowsItsFirstThousandRowsAndSaysSo) {
    fs::create_directories(root / "many");
    // Counting from 10000 gives each name five digits, so sorting by name equals sorting by
    // number. The files run from f10000 to f11004, and the thousandth is f10999, the last row
    // expected below.
    for (int i = 0; i < 1005; ++i) std::ofstream(root / "many" / ("f" + std::to_string(10000 + i) + ".pdf"));
    open();
    panel().pathField().SetTextFromUser(at("many"));
    panel().pathField().Submit();
    EXPECT_EQ(panel().listing().entries.size(), 1000u);
    EXPECT_EQ(panel().listing().entries.back().name, "f10999.pdf");
    EXPECT_NE(panel().message().find("Menampilkan 1000 dari 1005"), std::string::npos) << panel().message();
    // The rest are still reachable by name.
    panel().pathField().SetTextFromUser("f11004.pdf");
    // "f11004.pdf" is the last of the 1005 files and has no row, so a typed name must be looked up
    // in the folder itself and not among the rows shown.
    panel().pathField().Submit();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("many/f11004.pdf")});
}

TEST_F(FileBrowserTest, AListenerThatThrowsDoesNotStopTheOtherCompletions) {
    const FileDialogId first = open();
    // This listener is added after the one from SetUp and throws only for the first id, so the
    // first result is recorded before the exception.
    dialog.onComplete.Subscribe([first](const FileDialogResult& r) {
        if (r.id == first) throw std::runtime_error("owner failed");
    });
    // The second open cancels the first dialog, and the button then cancels the second. Both
    // completions are due in the one frame below, so the exception for the first could keep the
    // second from arriving.
    open();
    ASSERT_TRUE(panel().cancelButton().Click());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, first);
}

TEST_F(FileBrowserTest, CancelOrEscapeCompletesEmptyWithItsId) {
    const FileDialogId first = open();
    ASSERT_TRUE(panel().cancelButton().Click());
    engine.Frame(1.0 / 60);
    const FileDialogId second = open();
    tap(Key::Escape);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].id, first);
    EXPECT_EQ(results[1].id, second);
    EXPECT_FALSE(results[0].selected());
    EXPECT_FALSE(results[1].selected());
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(FileBrowserTest, ASecondOpenCancelsTheFirstAndEachCompletionCarriesItsOwnId) {
    const FileDialogId first = open();
    const FileDialogId second = open({"txt"});
    // Zero is never handed out here as an id, so a caller could keep 0 for "no dialog".
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // This frame raises only the first dialog's completion. It must not close the second one, so
    // the checks below look for one remaining panel and a service that is still open.
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, first);
    EXPECT_FALSE(results[0].selected());
    EXPECT_EQ(engine.FindObjectsOfType<FileBrowserPanel>().size(), 1u);
    EXPECT_TRUE(dialog.isOpen());
    click("notes.txt");
    click("notes.txt");
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].id, second);
    EXPECT_EQ(results[1].paths, std::vector<std::string>{at("notes.txt")});
}

TEST_F(FileBrowserTest, ABrowserDestroyedWithItsSceneCompletesEmpty) {
    const FileDialogId id = open();
    // The owner of the dialog still needs an answer when the panel goes without a button or key,
    // for example with its scene. Two frames leave time for the object to go and for the empty
    // completion to be raised.
    panel().gameObject().Destroy();
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, id);
    EXPECT_FALSE(results[0].selected());
    EXPECT_FALSE(dialog.isOpen());
}

// Saving in the window: the tree's files are PDFs, so the filter is "pdf" here too.
struct SaveInWindow : FileBrowserTest {
    // The start folder and the proposed name are passed separately, so the tests can check that
    // walking changes the one and keeps the other.
    FileDialogId save(const std::string& proposed = "ekspor-soal.pdf") {
        return dialog.SaveFilePanel({"Simpan Soal", root.string(), proposed, {"pdf"}});
    }
    // nameField() is null in a dialog that opens files, so this may be used only while a save
    // dialog is showing.
    ui::InputField& name() { return *panel().nameField(); }
    // Submits as Enter would, then runs one frame, so a completion caused by the name is already
    // in results on return.
    void typeName(const std::string& typed) {
        name().SetTextFromUser(typed);
        name().Submit();
        engine.Frame(1.0 / 60);
    }
};

TEST_F(SaveInWindow, ProposesTheNameAndSavesItInTheFolderWalkedInto) {
    const FileDialogId id = save();
    EXPECT_EQ(name().text, "ekspor-soal.pdf");
    EXPECT_TRUE(name().focused);
    EXPECT_EQ(panel().chooseButton().label, "Simpan");
    EXPECT_EQ(panel().pathField().text, root.string()) << "the folder alone: the name has its own field";
    click("alpha/");
    // The result joins the folder now shown with the name in the field: "alpha" was entered after
    // the name had been proposed.
    ASSERT_TRUE(panel().chooseButton().Click());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, id);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("alpha/ekspor-soal.pdf")});
    EXPECT_FALSE(fs::exists(at("alpha/ekspor-soal.pdf"))) << "the caller writes the file, not the dialog";
}

TEST_F(SaveInWindow, TypedNamesGetTheExtensionEnterFoldersOrAreRefusedWithAReason) {
    save();
    // The order matters again, as each case starts in the folder the last one left. Spaces alone
    // count as no name, "hilang/soal" fails for its missing folder, and "../alpha" is resolved
    // from Beta, entered one case before.
    struct Case {
        std::string typed;
        std::string folderAfter;  // empty: unchanged
        std::string message;      // a fragment of the message shown
    } cases[] = {
        {"   ", "", "Ketik nama file untuk disimpan."},
        {"hilang/soal", "", "Folder tidak ditemukan: " + at("hilang")},
        {"Beta", at("Beta"), ""},      // a folder's name enters it
        {"../alpha", at("alpha"), ""},
    };
    for (const auto& c : cases) {
        const std::string before = panel().listing().folder;
        typeName(c.typed);
        EXPECT_EQ(panel().listing().folder, c.folderAfter.empty() ? before : c.folderAfter) << c.typed;
        EXPECT_NE(panel().message().find(c.message), std::string::npos) << c.typed << ": " << panel().message();
    }
    EXPECT_TRUE(results.empty());
    // The spaces around the name are cut off and the filter's extension is added, so " ekspor "
    // becomes "ekspor.pdf" in alpha.
    typeName(" ekspor ");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("alpha/ekspor.pdf")});
}

TEST_F(SaveInWindow, AnExistingFileIsReplacedOnlyAfterASecondPress) {
    save();
    // The check for an existing file comes after the extension is added: "a" does not exist, but
    // "a.pdf" does, so the dialog asks instead of completing.
    typeName("a");  // a.pdf is there
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(panel().chooseButton().label, "Ganti");
    EXPECT_NE(panel().message().find("a.pdf sudah ada"), std::string::npos) << panel().message();
    // Another name is a new question.
    name().SetTextFromUser("baru");
    EXPECT_EQ(panel().chooseButton().label, "Simpan");
    EXPECT_EQ(panel().message(), "");
    name().SetTextFromUser("a.pdf");
    // The question was dropped when the name changed, so naming a.pdf again needs two presses
    // anew: the first asks, the second replaces.
    ASSERT_TRUE(panel().chooseButton().Click());
    EXPECT_EQ(panel().chooseButton().label, "Ganti");
    ASSERT_TRUE(panel().chooseButton().Click());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].paths, std::vector<std::string>{at("a.pdf")});
}

TEST_F(SaveInWindow, AClickOnAFileTakesItsNameAndADoubleClickAsksToReplaceIt) {
    save();
    click("b.PDF");
    EXPECT_EQ(name().text, "b.PDF");
    EXPECT_TRUE(results.empty());
    // The second click of the pair acts like the button, and since a listed file exists already,
    // it leads to the question and not to a completion.
    click("b.PDF");
    EXPECT_EQ(panel().chooseButton().label, "Ganti");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(results.empty());
    // Walking away forgets the question.
    click("alpha/");
    EXPECT_EQ(panel().chooseButton().label, "Simpan");
}

TEST_F(SaveInWindow, KeysBrowseOnceTheNameFieldLetsGoAndEscapeCancels) {
    save();
    tap(Key::DownArrow);
    EXPECT_EQ(panel().highlighted(), -1) << "the arrow keys belong to the name field while it has focus";
    // The name field has focus from the start, so it must give it up before the arrows and Return
    // reach the rows.
    name().focused = false;
    tap(Key::DownArrow);
    tap(Key::Return);  // alpha/
    EXPECT_EQ(panel().listing().folder, at("alpha"));
    EXPECT_EQ(name().text, "ekspor-soal.pdf") << "the proposed name stays while walking";
    tap(Key::Escape);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].selected());
}

TEST_F(SaveInWindow, TheOneDialogRuleHoldsAcrossOpeningAndSaving) {
    const FileDialogId opening = open();
    // A save replaces a waiting open, and further down an open replaces a save: the limit of one
    // dialog is shared, and the replaced one completes empty with its own id each time.
    const FileDialogId saving = save();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, opening);
    EXPECT_FALSE(results[0].selected());
    EXPECT_EQ(engine.FindObjectsOfType<FileBrowserPanel>().size(), 1u);
    ASSERT_NE(panel().nameField(), nullptr);
    const FileDialogId openingAgain = open();
    engine.Frame(1.0 / 60);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].id, saving);
    EXPECT_FALSE(results[1].selected());
    EXPECT_EQ(panel().nameField(), nullptr) << "opening shows no name field";
    EXPECT_EQ(panel().chooseButton().label, "Pilih");
    EXPECT_NE(openingAgain, saving);
}

// Capitals do not matter, and both an empty setting and an unknown name such as "gtk" fall back to
// Auto instead of failing.
TEST(FileDialogKindTest, SettingNames) {
    EXPECT_EQ(fileDialogKindNamed("auto"), FileDialogKind::Auto);
    EXPECT_EQ(fileDialogKindNamed(""), FileDialogKind::Auto);
    EXPECT_EQ(fileDialogKindNamed("Zenity"), FileDialogKind::Zenity);
    EXPECT_EQ(fileDialogKindNamed("KDIALOG"), FileDialogKind::Kdialog);
    EXPECT_EQ(fileDialogKindNamed("window"), FileDialogKind::InWindow);
    EXPECT_EQ(fileDialogKindNamed("gtk"), FileDialogKind::Auto);
}

}  // namespace
}  // namespace kampus
