// What the lecturer is asked before each removal or publication, and what each write tells them:
// the exact texts, nothing sent before the confirmation, and a refusal never shown as success.
#include <functional>

#include "tests/lms/AuthoringSchool.h"

namespace kampus::test {
namespace {

// These tests check the dialogs around the lecturer's writes against the fake school of
// AuthoringSchool, which records each write it receives. SetUp goes one step deeper than the base
// class and opens a subject and one of its modules, because the actions take their ids from what
// is open. The first test goes through the asking methods and confirms by hand; the other two
// share the table kWrites, whose entries call the sending methods directly. A write is judged by
// the popup text, by the recorded posts or by whether the matching list was requested again.
class AuthoringDialogs : public AuthoringSchool {
protected:
    void SetUp() override {
        AuthoringSchool::SetUp();
        // Card 0 is the subject with id 7; its two modules get the ids 70 and 71, the subject's id
        // followed by the position.
        ASSERT_TRUE(openSubject(0));
        // The detail has to be supplied, because the fake school answers 500 for a module it has
        // none for.
        ASSERT_TRUE(openModul("70", {{"id", "70"}, {"nama_modul", "Pengantar"}}));
    }
};

TEST_F(AuthoringDialogs, EveryRemovalAndPublicationAsksFirstAndActsOnlyOnConfirm) {
    struct Case {
        const char* endpoint;
        std::function<void(KelasManager&)> ask;
        const char* title;
        const char* message;
        FakeForm form;
    };
    // The expected forms show where each id comes from: 7 is the open subject, 5 the joined class
    // and 11 the signed-in lecturer, while 71 and 41 are passed in by the call. Field names differ
    // between endpoints, for example user_id and id_user for the same lecturer, so the whole form
    // is compared.
    const Case cases[] = {
        {"publishmateri.php", [](KelasManager& k) { k.PublishMateriKelas(); }, "Publikasikan Mapel Ini?",
         "Yakin ingin mempublikasikan Mapel ini?,Mapel akan terlihat oleh murid",
         {{"materikelasID", "7"}, {"user_id", "11"}}},
        {"deletematerikelas.php", [](KelasManager& k) { k.RemoveMateriKelas(); }, "Hapus Mapel Ini?",
         "Yakin ingin menghapus mapel ini dari kelas?,semua progress akan di reset!",
         {{"id_materi", "7"}, {"user_id", "11"}}},
        {"deletemodulkelas.php", [](KelasManager& k) { k.RemoveModulKelas("71"); }, "Hapus Modul Ini?",
         "Yakin ingin menghapus modul ini dari materi?,semua progress akan di reset!",
         {{"id_modul", "71"}, {"user_id", "11"}}},
        {"removemuridkelas.php", [](KelasManager& k) { k.RemoveMurid("41"); }, "Hapus Murid Ini?",
         "Yakin ingin menghapus murid ini dari kelas?,semua progress akan di reset!",
         {{"id_kelas", "5"}, {"id_user", "11"}, {"murid_id", "41"}}},
    };
    for (const Case& c : cases) {
        // Counts writes to all endpoints, so a request sent too early to a wrong address would be
        // noticed as well.
        const int before = writes();
        c.ask(kelas);
        EXPECT_TRUE(notes().confirmPanel->activeSelf()) << c.endpoint;
        EXPECT_EQ(asked(), Texts(c.title, c.message)) << c.endpoint;
        // Waiting before the check gives a request sent too early the time to arrive and be
        // counted.
        ASSERT_TRUE(client.waitIdle());
        EXPECT_EQ(writes(), before) << c.endpoint << ": nothing is sent before the confirmation";
        notes().Confirm();
        ASSERT_TRUE(client.waitIdle());
        const auto posted = postsTo(c.endpoint);
        // The record covers the whole test, so this holds only while each endpoint appears once in
        // the table.
        ASSERT_EQ(posted.size(), 1u) << c.endpoint;
        EXPECT_EQ(posted[0].form, c.form) << c.endpoint;
        // Back where the next case starts.
        kelas.panelManageKelas->SetActive(false);
        kelas.panelManageMateri->SetActive(true);
        // Opening the subject again makes id 7 the current one for the next case, whatever screen
        // the last action left behind.
        kelas.OpenManageMateri(0);
        ASSERT_TRUE(client.waitIdle());
    }

    // The upload warns about spaces in the file name before any dialog opens.
    kelas.panelManageMateri->SetActive(false);
    kelas.panelManageModul->SetActive(true);
    kelas.buttonUploadPdf->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(asked(), Texts(
                           "Pemberitahuan",
                           "Pastikan nama file PDF tidak memiliki spasi!<br><color=green>Contoh Benar: "
                           "pdf1_pembelajaran1.pdf </color><color=red><br>Contoh Salah: pdf1 pembelajaran1.pdf"));
    // The order is notice first, dialog second: the file dialog may open only once the notice is
    // confirmed.
    EXPECT_FALSE(client.engine.service<FileDialog>().isOpen());
    notes().Confirm();
    EXPECT_TRUE(client.engine.service<FileDialog>().isOpen());
    // An empty path cancels the browser, and a cancelled pick must send nothing.
    ASSERT_TRUE(answerDialog(""));
    EXPECT_TRUE(postsTo("uploadmateripdf.php").empty());
}

struct WriteCase {
    const char* endpoint;
    // Calls the method that sends at once, which is why no case confirms anything.
    std::function<void(KelasManager&)> act;
    const char* title;
    const char* message;
    const char* refusedTitle;
    const char* reloads;  // the list or record asked for again after success
};

// Used twice, for success and for refusal, so a new write needs one entry here to get both checks.
// RemoveMurid() without an argument is the sending overload; the one taking an id only asks. The
// reload column differs by level: subject changes mostly fetch the class detail again, module
// changes the module list or the module's own record, and member changes the member list.
const WriteCase kWrites[] = {
    {"addmaterikelas.php", [](KelasManager& k) { k.AddMateri(); }, "Sukses Membuat Mapel", "Mapel telah ditambahkan!",
     "Gagal Membuat Mapel", "getkelasdetail.php"},
    {"updatematerikelas.php", [](KelasManager& k) { k.EditMateri(); }, "Sukses Update Mapel", "Mapel telah diupdate!",
     "Gagal Update Mapel", "getlistmoduldikelas.php"},
    {"publishmateri.php", [](KelasManager& k) { k.DoPublishMateriKelas(); }, "Sukses Publikasikan Mapel",
     "Mapel telah dipublikasikan!", "Gagal Publikasikan Mapel", "getkelasdetail.php"},
    {"deletematerikelas.php", [](KelasManager& k) { k.DoRemoveMateriKelas(); }, "Sukses Hapus Mapel",
     "Mapel telah dihapus dari kelas!", "Gagal Hapus Mapel", "getkelasdetail.php"},
    {"addmodulkelas.php", [](KelasManager& k) { k.DoAddModul(); }, "Sukses Menambahkan",
     "Modul telah ditambahkan ke materi ini", "Gagal Menambahkan Modul", "getlistmoduldikelas.php"},
    {"updatemodulkelas.php", [](KelasManager& k) { k.DoEditModul(); }, "Sukses Update", "Modul telah diupdate!",
     "Gagal Update Modul", "getmodulinfo.php"},
    {"setlinkyoutubemodul.php", [](KelasManager& k) { k.DoEditLinkYoutubeModul(); }, "Sukses Update",
     "Link Materi Video telah diupdate!", "Gagal Update", "getmodulinfo.php"},
    {"deletemodulkelas.php", [](KelasManager& k) { k.DoRemoveModulKelas(); }, "Sukses Hapus Modul",
     "Modul telah dihapus dari materi!", "Gagal Hapus Modul", "getlistmoduldikelas.php"},
    {"removemuridkelas.php", [](KelasManager& k) { k.RemoveMurid(); }, "Sukses Hapus Murid",
     "Murid telah dihapus dari kelas!", "Gagal Hapus Murid", "getlistmuridkelas.php"},
    {"addmuridkelas.php", [](KelasManager& k) { k.AddMuridKelas(); }, "Sukses Tambah Murid",
     "Murid telah ditambahkan ke kelas!", "Gagal Tambah Murid", "getlistmuridkelas.php"},
};

TEST_F(AuthoringDialogs, EachWriteShowsItsSuccessTextAndReloadsWhatItChanged) {
    kelas.tinputUSername->text = "citra";
    for (const WriteCase& c : kWrites) {
        const int reloadsBefore = server.requests(c.reloads);
        // Hidden first, so a visible panel afterwards proves that this write opened it and not the
        // one before.
        notes().panel->SetActive(false);
        c.act(kelas);
        // Read before the client is pumped, while the request is still under way.
        EXPECT_TRUE(client.loading()) << c.endpoint;
        ASSERT_TRUE(client.waitIdle());
        EXPECT_TRUE(notes().panel->activeSelf()) << c.endpoint;
        EXPECT_EQ(shown(), Texts(c.title, c.message)) << c.endpoint;
        // Only growth is required, so an action may fetch the list more than once.
        EXPECT_GT(server.requests(c.reloads), reloadsBefore) << c.endpoint;
        EXPECT_FALSE(client.loading()) << c.endpoint;
        // Typed again after each case, so the add-student case finds a name whatever the earlier
        // writes did to the field.
        kelas.tinputUSername->text = "citra";
    }
}

TEST_F(AuthoringDialogs, ARefusedWriteShowsTheRefusalAndActsAsOnNothing) {
    kelas.tinputUSername->text = "citra";
    // The same refusal comes once with status 200 and once with 403, so the screen has to notice
    // both a failed result in a good response and an error status.
    for (int status : {200, 403}) {
        for (const WriteCase& c : kWrites) {
            // The fixture looks up this reply before it applies a write's effect, so a refused
            // module is not added to the fake school. The reply stays set until the second round
            // replaces it.
            answer(c.endpoint, {status, R"({"result":"failed","message":"Bukan kelas anda"})"});
            const int reloadsBefore = server.requests(c.reloads);
            c.act(kelas);
            ASSERT_TRUE(client.waitIdle());
            // Deleting a subject shows a fixed text of its own instead of the server's message;
            // the other writes pass on what the server said.
            const std::string expected =
                std::string(c.endpoint) == "deletematerikelas.php" ? "Mapel ini bukan milik anda!" : "Bukan kelas anda";
            EXPECT_EQ(shown(), Texts(c.refusedTitle, expected)) << c.endpoint << " " << status;
            // Equality matters here: a refused write must not trigger even one reload.
            EXPECT_EQ(server.requests(c.reloads), reloadsBefore) << c.endpoint << " " << status;
            EXPECT_FALSE(client.loading()) << c.endpoint;
            EXPECT_TRUE(kelas.panelManageMateri->activeSelf()) << c.endpoint << ": the screen stays";
        }
    }
    // Checked after both rounds, so the name has survived 20 refused writes, two of them adding a
    // student.
    EXPECT_EQ(kelas.tinputUSername->text, "citra") << "a refused add keeps the typed name";
}

}  // namespace
}  // namespace kampus::test
