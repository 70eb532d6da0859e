// The class screen's windows in a real window at the sizes people use, each filled as a student or
// lecturer sees it: the window alone on the screen, everything of it inside the window and inside
// its card, and every button taking the press where it is drawn. With KAMPUS_SCREENSHOT_DIR set,
// each window at 1280x720 is written there as kelas-STATE.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "lms/CardIDHelper.h"
#include "lms/CopyMapelManager.h"
#include "platform/render/PixelImage.h"
#include "quiz/ImageDisplayer.h"
#include "quiz/ManageQuisManager.h"
#include "quiz/QuisManager.h"
#include "quiz/ReviewQuisManager.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/Window.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/KelasScreenPrefab.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

using render::ScreenBox;

// Calls the template once for each card with the list's root, and switches on the object it
// returns. The cards keep the text the template gave them, which is enough for checking the
// layout; a count of 0 adds none.
void addCards(const CardTemplate& make, GameObject& root, int count) {
    for (int i = 0; i < count; ++i) make(root).SetActive(true);
}

// One row of the table in states(). The three name fields are compared with game object names
// exactly as written, so renaming an object in the prefab means renaming it here too. An entry in
// covered or absent applies to every drawn widget with that name in the window.
struct KelasState {
    const char* name;
    // Runs once for a state, on a freshly built scene and before a render window is open; both
    // sizes are then drawn from what it left.
    std::function<void(KelasManager&)> reach;
    std::string window;  // the panel shown
    std::set<std::string> covered = {};  // buttons hidden under a panel of the window: not pressable
    std::set<std::string> absent = {};   // widgets of the window that must not be drawn
};

// Each row gives the question's id, its text and five options in the order a to e, then two empty
// strings. The vector is built anew on each call, so authoredQuiz can change its copy without
// touching the other states.
std::vector<protocol::SoalJawabanQuis> quizQuestions() {
    return {
        {"1", "Perangkat yang mengolah instruksi program di dalam komputer disebut apa?", "Monitor",
         "Prosesor (CPU)", "Papan ketik", "Pencetak", "Pengeras suara", "", ""},
        {"2", "Berapakah hasil dari 12 x 12?", "124", "144", "132", "154", "112", "", ""},
        {"3", "Bahasa yang dipakai untuk menyusun halaman web adalah", "HTML", "SQL", "CSV", "PDF", "PNG", "", ""},
        {"4", "Satu bita terdiri atas berapa bit?", "2", "4", "8", "16", "32", "", ""},
    };
}

// This and manageOf expect their component on the same game object as the KelasManager, not on a
// child of it.
QuisManager& quisOf(KelasManager& k) { return *k.gameObject().GetComponent<QuisManager>(); }
ManageQuisManager& manageOf(KelasManager& k) { return *k.gameObject().GetComponent<ManageQuisManager>(); }

// The authoring screen's quiz: its second question's option c is a picture.
protocol::DetailQuisResponse authoredQuiz() {
    protocol::DetailQuisResponse quiz{"success", "", "70", "30", quizQuestions()};
    // Index 1 is the 12 x 12 question, and jawaban3 is its option c, which was "132". The value
    // becomes the #gambar# prefix followed by the picture's path; the viewer state passes the same
    // path without the prefix.
    quiz.questions[1].jawaban3 = "#gambar#soal/144.png";
    // This picture belongs to the question itself, not to one of its options. It is what switches
    // on the picture button of the third card in the quiz-authoring state.
    quiz.questions[2].link_gambar = "soal/html.png";
    return quiz;
}

