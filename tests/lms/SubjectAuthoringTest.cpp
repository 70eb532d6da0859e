// The lecturer's subjects: opening one from the class detail, the publish threshold, the form, the
// copy to another class and the refusals the server answers.
#include "lms/CopyMapelManager.h"
#include "platform/log/Log.h"
#include "tests/lms/AuthoringSchool.h"

namespace kampus::test {
namespace {

using SubjectAuthoring = AuthoringSchool;

// The object must carry a ui::Button, because the component is used without a check.
bool interactable(GameObject* button) { return button->GetComponent<ui::Button>()->interactable; }

TEST_F(SubjectAuthoring, ASubjectCardOpensItsManagementWithNameMinimumAndModuleCards) {
    ASSERT_EQ(kelas.tempcardmaterinew.size(), 2u);
    // The argument is the position in the class's subject list, not an id: position 0 is the
    // subject with id 7.
    ASSERT_TRUE(openSubject(0));
    EXPECT_TRUE(kelas.panelManageMateri->activeSelf());
    EXPECT_FALSE(kelas.panelManageKelas->activeSelf());
    EXPECT_EQ(kelas.tnamamateri->text, esc("Basis Data"));
    // The label shows the stored 0, although the publish rule counts it as three.
    EXPECT_EQ(kelas.tminimumModulinmateri->text, "Minimum 0 Modul");
    EXPECT_EQ(kelas.lastMateriID, 7);
    EXPECT_EQ(kelas.lastmaterintarrayid, 0);
    EXPECT_FALSE(client.loading());
    ASSERT_EQ(kelas.tempcardmodul.size(), 2u);
    // Child 0 of a module card is its name. Child 1 holds the buttons, manage at 0 and delete at
    // 1; manage carries the module's id as a number and delete as text.
    GameObject& card = *kelas.tempcardmodul[1];
    EXPECT_EQ(card.child(0).GetComponent<ui::Text>()->text, esc("Modul 2"));
    EXPECT_EQ(card.child(1).child(0).GetComponent<CardIDHelper>()->id, 71);
    EXPECT_EQ(card.child(1).child(1).GetComponent<CardIDHelper>()->data1, "71");

    // Reopened: the cards are rebuilt, not added to.
    kelas.RefreshManageMateri(false);
    // Two cards again. Cards that were added to instead of rebuilt would make four.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(kelas.tempcardmodul.size(), 2u);

    // The module card's buttons: manage opens the module panel, delete asks.
    setModulInfo("71", {{"id", "71"}, {"nama_modul", "Modul 2"}});
    kelas.tempcardmodul[1]->child(1).child(0).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.panelManageModul->activeSelf());
    EXPECT_FALSE(kelas.panelManageMateri->activeSelf());
    EXPECT_EQ(kelas.lastmodulid, "71");
    EXPECT_EQ(kelas.tnamamodul->text, esc("Modul 2"));
    // Going back loads the subject again, so the answer has to arrive before its panel is checked.
    kelas.BackBtnOnModul();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.panelManageMateri->activeSelf());
    EXPECT_FALSE(kelas.panelManageModul->activeSelf());
    kelas.tempcardmodul[0]->child(1).child(1).GetComponent<ui::Button>()->Click();
    // This member holds the module's id here, whatever its name says. The click only asks; nothing
    // has been deleted yet.
    EXPECT_EQ(kelas.lastSelectedRemovedUserID, "70");
    EXPECT_EQ(asked().first, "Hapus Modul Ini?");
}

TEST_F(SubjectAuthoring, PublishAndCopyNeedTheMinimumOfModulesAStoredZeroCountingAsThree) {
    // subject is the list position and id the same subject's id on the server; both are needed
    // because the screen takes one and the fake server the other.
    struct Case {
        int subject;
        const char* id;
        int modules;
        bool enabled;
    };
    // Each subject is tried one module below its minimum and exactly at it: 2 and 3 for the stored
    // zero, 4 and 5 for the stored five.
    for (const Case& c : {Case{0, "7", 2, false}, Case{0, "7", 3, true}, Case{1, "8", 4, false}, Case{1, "8", 5, true}}) {
        // The count must be set before the subject opens, since opening it fetches the modules.
        setModules(c.id, c.modules);
        Log::Capture log;
        kelas.OpenManageMateri(c.subject);
        ASSERT_TRUE(client.waitIdle());
        EXPECT_EQ(interactable(kelas.btnPublishmateri), c.enabled) << c.id << " with " << c.modules;
        EXPECT_EQ(interactable(kelas.btnCopyMateri), c.enabled) << c.id << " with " << c.modules;
        // The capture is made anew for each case, so the message cannot come from an earlier one.
        // It belongs to the stored zero alone.
        EXPECT_EQ(log.contains("minimum modul is 0"), c.subject == 0);
    }
}

