// The lecturer's quiz authoring screen against a fake kampus-api: the list, the settings with their
// lower bounds, the question form and its option picture buttons, every write's texts, and deleting
// the quiz.
#include <functional>

#include "lms/CardIDHelper.h"
#include "platform/ui/RichText.h"
#include "quiz/ButtonOpsiImageQuizManageHelper.h"
#include "tests/quiz/QuizAuthoringSchool.h"

namespace kampus::test {
namespace {

// Short ways to the parts of the screen. Cards and option buttons are found by position, so these
// helpers carry the layout the tests rely on.
class QuizAuthoring : public QuizAuthoringSchool {
protected:
    // at() throws on a missing card, so a list that came out too short ends the test instead of
    // reading past its end.
    GameObject& card(std::size_t i) { return *manage.tempcardsoalquis.at(i); }
    // Child 1 of a card holds its buttons: 0 edits the question, 1 deletes it, 2 adds or changes
    // its picture, 3 removes the picture.
    static GameObject& cardButton(GameObject& c, std::size_t k) { return c.child(1).child(k); }
    static CardIDHelper& ids(GameObject& button) { return *button.GetComponent<CardIDHelper>(); }
    ButtonOpsiImageQuizManageHelper& optionButton(int letter, TypeButon type) {
        // Three buttons for each option, stored option after option: those of option c (letter 2)
        // start at 2 * 3 = 6.
        return *screen.form->buttonOpsiImageQuizManageHelpers.at(std::size_t(letter * 3 + int(type)));
    }
    ui::InputField& optionInput(int letter) {
        ui::InputField* all[] = {manage.tjawaban1, manage.tjawaban2, manage.tjawaban3, manage.tjawaban4, manage.tjawaban5};
        return *all[letter];
    }
    bool editQuestion(std::size_t i) {
        // Goes through the card's edit button as a click would; the result tells whether the form
        // opened.
        ids(cardButton(card(i), 0)).Onclick();
        return manage.addeditsoalquisPanel->activeSelf();
    }
};

TEST_F(QuizAuthoring, KelolaKuisOpensTheQuizOfTheModuleWithItsQuestionCards) {
    // The same screen is opened twice, first empty and then with three questions, so the second
    // pass also shows that closing and reopening loads anew.
    for (std::size_t count : {0u, 3u}) {
        std::vector<Soal> questions;
        // The markup in the text makes a missing escape visible on the card.
        for (std::size_t i = 0; i < count; ++i) questions.push_back(textSoal(std::to_string(40 + i), "Soal <b>" + std::to_string(i)));
        // Just the middle question gets a picture, so a picture state leaking to its neighbours
        // would be caught. The empty pass has no questions[1].
        if (count) questions[1].link_gambar = "soal/peta.png";
        setQuestions(questions);
        ASSERT_TRUE(openScreen());
        EXPECT_TRUE(manage.ManageQuisPAnel->activeSelf());
        EXPECT_FALSE(kelas.panelManageModul->activeSelf()) << "the module window makes way";
        EXPECT_EQ(manage.currentQuisID, "9");
        EXPECT_EQ(manage.lastmodulID, "70");
        // The latest load, since the second pass adds to the recorded ones.
        EXPECT_EQ(postsTo("getquisinfo.php").back().form, (FakeForm{{"id_quis", "9"}, {"id_user", "11"}}));
        EXPECT_EQ(manage.tjumlahquis->text, std::to_string(count) + " Soal Quis");
        ASSERT_EQ(manage.tempcardsoalquis.size(), count);
        EXPECT_EQ(screen.preview->detailQuisResponse.questions.size(), count) << "the preview shows the same quiz";
        EXPECT_FALSE(client.loading());
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& c = card(i);
            const bool picture = i == 1;
            EXPECT_TRUE(c.activeSelf());
            EXPECT_EQ(c.child(0).GetComponent<ui::Text>()->text, ui::escapeRichText(questions[i].soal));
            EXPECT_EQ(ids(cardButton(c, 0)).id, 40 + int(i));
            // id names the question on the server, id2 is its position in the loaded list.
            EXPECT_EQ(ids(cardButton(c, 0)).id2, int(i));
            EXPECT_EQ(ids(cardButton(c, 1)).id, 40 + int(i));
            EXPECT_EQ(ids(cardButton(c, 2)).id, 40 + int(i));
            EXPECT_EQ(cardButton(c, 2).GetComponent<ui::Button>()->label, picture ? "Ganti Gambar" : "Tambah Gambar");
            // The button that removes a picture shows only on a card that has one.
            EXPECT_EQ(cardButton(c, 3).activeSelf(), picture) << i;
        }
        screen.showPreview->Click();
        EXPECT_TRUE(screen.preview->reviewquispanel->activeSelf());
        EXPECT_EQ(screen.preview->tempcardsoald.size(), count) << "the preview of the quiz just loaded";
        screen.preview->reviewquispanel->SetActive(false);
        // Also needed for the next pass, which starts again from the module window.
        screen.close->Click();
        EXPECT_TRUE(kelas.panelManageModul->activeSelf()) << "closing goes back to the module";
    }
}

TEST_F(QuizAuthoring, TheFormShowsTheStoredLetterAndSendsWhatItShows) {
    // Stored letters with the drop-down value they must give. Whatever is not a lower-case a to e,
    // the capital "B" included, falls back to 0.
    const std::pair<const char*, int> cases[] = {{"a", 0}, {"c", 2}, {"e", 4}, {"x", 0}, {"", 0}, {"B", 0}};
    std::vector<Soal> questions;
    // The id uses the size before the insertion, so the questions get 50 to 55 in the order of the
    // cases.
    for (const auto& [letter, value] : cases) questions.push_back(textSoal(std::to_string(50 + questions.size()), "Soal", letter));
    setQuestions(questions);
    ASSERT_TRUE(openScreen());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The fake keeps its questions unchanged after an update, so card i is still there in each
        // pass.
        ASSERT_TRUE(editQuestion(i));
        EXPECT_EQ(manage.dropjawaban->value, cases[i].second) << "stored " << cases[i].first;
        EXPECT_TRUE(manage.updatebtn->activeSelf());
        EXPECT_FALSE(manage.addbtn->activeSelf());
        manage.updatebtn->GetComponent<ui::Button>()->Click();
        ASSERT_TRUE(client.waitIdle());
        const FakeForm sent = postsTo("updatesoalquis.php").back().form;
        EXPECT_EQ(sent.at("id"), std::to_string(50 + i));
        // The letter comes from the form, not from what was stored: value 2 sends "c", while a
        // stored "x" is shown as 0 and is therefore sent as "a".
        EXPECT_EQ(sent.at("jawabanbenar"), std::string(1, char('a' + cases[i].second))) << "stored " << cases[i].first;
    }
    // Every value of the drop-down sends its letter; none outside a to e.
    for (int value : {-1, 0, 1, 2, 3, 4, 5})
        EXPECT_EQ(ManageQuisManager::CorrectLetter(value), value >= 1 && value <= 4 ? std::string(1, char('a' + value)) : "a");
}

