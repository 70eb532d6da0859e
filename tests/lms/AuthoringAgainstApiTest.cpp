// The lecturer's authoring screens against a real kampus-api with a small school in it: what the
// screens send is what the endpoints read, and their refusals reach the lecturer.
#include <fstream>

#include <gtest/gtest.h>

#include "core/NotificationSystem.h"
#include "lms/CardIDHelper.h"
#include "lms/UploadMateriPdfHelper.h"
#include "platform/media/FileBrowserPanel.h"
#include "tests/support/TempDir.h"
#include "api/learning/LearningService.h"
#include "platform/ui/RichText.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/LearningWorld.h"
#include "tests/api/UploadSupport.h"
#include "tests/lms/KelasClient.h"

namespace kampus::test {
namespace {

using Texts = std::pair<std::string, std::string>;

// These tests drive the class screen, KelasManager, through a KelasClient that talks over local
// HTTP to an ApiHarness filled by buildLearningWorld. SetUp signs in as the school's lecturer,
// joins the first class and opens its detail, so each test starts from that screen. A test then
// fills input fields or sets an id, calls the action, confirms where a dialog asks, and waits for
// the client to go idle before it reads anything. Results are read from the popup, from the cards
// and last response on the screen, and in one test from the server's own store.
class AuthoringAgainstApi : public ::testing::Test {
protected:
    // Order matters: the school is created inside the running API, and the client needs the API's
    // port. On teardown the client goes first.
    ApiHarness api;
    LearningWorld school = buildLearningWorld(api);
    KelasClient client{"http://127.0.0.1:" + std::to_string(api.port()) + "/", "Dosen"};
    KelasManager& kelas = *client.kelas;

    void SetUp() override {
        client.signIn(school.dosen.token, idText(school.dosen.id), school.dosen.fullName);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a class
        // that was not opened.
        ASSERT_TRUE(client.join(0));
        client.screen.openDetail->Click();
        ASSERT_TRUE(client.waitIdle());
    }
    NotificationSystem& notes() { return *NotificationSystem::instance.of(client.engine); }
    // Reads the result popup, not the confirmation dialog, and does so whether or not the panel is
    // visible; wait for the request first, or the texts may be those of an earlier action.
    Texts shown() { return {notes().ttitlePopup->text, notes().tmessagePoup->text}; }
    // The position in the last class detail is also used to pick the subject's card, so cards and
    // response must keep the same order. It gives -1 for an unknown name, which has to be ruled
    // out before the cast to size_t.
    int subjectIndex(const std::string& name) const {
        const auto& subjects = kelas.lastkelasdetailResponse.materials;
        for (std::size_t i = 0; i < subjects.size(); ++i)
            if (subjects[i].nama_materi == name) return int(i);
        return -1;
    }
    bool memberListed(const std::string& username) const {
        // The screen shows names in escaped form, so the wanted name is escaped the same way
        // before comparing.
        for (GameObject* card : kelas.tempcardmurid)
            if (card->child(0).GetComponent<ui::Text>()->text == ui::escapeRichText(username)) return true;
        return false;
    }
};

TEST_F(AuthoringAgainstApi, ALecturerCreatesASubjectFillsItAndPublishesIt) {
    const std::size_t before = kelas.tempcardmaterinew.size();
    kelas.ShowAddMateri();
    kelas.inputfieldmateriname->text = "Statistika";
    kelas.inputfielddeskripsimateri->text = "Peluang dan sebaran";
    kelas.inputfieldJumlahmodul->text = "1";
    kelas.AddMateri();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Membuat Mapel", "Mapel telah ditambahkan!"));
    ASSERT_EQ(kelas.tempcardmaterinew.size(), before + 1);
    const int index = subjectIndex("Statistika");
    ASSERT_GE(index, 0);
    EXPECT_FALSE(kelas.lastkelasdetailResponse.materials[std::size_t(index)].published);

    // The new subject is opened through its card, which makes it the one that the module and
    // publish actions below work on.
    kelas.tempcardmaterinew[std::size_t(index)]->GetComponentInChildren<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.tempcardmodul.empty());
    EXPECT_FALSE(kelas.btnPublishmateri->GetComponent<ui::Button>()->interactable) << "no module yet";

    kelas.ShowAddModul();
    kelas.inputfieldModulname->text = "Peluang";
    kelas.inputfielddeskripsiModul->text = "Ruang sampel";
    kelas.DoAddModul();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Menambahkan", "Modul telah ditambahkan ke materi ini"));
    ASSERT_EQ(kelas.tempcardmodul.size(), 1u);
    EXPECT_TRUE(kelas.btnPublishmateri->GetComponent<ui::Button>()->interactable);

