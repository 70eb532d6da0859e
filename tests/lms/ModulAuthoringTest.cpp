// The lecturer's modules: the module panel's buttons, adding, editing, the video address and the quiz.
#include "lms/CardIDHelper.h"
#include "platform/log/Log.h"
#include "tests/lms/AuthoringSchool.h"
#include "world/OpenURL.h"

namespace kampus::test {
namespace {

// Starts each test with the first subject open, since the module panel works on a module of that
// subject. The tests then change what the server says about a module and check what the panel
// shows or posts.
class ModulAuthoring : public AuthoringSchool {
protected:
    // The base set-up has to run first, as opening a subject needs what it prepares.
    void SetUp() override {
        AuthoringSchool::SetUp();
        ASSERT_TRUE(openSubject(0));
    }
};

TEST_F(ModulAuthoring, TheModulePanelOffersOnlyWhatTheModuleHas) {
    struct Case {
        const char* name;
        json detail;
        bool pdf, video, quiz;
    };
    // The order matters because the cases share one panel: "nothing" follows "everything", so it
    // also shows that buttons turned on before are turned off again.
    const Case cases[] = {
        {"pdf only",
         {{"id", "70"}, {"nama_modul", "Pengantar"}, {"deskripsi_materi", "Apa itu basis data"},
          {"upload_link_materi", "materi/70/pdf1_pembelajaran1.pdf"}},
         true, false, false},
        {"everything",
         {{"id", "70"}, {"nama_modul", "Pengantar"}, {"upload_link_materi", "materi/70/a.pdf"},
          {"video_link_materi", "https://video.kampus.test/70"}, {"ishavequis", true}, {"id_quis", "12"}},
         true, true, true},
        {"nothing", {{"id", "70"}, {"nama_modul", "Pengantar"}}, false, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(openModul("70", c.detail)) << c.name;
        EXPECT_FALSE(client.loading()) << c.name;
        EXPECT_EQ(kelas.tnamamodul->text, esc("Pengantar")) << c.name;
        EXPECT_EQ(kelas.btnShowPdf->activeSelf(), c.pdf) << c.name;
        EXPECT_EQ(kelas.btnShowYT->activeSelf(), c.video) << c.name;
        EXPECT_EQ(kelas.btnmanageQuis->activeSelf(), c.quiz) << c.name;
        // Adding and managing a quiz exclude each other: a module with a quiz offers managing, one
        // without offers adding.
        EXPECT_EQ(kelas.btnAddQuis->activeSelf(), !c.quiz) << c.name;
        if (c.pdf) {
            EXPECT_EQ(kelas.btnShowPdf->GetComponent<CardIDHelper>()->data1, c.detail["upload_link_materi"]) << c.name;
        }
        if (c.video) {
            EXPECT_EQ(kelas.btnShowYT->GetComponent<OpenURL>()->url, "https://video.kampus.test/70");
        }
        if (c.quiz) {
            // The server sends both ids as text and the button holds them as numbers: the module
            // in id, the quiz in id2.
            EXPECT_EQ(kelas.btnmanageQuis->GetComponent<CardIDHelper>()->id, 70);
            EXPECT_EQ(kelas.btnmanageQuis->GetComponent<CardIDHelper>()->id2, 12);
        }
    }
    // The first case had a description, so an old text left in place would show here.
    EXPECT_EQ(kelas.tdeskripsimodul->text, esc("")) << "the last module has no description";
}

TEST_F(ModulAuthoring, CreatingAQuizTwiceShowsTheErrorTheSecondTime) {
    ASSERT_TRUE(openModul("70", {{"id", "70"}, {"nama_modul", "Pengantar"}}));
    // Set before the click, so the reload after creating finds the quiz. The module already on
    // screen still has none.
    setModulInfo("70", {{"id", "70"}, {"nama_modul", "Pengantar"}, {"ishavequis", true}, {"id_quis", "3"}});
    // Switches the panels by hand so that the module panel is the one showing when its button is
    // clicked.
    kelas.panelManageMateri->SetActive(false);
    kelas.panelManageModul->SetActive(true);
    kelas.btnAddQuis->GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    const auto first = postsTo("createquis.php");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].form, (FakeForm{{"id_modul", "70"}, {"id_user", "11"}}));
    EXPECT_TRUE(kelas.btnmanageQuis->activeSelf()) << "the module was loaded again and now has its quiz";
    EXPECT_FALSE(notes().panel->activeSelf());

    // Called directly, since the add button is hidden once the module has its quiz. The request is
    // still sent, which makes 2 in all, and the popup reports the refusal.
    kelas.CreateNewQuis();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(postsTo("createquis.php").size(), 2u);
    EXPECT_EQ(shown(), Texts("Error Membuat Quis", "Kemungkinan Quis Sudah Ada di modul ini!"));
    EXPECT_FALSE(client.loading());

    // A refusal with a status of its own reads the same.
    answer("createquis.php", {409, ""});
    // Puts the earlier popup away, so the title read below belongs to the 409 refusal. That answer
    // has an empty body, yet the title must be the same.
    notes().panel->SetActive(false);
    kelas.CreateNewQuis();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown().first, "Error Membuat Quis");
}

