// The demo lecturer authors the demo quiz on the class screen against a real kampus-api: the list
// with the correct letters, a question added and changed, an option picture uploaded and shown as a
// picture option, the questions exported and imported again, and the quiz removed so that its module
// offers a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "api/accounts/DemoAccounts.h"
#include "api/learning/DemoClass.h"
#include "api/quiz/DemoQuiz.h"
#include "api/store/Store.h"
#include "core/NotificationSystem.h"
#include "platform/media/FileBrowserPanel.h"
#include "quiz/ButtonOpsiImageQuizManageHelper.h"
#include "quiz/ManageQuisManager.h"
#include "tests/api/ApiHarness.h"
#include "tests/api/UploadSupport.h"
#include "tests/lms/KelasClient.h"

namespace kampus::test {
namespace {

// One long session in which each step builds on the one before: 3 questions, 4 after the added
// one, 8 after the import, then no quiz at all. Moving a step changes the counts and indexes
// checked after it.
TEST(QuizAuthoringAgainstApi, TheDemoLecturerEditsCopiesAndRemovesTheDemoQuiz) {
    ApiHarness api;
    std::ostringstream out;
    api::seedDemoAccounts(api.server().accounts(), std::string("demo-password"), out);
    api::seedDemoClass(api.server().learning(), api.server().accounts(), api::bucketFolder(api.database().dataDir()), out);
    api::seedDemoQuiz(api.server().learning(), api.server().quizzes(), out);
    const auto& accounts = api::demoAccounts();
    const auto lecturer = std::find_if(accounts.begin(), accounts.end(), [](const auto& a) { return std::string(a.role) == "Dosen"; });
    ASSERT_NE(lecturer, accounts.end());
    const std::string token =
        api.post("play/api/token.php", {{"email", lecturer->email}, {"password", "demo-password"}}).text("token");
    const auto user = api.server().store().runOne(std::string("SELECT id FROM users WHERE email = '") + lecturer->email + "'");
    // Column 0 is the quiz and column 1 its module. OpenManageQuis takes them the other way round,
    // module first.
    const auto quiz = api.server().store().runOne(
        "SELECT q.id, m.id FROM quizzes q JOIN modules m ON m.id = q.module_id WHERE m.name = 'Rangkuman'");
    ASSERT_TRUE(user && quiz);

    KelasClient client{"http://127.0.0.1:" + std::to_string(api.port()) + "/", "Dosen"};
    client.signIn(token, std::to_string(user->integer(0)), lecturer->fullName);
    // The in-window dialog is an object in the engine, so the test can find its panel and type a
    // path. This has to be set before a dialog opens.
    client.engine.service<FileDialog>().setKind(FileDialogKind::InWindow);
    KelasManager& kelas = *client.kelas;
    ManageQuisManager& manage = *client.screen.manageQuiz.manage;
    NotificationSystem& notes = *NotificationSystem::instance.of(client.engine);
    using Texts = std::pair<std::string, std::string>;
    // Reads the title and message of the notification as they stand at the moment of the call, so
    // call it after waitIdle.
    auto shown = [&] { return Texts(notes.ttitlePopup->text, notes.tmessagePoup->text); };

    kelas.lastmodulid = std::to_string(quiz->integer(1));
    manage.OpenManageQuis(std::int32_t(quiz->integer(1)), std::int32_t(quiz->integer(0)));
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(manage.tjumlahquis->text, "3 Soal Quis");
    // A reference into the manager's response, not a copy, so the checks further down see the list
    // as reloaded after each change.
    const auto& questions = manage.currentdetailQuisResponse.questions;
    ASSERT_EQ(questions.size(), 3u);
    std::string letters;
    // Joined in list order, so the one comparison checks both the letters and their order.
    for (const auto& q : questions) letters += q.jawabanbenar;
    EXPECT_EQ(letters, "bca") << "the quiz's lecturer sees the correct letters";

    manage.ShowAddSoalQuis();
    manage.tsoal->text = "Ibu kota Jawa Barat?";
    ui::InputField* inputs[] = {manage.tjawaban1, manage.tjawaban2, manage.tjawaban3, manage.tjawaban4, manage.tjawaban5};
    const char* options[] = {"Semarang", "Surabaya", "Serang", "Yogyakarta", "Bandung"};
    for (int i = 0; i < 5; ++i) inputs[i]->text = options[i];
    // The dropdown counts from 0, so 4 is the fifth option, "Bandung", which the server then
    // reports as letter e.
    manage.dropjawaban->SetValue(4);
    manage.DoTambahSoalQuis();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Tambah Soal Quis", "Soal Quis telah ditambahkan"));
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[3].soal, "Ibu kota Jawa Barat?");
    EXPECT_EQ(questions[3].jawabanbenar, "e");
    // The form is opened by numeric id together with the list position, while the response carries
    // the id as text.
    const std::int32_t added = std::stoi(questions[3].id);