    // This call only opens the question; the request goes out with Confirm().
    kelas.PublishMateriKelas();
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Publikasikan Mapel", "Mapel telah dipublikasikan!"));
    EXPECT_TRUE(kelas.panelManageKelas->activeSelf());
    // The detail was loaded again after publishing, so the position is checked before it is used
    // for the card below.
    ASSERT_EQ(subjectIndex("Statistika"), index);
    EXPECT_TRUE(kelas.lastkelasdetailResponse.materials[std::size_t(index)].published);
    EXPECT_TRUE(kelas.tempcardmaterinew[std::size_t(index)]->child(2).activeSelf()) << "the published badge";
}

TEST_F(AuthoringAgainstApi, AnotherLecturersSubjectCannotBeDeleted) {
    // The id is set directly, so the request names a subject of another lecturer and the refusal
    // has to come from the server.
    kelas.lastMateriID = std::int32_t(school.otherSubject);
    kelas.RemoveMateriKelas();
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Gagal Hapus Mapel", "Mapel ini bukan milik anda!"));
    // Looks in the server's store, since the popup alone would not prove that the subject
    // survived.
    EXPECT_TRUE(api.server().learning().subjects().find(school.otherSubject).has_value());
}

TEST_F(AuthoringAgainstApi, AStudentIsEnrolledByUserNameAndRemovedAgain) {
    kelas.GetManageMurid();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_FALSE(memberListed("tamu"));
    kelas.tinputUSername->text = "tamu";
    kelas.AddMuridKelas();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Tambah Murid", "Murid telah ditambahkan ke kelas!"));
    ASSERT_TRUE(memberListed("tamu"));

    // Removal goes by user id, while enrolment above went by user name.
    kelas.RemoveMurid(idText(school.outsider.id));
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Hapus Murid", "Murid telah dihapus dari kelas!"));
    EXPECT_FALSE(memberListed("tamu"));

    // A lecturer is nobody's student: refused, with the server's reason.
    kelas.tinputUSername->text = "dosenlain";
    kelas.AddMuridKelas();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown().first, "Gagal Tambah Murid");
    // The wording belongs to the server, so the test asks only that some reason reaches the
    // lecturer.
    EXPECT_FALSE(shown().second.empty());
    EXPECT_FALSE(memberListed("dosenlain"));
}

TEST_F(AuthoringAgainstApi, AModulePdfIsUploadedThroughTheFileDialogAndANonPdfIsRefused) {
    TempDir files;
    // Runs one whole upload: writes the file, opens the dialog for the module, types the path and
    // waits for the answer. Its ASSERTs leave only the lambda, so the test goes on after a failure
    // in here.
    auto pick = [&](const std::string& name, const std::string& bytes) {
        const std::string path = (files / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the browser is given the path.
        std::ofstream(path, std::ios::binary) << bytes;
        // The in-window browser is an engine object that the test can find and type into.
        client.engine.service<FileDialog>().setKind(FileDialogKind::InWindow);
        client.screen.authoring.upload->OpenFileDialog(idText(school.plainModule));
        auto* browser = client.engine.FindObjectOfType<FileBrowserPanel>();
        ASSERT_NE(browser, nullptr);
        browser->pathField().text = path;
        browser->SubmitTypedPath();
        client.engine.Frame(0);
        ASSERT_TRUE(client.waitIdle());
    };
    kelas.OpenManageModul(std::int32_t(school.plainModule));
    ASSERT_TRUE(client.waitIdle());
    // The module must start without a PDF, otherwise the button shown later would prove nothing.
    ASSERT_FALSE(kelas.btnShowPdf->activeSelf());

    pick("pdf1_pembelajaran1.pdf", samplePdf());
    EXPECT_EQ(shown(), Texts("Sukses Upload PDF", "File Materi PDF di Modul telah diupdate!"));
    EXPECT_TRUE(kelas.btnShowPdf->activeSelf()) << "the module now has its material";
    // Kept as a copy, because reopening the module below may write the card's data again.
    const std::string stored = kelas.btnShowPdf->GetComponent<CardIDHelper>()->data1;
    EXPECT_FALSE(stored.empty());

    pick("bukan.pdf", "just some text, not a document");
    EXPECT_EQ(shown().first, "Gagal Upload PDF");
    EXPECT_FALSE(shown().second.empty());
    // Reopening the module before comparing keeps the check from resting on what the screen showed
    // before the refusal.
    kelas.DoOpenManageModul();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(kelas.btnShowPdf->GetComponent<CardIDHelper>()->data1, stored) << "the refused file replaced nothing";
}

}  // namespace
}  // namespace kampus::test
