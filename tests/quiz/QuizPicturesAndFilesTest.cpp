// The authoring screen's files: the question and option picture uploads with their refusals, the
// export's exact bytes, and the import that sends the chosen file unchanged to the quiz it was opened
// for, against a fake kampus-api.
#include <algorithm>

#include "lms/CardIDHelper.h"
#include "platform/engine/AtomicFile.h"
#include "quiz/ButtonOpsiImageQuizManageHelper.h"
#include "quiz/ImageDisplayer.h"
#include "quiz/UploadGambarOpsiQuisHelper.h"
#include "tests/quiz/QuizAuthoringSchool.h"

namespace kampus::test {
namespace {

// Drives the quiz authoring screen through its buttons and dialogs and compares messages, posted
// form fields and written files with exact literals. Each test starts on a screen showing one
// question, id 61, whose right answer is c. A test sets the server's reply with answer and its
// questions with setQuestions, picks a file through answerDialog, waits for the transfers, and
// then reads postsTo and shown. The number of loads taken before an action tells whether the
// questions were fetched again afterwards. This constant is only the start of an envelope: each
// use adds the "questions" array and the closing brace.
constexpr const char* kEmptyEnvelope =
    R"({"result":"","message":"","attempttime":"","datetimenow":"","duration":0,"seed":0,"lastjawaban":"",)";

class QuizFiles : public QuizAuthoringSchool {
protected:
    // The base sets up first, and the question is stored before the screen opens, so that the
    // first load already finds it. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        QuizAuthoringSchool::SetUp();
        setQuestions({textSoal("61", "Ibu kota Jawa Tengah?", "c")});
        ASSERT_TRUE(openScreen());
    }
    FileDialog& dialog() { return client.engine.service<FileDialog>(); }
    // The buttons lie in one flat list, three to a letter, with the type as the offset: letter 2
    // (option c) starts at index 6. at() throws if the form has fewer buttons than that.
    ButtonOpsiImageQuizManageHelper& optionButton(int letter, TypeButon type) {
        return *screen.form->buttonOpsiImageQuizManageHelpers.at(std::size_t(letter * 3 + int(type)));
    }
    // Reaches the edit control by its place in the card, so a changed child order in the card
    // breaks this helper. The picture upload control sits beside it as child 2.
    void editFirst() {
        manage.tempcardsoalquis.at(0)->child(1).child(0).GetComponent<CardIDHelper>()->Onclick();
        ASSERT_TRUE(manage.addeditsoalquisPanel->activeSelf());
    }
    // Option c's "Tambah Gambar", its warning confirmed and `file` picked.
    void uploadOptionC(const std::string& file) {
        // Opens the form anew on each call, so it can run several times in one test. Set the
        // server's reply before calling it. An empty file name stands for a cancelled pick.
        editFirst();
        optionButton(2, TypeButon::ADDEDIT).gameObject().GetComponent<ui::Button>()->Click();
        ASSERT_FALSE(dialog().isOpen()) << "the warning comes first";
        notes().Confirm();
        ASSERT_TRUE(dialog().isOpen());
        ASSERT_TRUE(answerDialog(file));
        ASSERT_TRUE(client.waitIdle());
    }
};

TEST_F(QuizFiles, AnOptionPictureUploadWarnsSendsTheLetterAndReopensTheSameQuestion) {
    editFirst();
    optionButton(2, TypeButon::ADDEDIT).gameObject().GetComponent<ui::Button>()->Click();
    EXPECT_EQ(asked(), Texts("Pemberitahuan", "Pastikan file gambar tidak lebih dari 15 MB,disarankan file opsi gambar "
                                              "lebar nya tidak lebih dari 700 px"));
    // The upper-case extension must still lead to image/png in the form, while the file name is
    // sent as written.
    const std::string picture = writeFile("Opsi.PNG", std::string("\x89PNG\r\n\x1a\n", 8) + "data");
    // What the server holds once it stored the picture.
    Soal stored = textSoal("61", "Ibu kota Jawa Tengah?", "c");
    stored.jawaban3 = "#gambar#soal/61-c.png";
    // The screen still holds the question with its text option. Only a reload after the upload can
    // bring in the marker that is checked below.
    setQuestions({stored});
    // Closes the form opened for the warning check. uploadOptionC goes through the card and the
    // warning again from the start.
    manage.addeditsoalquisPanel->SetActive(false);
    answer("uploadimageoptionquis.php", {200, R"({"result":"success","message":"soal/61-c.png"})"});
    const int loadsBefore = loads();
    uploadOptionC(picture);

    const auto posted = postsTo("uploadimageoptionquis.php");
    ASSERT_EQ(posted.size(), 1u);
    // Compares the whole form, so an extra field fails the test as well as a missing one.
    EXPECT_EQ(posted[0].form, (FakeForm{{"id", "61"},
                                        {"id_owner", "11"},
                                        {"opsi", "c"},
                                        {"file", std::string("\x89PNG\r\n\x1a\n", 8) + "data"},
                                        {"file:filename", "Opsi.PNG"},
                                        {"file:content_type", "image/png"}}));
    EXPECT_EQ(shown(), Texts("Sukses Upload Gambar Opsi c", "Gambar Opsi c Berhasil diupload!"));
    // Asks for at least one more load and leaves the exact number open.
    EXPECT_GT(loads(), loadsBefore);
    ASSERT_TRUE(manage.addeditsoalquisPanel->activeSelf()) << "the form of the same question again";
    EXPECT_EQ(manage.selectedEditSoalQuisID, "61");
    EXPECT_EQ(manage.tjawaban3->text, "#gambar#soal/61-c.png") << "as the server now holds it";
    // The option is now a picture, so its text field is hidden, the upload button offers a
    // replacement and the view button appears.
    EXPECT_FALSE(manage.tjawaban3->gameObject().activeSelf());
    EXPECT_EQ(optionButton(2, TypeButon::ADDEDIT).gameObject().GetComponent<ui::Button>()->label, "Ganti Gambar");
    EXPECT_TRUE(optionButton(2, TypeButon::LIHAT).gameObject().activeSelf());
    EXPECT_FALSE(client.loading());
    EXPECT_EQ(manage.gameObject().GetComponent<UploadGambarOpsiQuisHelper>()->selectedOpsi, "") << "the letter is forgotten";
}

TEST_F(QuizFiles, LihatShowsTheOptionsPictureInTheViewer) {
    Soal stored = textSoal("61", "Ibu kota Jawa Tengah?", "c");
    stored.jawaban3 = "#gambar#soal/61-c.png";
    setQuestions({stored});
    // The question was loaded without a picture when the screen opened, so it has to be fetched
    // again before the form can offer the viewer.
    manage.RefreshManageQuis();
    ASSERT_TRUE(client.waitIdle());
    editFirst();
    quiz::ImageDisplayer& viewer = *screen.viewer.displayer;
    EXPECT_FALSE(viewer.myPanel->activeSelf());
    optionButton(2, TypeButon::LIHAT).gameObject().GetComponent<ui::Button>()->Click();
    EXPECT_TRUE(viewer.myPanel->activeSelf());
    EXPECT_EQ(viewer.myText->text, "Gambar Pada Opsi c");
    // The viewer gets the bare path, with the "#gambar#" marker taken off.
    EXPECT_EQ(viewer.tempUrl, "soal/61-c.png");
}

TEST_F(QuizFiles, ARefusedOptionUploadShowsUploadGagalWithTheServersReasonAndKeepsTheForm) {
    const std::string picture = writeFile("b.jpg", "not really a picture");
    // A refusal can come with status 200 or 400, and the server's reason is shown either way. A
    // body that can't be parsed gets the client's own text, even with status 200.
    const std::pair<FakeReply, const char*> cases[] = {
        {{200, R"({"result":"failed","message":"File bukan gambar"})"}, "File bukan gambar"},
        {{400, R"({"result":"failed","message":"File bukan gambar"})"}, "File bukan gambar"},
        {{200, "<html>oops</html>"}, "Jawaban server tidak dapat dibaca"},
    };
    for (const auto& [reply, message] : cases) {
        answer("uploadimageoptionquis.php", reply);
        const int loadsBefore = loads();
        uploadOptionC(picture);
        EXPECT_EQ(shown(), Texts("Upload Gagal", message)) << reply.status << " " << reply.body;
        EXPECT_EQ(loads(), loadsBefore) << "nothing changed, nothing reloaded";
        EXPECT_TRUE(manage.addeditsoalquisPanel->activeSelf());
        // The option stays a text option, so its field is still there to edit.
        EXPECT_TRUE(manage.tjawaban3->gameObject().activeSelf());
        EXPECT_FALSE(client.loading());
    }
    // A cancelled pick sends nothing.
    const std::size_t sent = postsTo("uploadimageoptionquis.php").size();
    uploadOptionC("");
    EXPECT_EQ(postsTo("uploadimageoptionquis.php").size(), sent);
}

TEST_F(QuizFiles, AQuestionPictureUploadWarnsThenSendsThePictureAndReloads) {
    // Child 2 of the card's controls starts the question picture upload, with no need to open the
    // edit form.
    manage.tempcardsoalquis.at(0)->child(1).child(2).GetComponent<CardIDHelper>()->Onclick();
    EXPECT_EQ(asked(), Texts("Pemberitahuan", "Pastikan file gambar tidak lebih dari 15 MB,disarankan file gambar lebar "
                                              "nya tidak lebih dari 700 px"));
    // The file dialog must wait until the warning is confirmed.
    EXPECT_FALSE(dialog().isOpen());
    notes().Confirm();
    const std::string picture = writeFile("Peta.JPEG", "\xff\xd8\xff jpeg");
    // Taken after the confirmation, so only loads caused by the upload itself count.
    int loadsBefore = loads();
    ASSERT_TRUE(answerDialog(picture));
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(postsTo("uploadimagequis.php").size(), 1u);
    EXPECT_EQ(postsTo("uploadimagequis.php")[0].form,
              (FakeForm{{"id", "61"}, {"id_owner", "11"}, {"file", "\xff\xd8\xff jpeg"}, {"file:filename", "Peta.JPEG"},
                        {"file:content_type", "image/jpeg"}}));
    EXPECT_EQ(shown(), Texts("Sukses Upload Gambar Soal", "Gambar Pada Soal telah diupdate!"));
    EXPECT_GT(loads(), loadsBefore);

    // Refused, with the status or in the body: never "Sukses".
    for (int status : {200, 413}) {
        answer("uploadimagequis.php", {status, R"({"result":"failed","message":"Gambar terlalu besar"})"});
        loadsBefore = loads();
        // Calls the confirm handler directly, since the warning before it was checked above.
        manage.OnConfirmUploadGambarQuis();
        ASSERT_TRUE(answerDialog(picture));
        ASSERT_TRUE(client.waitIdle());
        // The title depends on the result in the body: a status of 200 does not turn a refusal
        // into a success.
        EXPECT_EQ(shown(), Texts("Upload Gagal", "Gambar terlalu besar")) << status;
        EXPECT_EQ(loads(), loadsBefore) << status;
        EXPECT_FALSE(client.loading());
    }
}

TEST_F(QuizFiles, TheExportIsTheCompactEnvelopeOfTheQuestionsAsLoaded) {
    // Covers what a writer could get wrong: quotes inside the text, a picture marker in an option,
    // a letter outside ASCII and a picture link.
    Soal pictured{"62", "Gambar mana yang menunjukkan \"Candi\"?", "#gambar#soal/62-a.png", "Dua", "Tiga", "Empat",
                  "Lima é", "a", "soal/62.png"};
    setQuestions({textSoal("61", "Ibu kota?", "c"), pictured});
    manage.RefreshManageQuis();
    ASSERT_TRUE(client.waitIdle());
    const std::string path = (files / "soal&jawaban.json").string();
    // Calls the save dialog's callback directly with a chosen path. The dialog itself has its own
    // test below.
    screen.files->onSaveFileComplete(true, path);
    EXPECT_EQ(shown(), Texts("Soal Berhasil Di Export", "Soal Sudah Di Export Ke " + path));
    // Fixes the bytes exactly: the order of the fields, no spaces between them, quotes escaped,
    // and é kept as it is rather than written as an escape.
    const std::string both =
        std::string(kEmptyEnvelope) +
        R"("questions":[{"id":"61","soal":"Ibu kota?","jawaban1":"Satu","jawaban2":"Dua","jawaban3":"Tiga",)"
        R"("jawaban4":"Empat","jawaban5":"Lima","jawabanbenar":"c","link_gambar":""},)"
        R"({"id":"62","soal":"Gambar mana yang menunjukkan \"Candi\"?","jawaban1":"#gambar#soal/62-a.png",)"
        R"("jawaban2":"Dua","jawaban3":"Tiga","jawaban4":"Empat","jawaban5":"Lima é","jawabanbenar":"a",)"
        R"("link_gambar":"soal/62.png"}]})";
    // A missing file reads as an empty string here, so the check fails with a readable difference
    // instead of throwing.
    EXPECT_EQ(readWholeFile(path).value_or(""), both);

