// The member panel, the CSV batch add and the module PDF upload through the process's file dialog.
#include <fstream>

#include "lms/BatchAddMuridHelper.h"
#include "lms/UploadMateriPdfHelper.h"
#include "platform/log/Log.h"
#include "tests/lms/AuthoringSchool.h"

namespace kampus::test {
namespace {

// Adds a folder for files to the authoring fixture, so the dialog can be answered with real paths.
// The tests set up the server's answers, act through the panels and then compare the posted forms.
class MembersAndUploads : public AuthoringSchool {
protected:
    TempDir files;

    // Binary mode keeps line ends and raw bytes exactly as given, which the CSV and PDF tests
    // depend on. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before the path is handed out.
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = (files / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // A failed ASSERT in here leaves this helper only; the calling test goes on to its next line.
    void openMurid() {
        client.screen.authoring.openMurid->Click();
        ASSERT_TRUE(client.waitIdle());
    }
};

TEST_F(MembersAndUploads, TheMemberPanelShowsTheCountAndOneCardPerStudent) {
    setMurid(25);
    openMurid();
    EXPECT_TRUE(client.screen.authoring.muridPanel->activeSelf());
    EXPECT_EQ(kelas.tManagejumlahmurid->text, "Total 25 Murid");
    // The size is asserted first because the next lines index into the cards.
    ASSERT_EQ(kelas.tempcardmurid.size(), 25u);
    GameObject& card = *kelas.tempcardmurid[3];
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(card.child(0).GetComponent<ui::Text>()->text, esc("murid3"));
    // The button carries the student's id as text, not the card's position: card 3 has id 43.
    EXPECT_EQ(card.child(1).child(0).GetComponent<CardIDHelper>()->data1, "43");

    // Its remove button asks about that student; the confirmation removes them and reloads.
    setMurid(24);
    // The server already answers with 24 students, so the reload after the confirmation has a new
    // count to show.
    card.child(1).child(0).GetComponent<ui::Button>()->Click();
    EXPECT_EQ(asked().first, "Hapus Murid Ini?");
    // The click alone must send nothing; the request goes out after Confirm.
    EXPECT_TRUE(postsTo("removemuridkelas.php").empty());
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(postsTo("removemuridkelas.php").size(), 1u);
    EXPECT_EQ(postsTo("removemuridkelas.php")[0].form.at("murid_id"), "43");
    EXPECT_EQ(kelas.tManagejumlahmurid->text, "Total 24 Murid");
    EXPECT_EQ(kelas.tempcardmurid.size(), 24u);
}

TEST_F(MembersAndUploads, AddingByUserNameSendsTheTypedNameAndAnEmptyNameSendsNothing) {
    openMurid();
    // An empty name is refused on the spot, so there is no answer to wait for.
    kelas.tinputUSername->text = "";
    kelas.AddMuridKelas();
    EXPECT_EQ(shown().first, "Gagal Tambah Murid");
    EXPECT_TRUE(postsTo("addmuridkelas.php").empty());

    kelas.tinputUSername->text = "citra";
    setMurid(3);
    kelas.AddMuridKelas();
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("addmuridkelas.php");
    ASSERT_EQ(posted.size(), 1u);
    // The whole form is compared, so an extra or renamed field fails the test too.
    EXPECT_EQ(posted[0].form, (FakeForm{{"id_kelas", "5"}, {"id_user", "11"}, {"username", "citra"}}));
    EXPECT_TRUE(kelas.tinputUSername->text.empty());
    EXPECT_EQ(kelas.tManagejumlahmurid->text, "Total 3 Murid");
}

TEST_F(MembersAndUploads, TheBatchAddSendsTheSecondColumnAndReloadsTheMembers) {
    openMurid();
    // The header row is skipped, the quotes around budi are dropped and the Windows line ends must
    // not stick to the names. A "#" follows each name, the last one included, which gives
    // "ani#budi#".
    const std::string csv = write("murid.csv", "no,username\r\n1,ani\r\n2,\"budi\"\r\n");
    client.screen.authoring.batch->BatchAdd();
    ASSERT_TRUE(answerDialog(csv));
    // Counted after the panel's own load but before the batch answer is waited for, so the one
    // extra request is the reload.
    const int listsBefore = server.requests("getlistmuridkelas.php");
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("batchaddmuridkelas.php");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].form, (FakeForm{{"id_kelas", "5"}, {"id_user", "11"}, {"usernameList", "ani#budi#"}}));
    EXPECT_EQ(client.screen.authoring.batch->usernames, (std::vector<std::string>{"ani", "budi"}));
    EXPECT_TRUE(notes2().panel->activeSelf());
    EXPECT_EQ(notes2().ttitlePopup->text, "Sukses Batch Add Murid");
    EXPECT_EQ(notes2().tmessagePoup->text, "Beberapa murid telah ditambahkan ke kelas!");
    EXPECT_EQ(server.requests("getlistmuridkelas.php"), listsBefore + 1);
    EXPECT_FALSE(client.loading());
    // The PDF upload uses the same file dialog and must leave this pick alone.
    EXPECT_TRUE(postsTo("uploadmateripdf.php").empty());
}

TEST_F(MembersAndUploads, TheUploadPostsTheModuleTheOwnerAndThePdfPart) {
    ASSERT_TRUE(openSubject(0));
    ASSERT_TRUE(openModul("70", {{"id", "70"}, {"nama_modul", "Pengantar"}}));
    // The bytes E2 E3 are not valid UTF-8, so the content arrives unchanged only if it is sent as
    // raw bytes and not treated as text.
    const std::string pdf = write("pdf1_pembelajaran1.pdf", "%PDF-1.4\n%\xE2\xE3\n1 0 obj\n");
    kelas.OnConfirmUploadMateriModul();
    // The module gains its PDF link on the server after it was opened, so the show button can
    // appear only through a reload.
    setModulInfo("70", {{"id", "70"}, {"nama_modul", "Pengantar"}, {"upload_link_materi", "materi/70/p.pdf"}});
    ASSERT_TRUE(answerDialog(pdf));
    EXPECT_TRUE(client.loading());
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("uploadmateripdf.php");
    ASSERT_EQ(posted.size(), 1u);
    // The file name is sent without its folder.
    EXPECT_EQ(posted[0].form, (FakeForm{{"id", "70"},
                                        {"id_owner", "11"},
                                        {"file", "%PDF-1.4\n%\xE2\xE3\n1 0 obj\n"},
                                        {"file:filename", "pdf1_pembelajaran1.pdf"},
                                        {"file:content_type", "application/pdf"}}));
    EXPECT_EQ(shown(), Texts("Sukses Upload PDF", "File Materi PDF di Modul telah diupdate!"));
    EXPECT_TRUE(kelas.btnShowPdf->activeSelf()) << "the module was loaded again";
    EXPECT_FALSE(client.loading());
}

TEST_F(MembersAndUploads, ARefusedUploadIsLoggedAndShownAsAFailure) {
    const std::string pdf = write("besar.pdf", "%PDF-1.4\n");
    struct Case {
        int status;
        const char* body;
        const char* message;
    };
    // A message in the refusal is shown word for word. With an empty body the text is made from
    // the status instead.
    for (const Case& c : {Case{413, R"({"result":"failed","message":"File PDF lebih dari 15 MB"})", "File PDF lebih dari 15 MB"},
                          Case{400, "", "Server menolak file ini (HTTP 400)"}}) {
        answer("uploadmateripdf.php", {c.status, c.body});
        notes().panel->SetActive(false);
        Log::Capture log;
        // The module id is passed in directly, so no module has to be open for this test.
        client.screen.authoring.upload->OpenFileDialog("70");
        ASSERT_TRUE(answerDialog(pdf));
        ASSERT_TRUE(client.waitIdle());
        EXPECT_TRUE(log.contains("Error: ")) << c.status;
        EXPECT_EQ(shown(), Texts("Gagal Upload PDF", c.message)) << c.status;
        EXPECT_FALSE(client.loading());
    }
}

TEST_F(MembersAndUploads, AnotherComponentsPickNeverUploadsAsModuleMaterial) {
    openMurid();
    const std::string csv = write("murid.csv", "no,username\n1,ani\n");
    UploadMateriPdfHelper& upload = *client.screen.authoring.upload;
    BatchAddMuridHelper& batch = *client.screen.authoring.batch;

    // The PDF dialog cancelled, then a CSV picked for the batch add.
    upload.OpenFileDialog("70");
    // An empty path stands for a cancelled dialog. The upload must then stop waiting, or it would
    // take the CSV picked next.
    ASSERT_TRUE(answerDialog(""));
    batch.BatchAdd();
    ASSERT_TRUE(answerDialog(csv));
    ASSERT_TRUE(client.waitIdle());

    // The PDF dialog still open when the batch add opens its own (which closes the first).
    upload.OpenFileDialog("70");
    batch.BatchAdd();
    client.engine.Frame(0);
    ASSERT_TRUE(answerDialog(csv));
    ASSERT_TRUE(client.waitIdle());

    // One batch request from each half of the test, and no upload from either.
    EXPECT_EQ(postsTo("batchaddmuridkelas.php").size(), 2u);
    EXPECT_TRUE(postsTo("uploadmateripdf.php").empty());
    EXPECT_TRUE(upload.selectedFilePath.empty());
}

}  // namespace
}  // namespace kampus::test