TEST_F(SubjectAuthoring, APublishedSubjectShowsNoPublishButton) {
    ASSERT_TRUE(openSubject(1));
    EXPECT_FALSE(kelas.btnPublishmateri->activeSelf());
    EXPECT_EQ(kelas.tminimumModulinmateri->text, "Minimum 5 Modul");
    // Opening an unpublished subject after a published one must bring the button back, so its
    // state is set both ways on each opening.
    kelas.OpenManageMateri(0);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(kelas.btnPublishmateri->activeSelf());
}

TEST_F(SubjectAuthoring, DeletingAnotherLecturersSubjectIsRefusedAndThePanelStays) {
    // The refusal comes with status 200, so only the result field tells it from success.
    answer("deletematerikelas.php", {200, R"({"result":"failed","message":"bukan pemilik"})"});
    ASSERT_TRUE(openSubject(0));
    kelas.RemoveMateriKelas();
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(postsTo("deletematerikelas.php").size(), 1u);
    EXPECT_EQ(postsTo("deletematerikelas.php")[0].form.at("id_materi"), "7");
    // The message is the client's own wording; the server's "bukan pemilik" is not what the
    // lecturer reads.
    EXPECT_EQ(shown(), Texts("Gagal Hapus Mapel", "Mapel ini bukan milik anda!"));
    EXPECT_TRUE(kelas.panelManageMateri->activeSelf());
    EXPECT_FALSE(kelas.panelManageKelas->activeSelf());
    EXPECT_FALSE(client.loading());
}

TEST_F(SubjectAuthoring, TheEditFormCannotChangeTheMinimumTheAddFormCan) {
    ASSERT_TRUE(openSubject(0));
    GameObject& form = *kelas.panelAddEditMateri;
    // Children are found by position: 1 is the title, 3 and 5 the name and description fields, 6
    // the create button and 7 the save button. A change to the form's layout must be followed
    // here.
    GameObject& body = form.child(1);
    // Typed before the edit form opens, to show that the edit does not send it. It stays in the
    // field and is what the add form posts as minimum_modul.
    kelas.inputfieldJumlahmodul->text = "4";
    kelas.ShowEditMateri();
    EXPECT_TRUE(form.activeSelf());
    EXPECT_EQ(body.child(1).GetComponent<ui::Text>()->text, "Edit Mapel");
    EXPECT_EQ(body.child(3).GetComponent<ui::InputField>(), kelas.inputfieldmateriname);
    EXPECT_EQ(body.child(5).GetComponent<ui::InputField>(), kelas.inputfielddeskripsimateri);
    EXPECT_EQ(kelas.inputfieldmateriname->text, "Basis Data");
    EXPECT_EQ(kelas.inputfielddeskripsimateri->text, "Relasi dan SQL");
    EXPECT_FALSE(kelas.inputfieldJumlahmodul->interactable);
    EXPECT_FALSE(body.child(6).activeSelf()) << "create button";
    EXPECT_TRUE(body.child(7).activeSelf()) << "save button";

    kelas.inputfieldmateriname->text = "Basis Data Lanjut";
    body.child(7).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    const auto update = postsTo("updatematerikelas.php");
    ASSERT_EQ(update.size(), 1u);
    // The whole form is compared, so one field too many fails as surely as a missing one.
    EXPECT_EQ(update[0].form, (FakeForm{{"id_materi", "7"}, {"id_owner", "11"}, {"nama_materi", "Basis Data Lanjut"},
                                        {"deskripsi_materi", "Relasi dan SQL"}}))
        << "no minimum is sent";
    EXPECT_EQ(kelas.tnamamateri->text, esc("Basis Data Lanjut"));
    // The class detail held by the client is changed along with the title, so what is read from it
    // later has the new name.
    EXPECT_EQ(kelas.lastkelasdetailResponse.materials[0].nama_materi, "Basis Data Lanjut");

    kelas.ShowAddMateri();
    EXPECT_EQ(body.child(1).GetComponent<ui::Text>()->text, "Buat Mapel Baru");
    EXPECT_TRUE(kelas.inputfieldJumlahmodul->interactable);
    EXPECT_TRUE(body.child(6).activeSelf());
    EXPECT_FALSE(body.child(7).activeSelf());
    // The add form is submitted as it stands: name and description are still those of the edit.
    body.child(6).GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    const auto add = postsTo("addmaterikelas.php");
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].form, (FakeForm{{"kelas_id", "5"}, {"id_owner", "11"}, {"nama_materi", "Basis Data Lanjut"},
                                     {"deskripsi_materi", "Relasi dan SQL"}, {"minimum_modul", "4"}}));
}