TEST_F(QuizAuthoring, ANumberBelowTheMinimumIsReplacedAtOnceAndOtherTextStaysAsTyped) {
    ASSERT_TRUE(openScreen());
    screen.settings->Click();
    ASSERT_TRUE(manage.editQuisPanel->activeSelf());
    EXPECT_EQ(manage.tminimumskor->text, "70") << "filled from the quiz";
    EXPECT_EQ(manage.tdurasiquis->text, "30");
    struct Case {
        ui::InputField* input;
        const char* typed;
        const char* shown;
    };
    // The lower bound is 0 for the score and 1 for the duration. Text that does not read as a
    // whole number, such as "-2x", is left alone even when it begins with a minus.
    const Case cases[] = {
        {manage.tminimumskor, "-5", "0"},   {manage.tminimumskor, "0", "0"},     {manage.tminimumskor, "85", "85"},
        {manage.tdurasiquis, "0", "1"},     {manage.tdurasiquis, "-30", "1"},    {manage.tdurasiquis, "1", "1"},
        {manage.tdurasiquis, "abc", "abc"}, {manage.tdurasiquis, "", ""},        {manage.tdurasiquis, "-2x", "-2x"},
        {manage.tminimumskor, "-99999999999", "-99999999999"},  // too large for 32 bits: not a number here
    };
    for (const Case& c : cases) {
        // Entered as typing, because the bound is applied while the lecturer types and not first
        // at saving.
        c.input->SetTextFromUser(c.typed);
        EXPECT_EQ(c.input->text, c.shown) << c.typed;
    }
    // Letters go to the server as typed.
    manage.tminimumskor->SetTextFromUser("tujuh");
    // Becomes "1" at once, and that is the duration found in the form sent below.
    manage.tdurasiquis->SetTextFromUser("0");
    screen.saveSkor->TestSimpan();
    EXPECT_EQ(asked(), Texts("Simpan Perubahan?", "Perubahan terhadap skor minimum ini akan di simpan"));
    // Waiting first gives an unwanted early request the time to arrive; an immediate check could
    // miss it.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(postsTo("updatequis.php").empty()) << "nothing is sent before the confirmation";
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    ASSERT_EQ(postsTo("updatequis.php").size(), 1u);
    // Both settings go out together, although the score's save button was the one pressed.
    EXPECT_EQ(postsTo("updatequis.php")[0].form,
              (FakeForm{{"id", "9"}, {"skorminimum", "tujuh"}, {"id_user", "11"}, {"duration", "1"}}));
    // The two save buttons differ in the question they ask. This one is left unconfirmed.
    screen.saveDurasi->TestSimpan();
    EXPECT_EQ(asked(), Texts("Simpan Perubahan?", "Perubahan terhadap durasi quis ini akan di simpan"));
}