    // The same path again, with a quiz that has no questions: replaced, not appended to.
    setQuestions({});
    manage.RefreshManageQuis();
    ASSERT_TRUE(client.waitIdle());
    screen.files->onSaveFileComplete(true, path);
    // This content is shorter than the first export, so any bytes left over from it would show at
    // the end.
    EXPECT_EQ(readWholeFile(path).value_or(""), std::string(kEmptyEnvelope) + R"("questions":[]})");

    // Nothing chosen: nothing written, nothing said.
    notes().panel->SetActive(false);
    // The panel was hidden just before, so if it is visible afterwards this call has opened it.
    // The path is filled in on purpose: the false flag alone must stop the write.
    screen.files->onSaveFileComplete(false, (files / "other.json").string());
    EXPECT_FALSE(std::filesystem::exists(files / "other.json"));
    EXPECT_FALSE(notes().panel->activeSelf());
}

TEST_F(QuizFiles, ExportSoalAsksWhereToSaveAndWritesTheQuestionsThere) {
    screen.exportSoal->Click();
    ASSERT_TRUE(dialog().isOpen());
    auto* panel = client.engine.FindObjectOfType<FileBrowserPanel>();
    ASSERT_NE(panel, nullptr);
    // The file panel has a name field when saving, which tells this dialog from one that opens a
    // file.
    ASSERT_NE(panel->nameField(), nullptr) << "a save dialog";
    // The suggested name has no extension, yet the file is written as "soal&jawaban.json": saving
    // adds it.
    EXPECT_EQ(panel->nameField()->text, "soal&jawaban");
    panel->ShowFolder(files.str());
    panel->SaveTypedName();
    // Runs one frame with no time passing, after which the export must be written and its message
    // shown.
    client.engine.Frame(0);
    const std::string path = (files / "soal&jawaban.json").string();
    EXPECT_EQ(shown(), Texts("Soal Berhasil Di Export", "Soal Sudah Di Export Ke " + path));
    const std::string one =
        std::string(kEmptyEnvelope) +
        R"("questions":[{"id":"61","soal":"Ibu kota Jawa Tengah?","jawaban1":"Satu","jawaban2":"Dua","jawaban3":"Tiga",)"
        R"("jawaban4":"Empat","jawaban5":"Lima","jawabanbenar":"c","link_gambar":""}]})";
    EXPECT_EQ(readWholeFile(path).value_or(""), one);
}