// The table is built on the first call and shared afterwards. The functions capture nothing and
// get their KelasManager as an argument, so they hold no pointer into a scene that has since been
// replaced.
const std::vector<KelasState>& states() {
    static const std::vector<KelasState> all = {
        {"join",
         [](KelasManager& k) {
             k.dropdownkelas->options = {"Kelas Demo Informatika", "Kelas B"};
             k.joinPanel->SetActive(true);
         },
         "JoinPanel"},
        {"restricted",
         [](KelasManager& k) {
             // Both panels are on, yet the expected window is still JoinPanel, so the restricted
             // panel has to lie inside it. JoinButton is listed as covered: it may be drawn, but a
             // press at its middle must land on something else.
             k.joinPanel->SetActive(true);
             k.restrictedpanel->SetActive(true);
             k.btnCreateKelas->SetActive(false);
         },
         "JoinPanel",
         {"JoinButton"}},
        {"detail",
         [](KelasManager& k) {
             k.tjumlahmurid->text = "Total 24 Murid";
             addCards(k.cardmateri, *k.cardmateriroot, 6);
             k.manageKelasPanel->SetActive(true);
         },
         "ManageKelasPanel"},
        {"subjects",
         [](KelasManager& k) {
             addCards(k.cardListMateri, *k.rootlistmateri, 5);
             k.btnDownloadSertif->SetActive(true);
             k.listmateriPanel->SetActive(true);
         },
         "ListMateriPanel"},
        {"modules",
         [](KelasManager& k) {
             addCards(k.cardListModul, *k.rootListmodul, 6);
             k.cardDownloadsertif->SetActive(true);
             k.listmodulPanel->SetActive(true);
         },
         "ListModulPanel"},
        {"module-detail",
         [](KelasManager& k) {
             // Starts at 1, so the first button keeps the state the prefab gave it; with four
             // children, numbers 1, 2 and 3 are switched on.
             for (std::size_t i = 1; i < k.buttonpanelmodul->childCount(); ++i) k.buttonpanelmodul->child(i).SetActive(true);
             k.tdeskripsiModul->text = "Bacaan tiga halaman: komputer, program dan data.";
             k.detailmodulpanel->SetActive(true);
         },
         "DetailModulPanel"},
        {"quiz",
         [](KelasManager& k) {
             // The string "b#z#a#" has three entries, each closed by #, for four questions, so the
             // screen opens on a partly filled attempt. The quiz-send-again state passes an empty
             // string instead.
             protocol::ListSoalQuisResponse attempt{"success", "", "2026-12-24 08:00:00", "2026-12-24 08:04:57", 30, 42,
                                                    "b#z#a#", quizQuestions()};
             quisOf(k).StartAttempt(attempt, "Pengantar Komputer");
         },
         "QuisPanel"},
        {"quiz-send-again",
         [](KelasManager& k) {
             quisOf(k).StartAttempt({"success", "", "2026-12-24 08:00:00", "2026-12-24 08:29:00", 30, 7, "", quizQuestions()},
                                    "Pengantar Komputer");
             // As a failed submission leaves it.
             quisOf(k).StopAllRoutines();
             // Set after StopAllRoutines, so that no running routine of the QuisManager changes
             // these widgets again while the frames are drawn.
             quisOf(k).btnselesai->SetActive(false);
             quisOf(k).tdurasiquis->gameObject().SetActive(false);
             quisOf(k).btnkirimulang->SetActive(true);
         },
         "QuisPanel"},
        {"quiz-review",
         [](KelasManager& k) {
             // The response must be filled before ReviewQuis, which is handed only the number 0
             // and no questions or answers.
             k.lastReviewQuisRespons.questions = quizQuestions();
             // The answers and the marks run in question order: b, b, c, c against y, y, n, y. The
             // third answer, c, is "CSV" where "HTML" is right, hence the n; the other three pick
             // "Prosesor (CPU)", "144" and "8".
             k.lastReviewQuisRespons.info_attempt = {{"1", 50, false, "2026-12-24 08:20:00", "b#b#c#c#", "yyny", 42}};
             quisOf(k).ReviewQuis(0);
         },
         "QuisPanel"},
        {"quiz-result",
         [](KelasManager& k) {
             QuisManager& q = quisOf(k);
             q.skor->text = "Skor Kamu: 75";
             q.minimumskor->text = "Minimum Skor: 70";
             q.messagetext->text = "<color=green>Selamat,kamu lulus quis ini,sekarang kamu bisa review hasil quis atau "
                                   "mencoba modul lain";
             q.donepanel->SetActive(true);
         },
         "QuisDonePanel"},
        {"quiz-attempts",
         [](KelasManager& k) {
             // Gives three attempts with 40, 60 and 80, dated the 20th, 21st and 22nd; only the
             // last, where i is 2, has the flag set.
             for (int i = 0; i < 3; ++i)
                 k.lastReviewQuisRespons.info_attempt.push_back({"1", 40 + 20 * i, i == 2, "2026-12-2" + std::to_string(i) + " 09:15:00", "", "", 1});
             k.ShowReviewQuisList();
         },
         "ReviewQuisPanel"},
        {"pdf", [](KelasManager& k) { k.gameObject().FindChild("PdfViewerPanel")->SetActive(true); }, "PdfViewerPanel"},
        // The lecturer's authoring windows.
        {"subject",
         [](KelasManager& k) {
             k.tnamamateri->text = "Basis Data Lanjut untuk Sistem Informasi";
             k.tminimumModulinmateri->text = "Minimum 3 Modul";
             addCards(k.cardmodul, *k.cardmodulroot, 6);
             k.panelManageMateri->SetActive(true);
         },
         "ManageMateriPanel"},
        {"subject-form", [](KelasManager& k) { k.ShowAddMateri(); }, "AddEditMateriPanel"},
        {"copy",
         [](KelasManager& k) {
             CopyMapelManager& copy = *k.gameObject().GetComponent<CopyMapelManager>();
             copy.dropdownkelas->options = {"TI A", "TI B"};
             copy.panel->SetActive(true);
         },
         "CopyMapelPanel"},
        {"module",
         [](KelasManager& k) {
             k.tnamamodul->text = "Normalisasi";
             k.tdeskripsimodul->text = "Bentuk normal pertama sampai ketiga, dengan contoh tabel mahasiswa.";
             k.btnmanageQuis->SetActive(false);  // in the place of the create button, which shows here
             k.panelManageModul->SetActive(true);
         },
         "ManageModulPanel"},
        {"module-quiz",
         [](KelasManager& k) {
             // The counterpart of the state above: here the create button is off and the manage
             // button shows. The two share one place, so with both on, one would take the other's
             // press and the check would fail.
             k.btnAddQuis->SetActive(false);
             k.panelManageModul->SetActive(true);
         },
         "ManageModulPanel"},
        {"module-form", [](KelasManager& k) { k.ShowEditModul(); }, "AddEditModulPanel"},
        {"video-link", [](KelasManager& k) { k.ShowEditLinkYTPanel(); }, "LinkYoutubePanel"},
        // The lecturer's quiz authoring.
        {"quiz-authoring",
         [](KelasManager& k) {
             ManageQuisManager& m = manageOf(k);
             m.currentdetailQuisResponse = authoredQuiz();
             // Written by hand to match the four questions of quizQuestions; change both together.
             m.tjumlahquis->text = "4 Soal Quis";
             // One card per question, filled before it is switched on. Child 0 holds the question
             // text, and the fourth child of child 1 shows only when the question has a picture of
             // its own.
             for (const auto& q : m.currentdetailQuisResponse.questions) {
                 GameObject& card = m.cardsoalquisprefab(*m.cardsoalquisroot);
                 card.child(0).GetComponent<ui::Text>()->text = q.soal;
                 card.child(1).child(3).SetActive(!q.link_gambar.empty());
                 card.SetActive(true);
             }
             m.ManageQuisPAnel->SetActive(true);
         },
         "ManageQuisPanel"},
        {"quiz-settings",
         [](KelasManager& k) {
             manageOf(k).currentdetailQuisResponse = authoredQuiz();
             manageOf(k).ShowEditQuisPanel();
         },
         "EditQuisPanel"},
        {"quiz-question-form",
         [](KelasManager& k) {
             manageOf(k).currentdetailQuisResponse = authoredQuiz();
             // The 2 and the 1 agree with the id "2" and the index 1 of the question whose option
             // c is a picture. The response has to be in place first, since the call passes only
             // these numbers.
             manageOf(k).ShowEditSoalQuis(2, 1);
         },
         "AddEditSoalQuisPanel",
         {},
         // Option c is a picture: its buttons stand where its input would be, and the question has no
         // picture buttons for the letters that are text.
         {"Jawabanc", "AddButton", "HapusGambarButtona", "LihatGambarButtona"}},
        // The viewer over the form it was opened from: the form's fields (a multi-line question text
        // among them) must not show through it.
        {"quiz-option-picture-viewer",
         [](KelasManager& k) {
             manageOf(k).currentdetailQuisResponse = authoredQuiz();
             manageOf(k).ShowEditSoalQuis(2, 1);
             // Opened last, on top of the form. As the expected window is ImageDisplayer alone,
             // any widget of AddEditSoalQuisPanel that is still drawn fails the state.
             quiz::ImageDisplayer::instace->ShowImage("soal/144.png", "Gambar Pada Opsi c");
         },
         "ImageDisplayer"},
        {"quiz-preview",
         [](KelasManager& k) {
             ReviewQuisManager& preview = *k.gameObject().GetComponent<ReviewQuisManager>();
             // Set before StartReview, which takes no arguments. These are the plain questions,
             // without the pictures authoredQuiz adds.
             preview.detailQuisResponse = {"success", "", "70", "30", quizQuestions()};
             preview.StartReview();
         },
         "PreviewQuisPanel"},
        {"members",
         [](KelasManager& k) {
             k.tManagejumlahmurid->text = "Total 25 Murid";
             addCards(k.cardmurid, *k.cardmuridoot, 8);
             k.gameObject().FindChild("ManageMuridPanel")->SetActive(true);
         },
         "ManageMuridPanel"},
    };
    return all;
}