TEST_F(QuizAuthoring, AddingNeverShowsOptionPictureButtonsAndEditingShowsThemPerOption) {
    Soal pictured = textSoal("61", "Mana peta Jawa?");
    // The marker "#gambar#" in front of a path makes the option a picture instead of text.
    // jawaban3 is option c, letter 2 in the loop below.
    pictured.jawaban3 = "#gambar#soal/opsi-c.png";
    setQuestions({pictured});
    ASSERT_TRUE(openScreen());

    ASSERT_TRUE(editQuestion(0));
    EXPECT_EQ(manage.tjawaban3->text, "#gambar#soal/opsi-c.png") << "the marker stays in the input";
    for (int letter = 0; letter < 5; ++letter) {
        const bool picture = letter == 2;
        auto& addEdit = optionButton(letter, TypeButon::ADDEDIT);
        EXPECT_TRUE(addEdit.gameObject().activeSelf()) << letter;
        EXPECT_EQ(addEdit.gameObject().GetComponent<ui::Button>()->label, picture ? "Ganti Gambar" : "Tambah Gambar");
        EXPECT_EQ(optionButton(letter, TypeButon::DELETE).gameObject().activeSelf(), picture) << letter;
        EXPECT_EQ(optionButton(letter, TypeButon::LIHAT).gameObject().activeSelf(), picture) << letter;
        // A picture option hides its text input, which still holds the marker.
        EXPECT_EQ(optionInput(letter).gameObject().activeSelf(), !picture) << letter;
        // The view button gets the bare path, with the marker cut off.
        EXPECT_EQ(optionButton(letter, TypeButon::LIHAT).gambarurl, picture ? "soal/opsi-c.png" : "");
    }
    // The hidden marker still goes with the update, so the picture stays.
    manage.tsoal->text = "Mana peta Pulau Jawa?";
    // Called directly, without the button. The full form is compared so that an untouched field
    // lost on the way would show; "b" is the correct letter textSoal stores by default.
    manage.DoUpdateSoalQuis();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(postsTo("updatesoalquis.php").back().form,
              (FakeForm{{"id", "61"}, {"id_user", "11"}, {"soal", "Mana peta Pulau Jawa?"}, {"jawaban1", "Satu"},
                        {"jawaban2", "Dua"}, {"jawaban3", "#gambar#soal/opsi-c.png"}, {"jawaban4", "Empat"},
                        {"jawaban5", "Lima"}, {"jawabanbenar", "b"}}));

    // Adding after that editing: every input back and empty, no picture button.
    screen.addSoal->Click();
    EXPECT_TRUE(manage.addbtn->activeSelf());
    EXPECT_FALSE(manage.updatebtn->activeSelf());
    // Back to the first letter; the edited question had "b", value 1.
    EXPECT_EQ(manage.dropjawaban->value, 0);
    EXPECT_EQ(manage.tsoal->text, "");
    for (int letter = 0; letter < 5; ++letter) {
        EXPECT_TRUE(optionInput(letter).gameObject().activeSelf()) << letter;
        EXPECT_EQ(optionInput(letter).text, "") << letter;
        for (TypeButon type : {TypeButon::ADDEDIT, TypeButon::DELETE, TypeButon::LIHAT})
            EXPECT_FALSE(optionButton(letter, type).gameObject().activeSelf()) << letter << " " << int(type);
    }
    // Five different letters, p to t, so that two options swapped in the request would be noticed.
    for (int i = 0; i < 5; ++i) optionInput(i).text = std::string(1, char('p' + i));
    manage.tsoal->text = "Soal baru";
    // Value 3 must arrive as "d".
    manage.dropjawaban->SetValue(3);
    manage.addbtn->GetComponent<ui::Button>()->Click();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(postsTo("createsoalquis.php").back().form,
              (FakeForm{{"id_user", "11"}, {"id_quis", "9"}, {"soal", "Soal baru"}, {"jawaban1", "p"}, {"jawaban2", "q"},
                        {"jawaban3", "r"}, {"jawaban4", "s"}, {"jawaban5", "t"}, {"jawabanbenar", "d"}}));
}