    // Option c becomes a picture: stored by the server, shown as a picture option on the form.
    manage.ShowEditSoalQuis(added, 3);
    const std::string picture = (client.dir / "serang.png").string();
    // The stream is a temporary that closes at the end of this statement, so the picture is
    // completely on disk before the dialog is given its path.
    std::ofstream(picture, std::ios::binary) << samplePng(8);
    // The helpers stand in one flat list, three to an option. Option c has index 2, so its first
    // helper is at 2 * 3 = 6.
    auto& optionC = *client.screen.manageQuiz.form->buttonOpsiImageQuizManageHelpers.at(2 * 3);
    optionC.OnConfirmUploadGambarQuis();
    auto* panel = client.engine.FindObjectOfType<FileBrowserPanel>();
    ASSERT_NE(panel, nullptr);
    panel->pathField().text = picture;
    panel->SubmitTypedPath();
    // One frame without passing time lets the dialog hand over its path, so that waitIdle finds
    // the upload under way.
    client.engine.Frame(0);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Upload Gambar Opsi c", "Gambar Opsi c Berhasil diupload!"));
    ASSERT_EQ(questions.size(), 4u);
    // rfind with position 0 matches at the start only, so this checks a prefix. The rest of the
    // value is chosen by the server.
    EXPECT_EQ(questions[3].jawaban3.rfind("#gambar#", 0), 0u) << questions[3].jawaban3;
    EXPECT_TRUE(manage.addeditsoalquisPanel->activeSelf());
    EXPECT_FALSE(manage.tjawaban3->gameObject().activeSelf()) << "the reopened form shows c as a picture";

    // Saving the question keeps its picture option.
    manage.tsoal->text = "Ibu kota provinsi Jawa Barat?";
    // The text field of option c is hidden now, so the update must carry the picture value along
    // and not an empty or old text.
    manage.DoUpdateSoalQuis();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Update Soal Quis", "Soal Quis telah diupdate"));
    EXPECT_EQ(questions[3].soal, "Ibu kota provinsi Jawa Barat?");
    EXPECT_EQ(questions[3].jawaban3.rfind("#gambar#", 0), 0u);

    // Exported and imported again: the server appends the file's questions, pictures included.
    const std::string file = (client.dir / "soal.json").string();
    // Called directly with a path, as if a save dialog had just been confirmed, so the export
    // needs no panel.
    client.screen.manageQuiz.files->onSaveFileComplete(true, file);
    client.screen.manageQuiz.importSoal->Click();
    // Looked up afresh, since the pointer from the upload belongs to an earlier dialog.
    panel = client.engine.FindObjectOfType<FileBrowserPanel>();
    ASSERT_NE(panel, nullptr);
    panel->pathField().text = file;
    panel->SubmitTypedPath();
    client.engine.Frame(0);
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown().second.rfind("4 soal ditambahkan", 0), 0u) << shown().second;
    EXPECT_EQ(manage.tjumlahquis->text, "8 Soal Quis");
    ASSERT_EQ(questions.size(), 8u);
    // The import appends in file order, so the copies are at 4 to 7 and index 7 is the copy of
    // index 3.
    EXPECT_EQ(questions[7].soal, "Ibu kota provinsi Jawa Barat?");
    EXPECT_EQ(questions[7].jawaban3, questions[3].jawaban3);
    EXPECT_EQ(questions[7].jawabanbenar, "e");

    manage.OpenRemoveQuis();
    // OpenRemoveQuis only asks; the quiz is removed once the question is confirmed.
    notes.Confirm();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown(), Texts("Sukses Hapus Quis", "Quis telah dihapus dari modul ini"));
    EXPECT_FALSE(manage.ManageQuisPAnel->activeSelf());
    EXPECT_TRUE(kelas.btnAddQuis->activeSelf()) << "the module offers a new quiz";
    EXPECT_FALSE(kelas.btnmanageQuis->activeSelf());
}

}  // namespace
}  // namespace kampus::test