// Question banks kept as GIFT or Moodle XML can be picked as well as our own export.
TEST_F(QuizFiles, TheImportOffersEveryFileTheServerReads) {
    // The picture and the PDF are there to be left out: the filter has to drop them and keep the
    // other four.
    for (const char* name : {"bank.json", "bank.gift", "bank.txt", "bank.xml", "foto.png", "catatan.pdf"})
        writeFile(name, "x");
    screen.importSoal->Click();
    auto* panel = client.engine.FindObjectOfType<FileBrowserPanel>();
    ASSERT_NE(panel, nullptr);
    panel->ShowFolder(files.path().string());
    std::vector<std::string> offered;
    for (const auto& entry : panel->listing().entries) offered.push_back(entry.name);
    // Sorted so that the check does not depend on the order in which the folder is listed.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"bank.gift", "bank.json", "bank.txt", "bank.xml"}));
    panel->Cancel();
}

TEST_F(QuizFiles, TheImportSendsTheFileUnchangedToTheQuizOpenWhenItsDialogOpened) {
    // Holds an id and a text from another quiz. The client must pass them on as they are, without
    // putting in its own ids.
    const std::string bytes = std::string(kEmptyEnvelope) + R"("questions":[{"id":"999","soal":"Dari kuis lain é"}]})";
    const std::string path = writeFile("soal&jawaban.json", bytes);
    struct Case {
        FakeReply reply;
        Texts shown;
        bool reloads;
    };
    // The server's result becomes the title and its message the text. An empty body with status
    // 200 counts as success and gets the client's own wording. A refusal that the server explains
    // reloads the questions too, unlike the picture uploads.
    const Case cases[] = {
        {{200, R"({"result":"success","message":"2 soal diimpor"})"}, {"success", "2 soal diimpor"}, true},
        {{400, R"({"result":"failed","message":"Soal 2: jawabanbenar harus a sampai e"})"},
         {"failed", "Soal 2: jawabanbenar harus a sampai e"}, true},
        {{200, ""}, {"Sukses Import Soal Dan Jawaban", "Soal Dan Jawaban Berhasil Di Import!"}, true},
    };
    for (const Case& c : cases) {
        answer("uploadexportsoal.php", c.reply);
        screen.importSoal->Click();
        ASSERT_TRUE(dialog().isOpen());
        manage.currentQuisID = "12";  // another quiz opened meanwhile: the import still goes to 9
        const int loadsBefore = loads();
        ASSERT_TRUE(answerDialog(path));
        ASSERT_TRUE(client.waitIdle());
        // Posts pile up over the rounds, so the last one belongs to this case.
        const FakeForm sent = postsTo("uploadexportsoal.php").back().form;
        EXPECT_EQ(sent.at("id_quis"), "9");
        EXPECT_EQ(sent.at("id_user"), "11");
        EXPECT_EQ(sent.at("file"), bytes) << "sent as it is";
        EXPECT_EQ(sent.at("file:filename"), "soal&jawaban.json");
        EXPECT_EQ(shown(), c.shown) << c.reply.body;
        EXPECT_EQ(loads() > loadsBefore, c.reloads) << c.reply.body;
        EXPECT_FALSE(client.loading());
        // Puts quiz 9 back, so that the next round opens its dialog for that quiz again.
        manage.currentQuisID = "9";
    }

    // A transfer that fails says so; nothing changed, nothing reloaded.
    answer("uploadexportsoal.php", {500, ""});
    screen.importSoal->Click();
    const int loadsBefore = loads();
    ASSERT_TRUE(answerDialog(path));
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(shown().first, "Error Saat Import Soal");
    // rfind with position 0 tests only the beginning, so the error detail after the prefix may
    // vary.
    EXPECT_EQ(shown().second.rfind("Coba Lagi Dan Coba Cek Koneksi! Error: ", 0), 0u) << shown().second;
    EXPECT_EQ(loads(), loadsBefore);
    EXPECT_FALSE(client.loading());
}

}  // namespace
}  // namespace kampus::test