TEST_F(QuizAuthoring, DeletingTheQuizReturnsToTheModuleWhichOffersANewQuiz) {
    ASSERT_TRUE(openScreen());
    // As long as the module has a quiz, the button that adds one stays hidden.
    EXPECT_FALSE(kelas.btnAddQuis->activeSelf());
    screen.hapusQuis->Click();
    EXPECT_EQ(asked(), Texts("Hapus Quis Ini?", "Yakin ingin menghapus quis ini dari modul?,semua soal quis akan di reset!"));
    // Lets an early deletion reach the server, if there were one, before the check that none was
    // sent.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(postsTo("deletequis.php").empty());
    notes().Confirm();
    ASSERT_TRUE(client.waitIdle());
    // at(0) throws instead of reading past the end if no deletion arrived.
    EXPECT_EQ(postsTo("deletequis.php").at(0).form, (FakeForm{{"id_quis", "9"}, {"id_user", "11"}}));
    EXPECT_EQ(shown(), Texts("Sukses Hapus Quis", "Quis telah dihapus dari modul ini"));
    EXPECT_FALSE(manage.ManageQuisPAnel->activeSelf());
    EXPECT_TRUE(kelas.panelManageModul->activeSelf());
    // The fake's deletion clears moduleHasQuiz_, so this change can only come from asking for the
    // module again.
    EXPECT_TRUE(kelas.btnAddQuis->activeSelf()) << "the module was reloaded and has no quiz now";
    EXPECT_FALSE(kelas.btnmanageQuis->activeSelf());
    EXPECT_FALSE(client.loading());
}