TEST_F(SubjectAuthoring, CopyingAsksWithTheNamesAndNamesTheTargetOnSuccess) {
    // Subject 7 stores a minimum of 0, which counts as three, so three modules are needed before
    // the copy button works.
    setModules("7", 3);
    ASSERT_TRUE(openSubject(0));
    ASSERT_TRUE(interactable(kelas.btnCopyMateri));
    Log::Capture log;
    kelas.btnCopyMateri->GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(log.contains("materiid:7"));
    EXPECT_TRUE(log.contains("Kelas id5"));
    CopyMapelManager& copy = *client.screen.authoring.copy;
    EXPECT_TRUE(copy.panel->activeSelf());
    EXPECT_FALSE(copy.buttonDupe->interactable) << "until the classes arrived";
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(copy.dropdownkelas->options, (std::vector<std::string>{"TI A", "TI B"}));
    // Options and ids run in parallel: entry 1 is "TI B" with id 6, which is how the choice below
    // becomes toidkelas "6". The two lists must keep the same order.
    EXPECT_EQ(copy.ToidkelasTemp, (std::vector<std::int32_t>{5, 6}));
    EXPECT_TRUE(copy.buttonDupe->interactable);

    copy.dropdownkelas->SetValue(1);
    copy.buttonDupe->Click();
    EXPECT_EQ(asked(), Texts(
                           "Duplikasi Mapel " + esc("Basis Data") + " ?",
                           "Duplikasi Mapel Ini Dari Kelas " + esc("TI A") + " Ke Kelas " + esc("TI B") +
                               "?,Mapel yang diduplikasi akan dipublish langsung!"));
    // The button only asks. The copy is posted after the confirmation.
    EXPECT_TRUE(postsTo("copymapel.php").empty());
    notes().Confirm();
    // Checked before waitIdle: the panel closes on confirming, not on the server's answer.
    EXPECT_FALSE(copy.panel->activeSelf());
    ASSERT_TRUE(client.waitIdle());
    const auto posted = postsTo("copymapel.php");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].form, (FakeForm{{"fromidkelas", "5"}, {"toidkelas", "6"}, {"selected_materikelasid", "7"},
                                        {"id_user", "11"}}));
    EXPECT_EQ(shown(), Texts(
                           "Sukses Duplikasi Mapel ",
                           "Mapel " + esc("Basis Data") + " telah diduplikasi ke kelas " + esc("TI B") +
                               "<br>jika mau anda bisa mengeceknya sekarang!"));
    EXPECT_FALSE(client.loading());

    // Refused, with a status or without: the server's reason is shown.
    for (int status : {200, 403}) {
        // With 200 the refusal is in the body alone, with 403 in the status as well. Both must end
        // in the same notification.
        answer("copymapel.php", {status, R"({"result":"failed","message":"Modul kurang dari minimum"})"});
        // Called directly, past the question, and it reuses the classes already chosen.
        copy.DoDouplikasi();
        ASSERT_TRUE(client.waitIdle());
        EXPECT_EQ(shown(), Texts("Gagal Duplikasi Mapel ", "Modul kurang dari minimum"))
            << status;
    }
}

TEST_F(SubjectAuthoring, AnUnreachableServerLeavesTheSubjectAsItWasAndLogs) {
    ASSERT_TRUE(openSubject(0));
    // Done after the subject has opened, since that still needs the fake server. All three roots
    // point at a local port where no server is expected, so no choice of root can succeed.
    kelas.domainSetting = DomainSetting::forRoots({"http://127.0.0.1:1/", "http://127.0.0.1:1/", "http://127.0.0.1:1/"});
    Log::Capture log;
    kelas.inputfieldmateriname->text = "X";
    kelas.EditMateri();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(log.contains("eror create keas:"));
    EXPECT_FALSE(client.loading());
    // The title still shows the old name, not the "X" typed into the field, so it is not changed
    // ahead of the server's answer.
    EXPECT_EQ(kelas.tnamamateri->text, esc("Basis Data"));
    EXPECT_FALSE(notes().panel->activeSelf()) << "nothing claims success";
}

}  // namespace
}  // namespace kampus::test