// The fixture builds no engine itself: the test makes one for each state, and open needs it to
// exist already.
class KelasPanels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the screenshot tests run under xvfb-run";
    }
    void TearDown() override { window.reset(); }
    // Replaces the window with one of the given size, drawing the scene as it stands. The old one
    // is closed first, so the engine never has two.
    void open(int w, int h) {
        window.reset();
        WindowOptions options;
        options.width = w;
        options.height = h;
        window = render::Window::open(*engine, options);
        ASSERT_TRUE(window);
        // The size asked for may take effect late, so frames run until the window reports it, at
        // most 300 of them, or five seconds of scene time.
        for (int i = 0; i < 300 && (window->width() != w || window->height() != h); ++i) window->frame(1.0 / 60);
        // A few more frames at the final size, so that the boxes checked afterwards come from a
        // layout made for it.
        for (int i = 0; i < 3; ++i) window->frame(1.0 / 60);
        // The wait above can also end by running out of frames; this tells that case from a real
        // match.
        ASSERT_EQ(window->width(), w);
        ASSERT_EQ(window->height(), h);
    }
    // The class window a widget belongs to: the child of the class screen's canvas holding it.
    const GameObject* windowOf(const Component& widget) const {
        // Climbs until the parent is the class screen's object or there is no parent left. A label
        // deep inside JoinPanel ends at JoinPanel; a widget outside the class screen, or on its
        // own object, ends at a root and gives null.
        const GameObject* o = &widget.gameObject();
        while (o->parent() && o->parent() != &kelas->gameObject()) o = o->parent();
        return o->parent() ? o : nullptr;
    }
    // Goes through the drawn widgets once. The checks are EXPECTs, so one run reports all the
    // widgets that break a rule, each with the state's name.
    void expectWholeAndReachable(const KelasState& state) {
        const float w = float(window->width()), h = float(window->height());
        const ScreenBox* card = nullptr;
        for (const auto& d : window->ui().drawn()) {
            const GameObject* win = windowOf(*d.widget);
            if (!win) continue;  // feedback and the world's interface
            EXPECT_EQ(win->name, state.window) << state.name << ": " << win->name << " shows as well";
            const ScreenBox& b = d.box;
            // Half a pixel of rounding is allowed: at a width of 1280 a right edge at 1280.4
            // passes and one at 1280.6 fails.
            EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= w + 0.5f && b.y + b.h <= h + 0.5f)
                << state.name << ": " << d.widget->gameObject().name << " leaves the " << w << "x" << h << " window";
            if (!card) {
                // The first drawn widget of the class screen counts as the card, which relies on a
                // window's background being drawn before its contents. The pointer refers to an
                // entry of the drawn list, so no frame may run inside this loop.
                card = &b;
            } else {
                EXPECT_TRUE(b.x >= card->x - 0.5f && b.y >= card->y - 0.5f && b.x + b.w <= card->x + card->w + 0.5f &&
                            b.y + b.h <= card->y + card->h + 0.5f)
                    << state.name << ": " << d.widget->gameObject().name << " sticks out of " << win->name;
            }
            EXPECT_FALSE(state.absent.count(d.widget->gameObject().name))
                << state.name << ": " << d.widget->gameObject().name << " is drawn";
            if (!dynamic_cast<const ui::Button*>(d.widget)) continue;
            // Asks which widget a press at the middle would reach: a box at 100, 40 of 80 by 20 is
            // tried at 140, 50. Anything lying over the button there makes the answer a different
            // widget.
            const bool pressable = window->ui().widgetAt(b.x + b.w / 2, b.y + b.h / 2) == d.widget;
            // Works both ways: an unlisted button must take its press, and a covered one must not,
            // so a panel that stops covering its button fails as well.
            EXPECT_EQ(pressable, !state.covered.count(d.widget->gameObject().name))
                << state.name << ": " << d.widget->gameObject().name << (pressable ? " can" : " cannot")
                << " be pressed where it is drawn";
        }
        // Without this, a state that draws nothing would pass, as the loop would have checked
        // nothing.
        EXPECT_NE(card, nullptr) << state.name << ": nothing of the class screen is drawn";
    }

    // Declared first and so destroyed last, after the engine whose configuration was made from it.
    test::TempDir dir;
    std::unique_ptr<Engine> engine;
    // Not owned: it points into the current engine's scene and is set again each time a state
    // builds a new one.
    KelasManager* kelas = nullptr;
    std::unique_ptr<render::Window> window;  // goes before the engine it draws
};