TEST_F(QuizAuthoring, EachRemovalAsksFirstAndSendsOnlyOnConfirm) {
    // One question with a picture of its own and another on option b, so that all three removals
    // have something to act on.
    Soal pictured = textSoal("71", "Soal bergambar");
    pictured.link_gambar = "soal/71.png";
    pictured.jawaban2 = "#gambar#soal/71-b.png";
    setQuestions({pictured});
    ASSERT_TRUE(openScreen());
    // The option's delete button belongs to the question form, which also has to know its
    // question: the third case sends id 71 together with the letter.
    ASSERT_TRUE(editQuestion(0));
    struct Case {
        const char* endpoint;
        std::function<void()> ask;
        Texts texts;
        FakeForm form;
    };
    // The first two removals are started from the card, the third from the form. Each entry holds
    // the dialog it must raise and the whole form it must send.
    const Case cases[] = {
        {"deletesoalquis.php", [&] { ids(cardButton(card(0), 1)).Onclick(); },
         {"Hapus Soal Quis Ini?", "Yakin ingin menghapus soal quis ini ?"}, {{"id", "71"}, {"id_user", "11"}}},
        {"deletegambarquis.php", [&] { ids(cardButton(card(0), 3)).Onclick(); },
         {"Hapus Gambar Soal Quis Ini?", "Yakin ingin menghapus gambar soal quis ini ?"},
         {{"id", "71"}, {"id_user", "11"}}},
        {"deleteimageoptionquis.php",
         [&] { optionButton(1, TypeButon::DELETE).gameObject().GetComponent<ui::Button>()->Click(); },
         {"Hapus Gambar Opsi Quis b?", "Yakin ingin menghapus gambar opsi quis b?"},
         {{"id", "71"}, {"opsi", "b"}, {"id_user", "11"}}},
    };
    for (const Case& c : cases) {
        // Asking must do no more than open the dialog; the endpoint's record stays empty until
        // Confirm.
        c.ask();
        EXPECT_EQ(asked(), c.texts) << c.endpoint;
        ASSERT_TRUE(client.waitIdle());
        EXPECT_TRUE(postsTo(c.endpoint).empty()) << c.endpoint << ": nothing before the confirmation";
        notes().Confirm();
        ASSERT_TRUE(client.waitIdle());
        // Checked with ASSERT, because the next line reads element 0.
        ASSERT_EQ(postsTo(c.endpoint).size(), 1u) << c.endpoint;
        EXPECT_EQ(postsTo(c.endpoint)[0].form, c.form) << c.endpoint;
        // A removal may close the form, and the next case needs it open. Card 0 is still there,
        // since the fake's question list does not shrink on a deletion.
        if (!manage.addeditsoalquisPanel->activeSelf()) {
            ASSERT_TRUE(editQuestion(0));
        }
    }
}

// Every write, with what success and each kind of failure tell the lecturer.
struct WriteCase {
    const char* endpoint;
    // Starts the write directly, past its confirmation dialog, which has a test of its own.
    std::function<void(QuizAuthoringSchool&, scenes::ManageQuisPanel&)> act;
    std::pair<const char*, const char*> success;
    std::pair<const char*, const char*> failure;  // a transport failure; empty: only logged
    // Shown together with the server's own message, whether the refusal came with status 200 or
    // 403.
    const char* refusedTitle;
    bool reopensForm = false;  // success opens the question form again
};