TEST_F(ModulAuthoring, AddingAModuleClearsTheFormAndReloadsTheSubjectWithItsThreshold) {
    // The starting point matters: with 2 modules and a threshold of 3 publishing is off, so the
    // third module added below is what turns it on.
    ASSERT_FALSE(kelas.btnPublishmateri->GetComponent<ui::Button>()->interactable) << "2 of 3 modules";
    kelas.ShowAddModul();
    // The form's parts are found by position: child 1 is the title, 6 the button that adds and 7
    // the button that saves an edit. Adding and editing share this form and swap the two buttons.
    GameObject& body = kelas.panelAddEditModul->child(1);
    EXPECT_TRUE(kelas.panelAddEditModul->activeSelf());
    EXPECT_EQ(body.child(1).GetComponent<ui::Text>()->text, "Tambah Modul Baru");
    EXPECT_TRUE(body.child(6).activeSelf());
    EXPECT_FALSE(body.child(7).activeSelf());
    kelas.inputfieldModulname->text = "Normalisasi";
    kelas.inputfielddeskripsiModul->text = "1NF sampai 3NF";
    body.child(6).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("addmodulkelas.php");
    ASSERT_EQ(posted.size(), 1u);
    // A new module has no id yet, so the form names the class and the open subject instead. The
    // description goes out as deskripsi_modul here but as deskripsi_materi when editing.
    EXPECT_EQ(posted[0].form, (FakeForm{{"kelas_id", "5"}, {"owner_id", "11"}, {"nama_modul", "Normalisasi"},
                                        {"deskripsi_modul", "1NF sampai 3NF"}, {"materikelas_id", "7"}}));
    EXPECT_EQ(shown(), Texts("Sukses Menambahkan", "Modul telah ditambahkan ke materi ini"));
    // The fields are emptied after the success, so the next module does not start with this one's
    // text.
    EXPECT_TRUE(kelas.inputfieldModulname->text.empty());
    EXPECT_TRUE(kelas.inputfielddeskripsiModul->text.empty());
    // The count comes from the reloaded subject. Reaching the threshold exactly, 3 of 3, is enough
    // for both publishing and copying.
    EXPECT_EQ(kelas.tempcardmodul.size(), 3u);
    EXPECT_TRUE(kelas.btnPublishmateri->GetComponent<ui::Button>()->interactable);
    EXPECT_TRUE(kelas.btnCopyMateri->GetComponent<ui::Button>()->interactable);
}

TEST_F(ModulAuthoring, EditingFillsTheFormFromTheModuleAndSendsTheDescriptionAsDeskripsiMateri) {
    ASSERT_TRUE(openModul("70", {{"id", "70"}, {"nama_modul", "Pengantar"}, {"deskripsi_materi", "Lama"},
                                  {"video_link_materi", "https://v.test/1"}}));
    // The fields are filled from the module loaded above, so a description that is not touched
    // would be sent back as it was.
    kelas.ShowEditModul();
    GameObject& body = kelas.panelAddEditModul->child(1);
    EXPECT_EQ(body.child(1).GetComponent<ui::Text>()->text, "Edit Modul");
    EXPECT_FALSE(body.child(6).activeSelf());
    EXPECT_TRUE(body.child(7).activeSelf());
    EXPECT_EQ(kelas.inputfieldModulname->text, "Pengantar");
    EXPECT_EQ(kelas.inputfielddeskripsiModul->text, "Lama");
    // Changes the description alone; the unchanged name must still be part of the request.
    kelas.inputfielddeskripsiModul->text = "Baru";
    body.child(7).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("updatemodulkelas.php");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].form,
              (FakeForm{{"id", "70"}, {"owner_id", "11"}, {"nama_modul", "Pengantar"}, {"deskripsi_materi", "Baru"}}));
    EXPECT_TRUE(kelas.inputfieldModulname->text.empty());

    kelas.ShowEditLinkYTPanel();
    EXPECT_TRUE(kelas.panelLinkYoutube->activeSelf());
    EXPECT_EQ(kelas.inputfieldlinkYT->text, "https://v.test/1");
    // The address is posted exactly as typed, without a check of its form.
    kelas.inputfieldlinkYT->text = "not checked";
    kelas.DoEditLinkYoutubeModul();
    ASSERT_TRUE(client.waitIdle());
    const auto link = postsTo("setlinkyoutubemodul.php");
    ASSERT_EQ(link.size(), 1u);
    // This request names the lecturer user_id, while adding and updating a module use owner_id for
    // the same "11".
    EXPECT_EQ(link[0].form, (FakeForm{{"id", "70"}, {"user_id", "11"}, {"video_link_materi", "not checked"}}));
}

TEST_F(ModulAuthoring, AFailedModuleLoadIsLoggedAndHidesTheIndicator) {
    // The capture starts before the call so that the error is caught whenever it is logged. A
    // failed load must also take the indicator down, as a successful one does.
    Log::Capture log;
    kelas.OpenManageModul(99);  // the server has no such module: status 500
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(log.contains("eror create keas"));
    EXPECT_FALSE(client.loading());
}

}  // namespace
}  // namespace kampus::test