// Every state is drawn at both sizes within this single test, so the messages carry the state's
// name to tell them apart.
TEST_F(KelasPanels, EachWindowAloneAndWhollyInsideAtEveryCommonSize) {
    const Resolution sizes[] = {{1280, 720}, {1920, 1080}};
    for (const KelasState& state : states()) {
        // Each state from a fresh scene.
        window.reset();
        engine = std::make_unique<Engine>(test::testConfig(dir));
        // Comes after the assignment, because the new engine is constructed while the former one
        // still exists; by now only the new one is left to be current.
        engine->MakeCurrent();
        engine->CreateObject("GameManager").AddComponent<GameManager>();
        scenes::FeedbackPrefabs(*engine);
        kelas = scenes::KelasScreenPrefab(*engine).kelas;
        // A frame of zero length before reach, so that what the components do in their first frame
        // cannot overwrite the state set up next.
        engine->Frame(0);
        state.reach(*kelas);
        for (const Resolution& size : sizes) {
            open(size.width, size.height);
            expectWholeAndReachable(state);
            const char* shots = std::getenv("KAMPUS_SCREENSHOT_DIR");
            // One picture per state is enough, so the larger size is checked but not saved. A
            // picture that cannot be written fails the test.
            if (shots && size.width == 1280) {
                EXPECT_TRUE(render::writePng(std::string(shots) + "/kelas-" + state.name + ".png", window->captureFrame()));
            }
        }
    }
}

}  // namespace
}  // namespace kampus