// A refused save keeps what the lecturer typed; a stored one closes its window, so pressing the
// button again cannot store the same question twice.
TEST_F(QuizAuthoring, ASavedFormClosesAndARefusedOneKeepsWhatWasTyped) {
    setQuestions({textSoal("81", "Soal")});
    ASSERT_TRUE(openScreen());
    // Each save with the step that opens its window, the panel that must close or stay, and one
    // input in it to watch.
    struct Case {
        const char* endpoint;
        std::function<void()> open, save;
        GameObject* panel;
        ui::InputField* typed;
    } cases[] = {
        {"createsoalquis.php", [&] { manage.ShowAddSoalQuis(); }, [&] { manage.DoTambahSoalQuis(); },
         manage.addeditsoalquisPanel, manage.tsoal},
        {"updatesoalquis.php", [&] { editQuestion(0); }, [&] { manage.DoUpdateSoalQuis(); },
         manage.addeditsoalquisPanel, manage.tsoal},
        {"updatequis.php", [&] { manage.ShowEditQuisPanel(); }, [&] { manage.DoUpdateQuis(); },
         manage.editQuisPanel, manage.tdurasiquis},
    };
    for (const Case& c : cases) {
        // Refused first, then stored, so the second save is made on a screen that has already seen
        // a refusal.
        for (bool stored : {false, true}) {
            const std::string what = std::string(c.endpoint) + (stored ? " stored" : " refused");
            answer(c.endpoint, stored ? FakeReply{200, R"({"result":"success","message":"ok"})"}
                                      : FakeReply{403, R"({"result":"failed","message":"Bukan kuis anda"})"});
            c.open();
            ASSERT_TRUE(c.panel->activeSelf()) << what;
            // Set after opening, because opening fills or clears the inputs. "45" is also a valid
            // duration, above the minimum of 1.
            c.typed->text = "45";
            c.save();
            ASSERT_TRUE(client.waitIdle());
            EXPECT_EQ(c.panel->activeSelf(), !stored) << what;
            // After a stored save the window is closed and its text no longer matters, so just the
            // refused round checks it.
            if (!stored) {
                EXPECT_EQ(c.typed->text, "45") << what;
            }
        }
    }
}

TEST_F(QuizAuthoring, EachWriteTellsItsOutcomeAndReloadsOnlyOnSuccess) {
    // Has a picture on the question and on option e, so each removal in the table has a target.
    Soal pictured = textSoal("81", "Soal");
    pictured.link_gambar = "soal/81.png";
    pictured.jawaban5 = "#gambar#soal/81-e.png";
    setQuestions({pictured});
    ASSERT_TRUE(openScreen());
    // Wraps a member function without arguments in the signature of WriteCase::act, so that most
    // rows can simply name their operation.
    auto direct = [](void (ManageQuisManager::*op)()) {
        return [op](QuizAuthoringSchool&, scenes::ManageQuisPanel& s) { (s.manage->*op)(); };
    };
    const WriteCase cases[] = {
        {"updatequis.php", direct(&ManageQuisManager::DoUpdateQuis), {"Sukses Update Quis", "Quis telah diupdate"},
         {"Error Update Quis", "Quis gagal diupdate!"}, "Error Update Quis"},
        {"createsoalquis.php", direct(&ManageQuisManager::DoTambahSoalQuis),
         {"Sukses Tambah Soal Quis", "Soal Quis telah ditambahkan"}, {"Error Tambah Soal Quis", "Soal Quis gagal ditambah!"},
         "Error Tambah Soal Quis"},
        {"updatesoalquis.php", direct(&ManageQuisManager::DoUpdateSoalQuis),
         {"Sukses Update Soal Quis", "Soal Quis telah diupdate"}, {"Error Update Soal Quis", "Soal Quis gagal diupdate!"},
         "Error Update Soal Quis"},
        {"deletesoalquis.php", direct(&ManageQuisManager::DoRemoveSoalQuis), {"Sukses Hapus Soal Quis", "Soal telah dihapus"},
         {}, "Gagal Hapus Soal Quis"},
        {"deletegambarquis.php", direct(&ManageQuisManager::DoRemoveGambarSoalQuis),
         {"Sukses Hapus Gambar Soal Quis", "Gambar Quis telah dihapus"}, {}, "Gagal Hapus Gambar Soal Quis"},
        {"deleteimageoptionquis.php",
         [](QuizAuthoringSchool&, scenes::ManageQuisPanel& s) {
             // Index 4 * 3 + 1 = 13 is the delete button of option e, whose letter appears in the
             // titles and messages below.
             s.form->buttonOpsiImageQuizManageHelpers.at(4 * 3 + 1)->DoRemoveGambarSoalQuis();
         },
         {"Sukses Hapus Gambar Opsi Quis e", "Gambar Opsi Quis e telah dihapus"}, {}, "Gagal Hapus Gambar Opsi Quis e",
         true},
    };
    // Unscoped, so a failure message can print the outcome as its number, 0 for Success to 3 for
    // Refusal403.
    enum Outcome { Success, TransportFailure, Refusal200, Refusal403 };
    for (const WriteCase& c : cases) {
        // Success comes first, so the failures run on a screen that has just been reloaded and
        // must not show the earlier success again.
        for (Outcome outcome : {Success, TransportFailure, Refusal200, Refusal403}) {
            const std::string what = std::string(c.endpoint) + " outcome " + std::to_string(outcome);
            switch (outcome) {
            case Success: answer(c.endpoint, {200, R"({"result":"success","message":"ok"})"}); break;
            // A server error with an empty body: there is no message to pass on, so the client has
            // to use its own text.
            case TransportFailure: answer(c.endpoint, {500, ""}); break;
            // The request itself went through and only the body says no; judging by the status
            // would report it as done.
            case Refusal200: answer(c.endpoint, {200, R"({"result":"failed","message":"Bukan kuis anda"})"}); break;
            // The same body under an error status: the reason must still be read and shown, not
            // replaced by the text for a transport failure.
            case Refusal403: answer(c.endpoint, {403, R"({"result":"failed","message":"Bukan kuis anda"})"}); break;
            }
            // Opening the form makes question 81 the current one for the writes. It is hidden
            // again so that an open form after the write can only be the work of the write.
            ASSERT_TRUE(editQuestion(0)) << what;
            manage.addeditsoalquisPanel->SetActive(false);
            // The popup is closed and its texts are emptied, so that a message left over from the
            // previous outcome cannot satisfy the checks.
            notes().panel->SetActive(false);
            notes().ttitlePopup->text = notes().tmessagePoup->text = "";
            // Taken after the form was opened and just before the write, so later loads belong to
            // this write.
            const int loadsBefore = loads();
            c.act(*this, screen);
            // The loading sign must be up as soon as the write starts and gone once it is
            // answered, after failures as well.
            EXPECT_TRUE(client.loading()) << what;
            ASSERT_TRUE(client.waitIdle());
            EXPECT_FALSE(client.loading()) << what;
            // Compares for growth rather than for an exact count: one or more reloads after
            // success, none after a failure or refusal.
            EXPECT_EQ(loads() > loadsBefore, outcome == Success) << what << ": reloads only after success";
            switch (outcome) {
            case Success:
                EXPECT_EQ(shown(), Texts(c.success.first, c.success.second)) << what;
                // After removing an option's picture the question form comes back; after the other
                // writes it stays closed.
                EXPECT_EQ(manage.addeditsoalquisPanel->activeSelf(), c.reopensForm) << what;
                break;
            case TransportFailure:
                // A row written with {} has null pointers here, which marks a write whose
                // transport failure raises no popup.
                if (c.failure.first) {
                    EXPECT_EQ(shown(), Texts(c.failure.first, c.failure.second)) << what;
                } else {
                    EXPECT_FALSE(notes().panel->activeSelf()) << what << ": only logged";
                }
                break;
            // Both refusals end here: the title is the row's own and the text is the server's
            // reason.
            default: EXPECT_EQ(shown(), Texts(c.refusedTitle, "Bukan kuis anda")) << what << ": never shown as done";
            }
        }
    }
}

}  // namespace
}  // namespace kampus::test
