// The quiz screen of the class screen: the quiz window (title, countdown, the scrolling question
// cards, "Selesai", "Kirim Ulang" after a failed submission, "Kembali" in a review), the result
// window, and the question card template.
#pragma once

#include "lms/KelasManager.h"
#include "platform/ui/Button.h"
#include "quiz/QuisManager.h"

namespace kampus::scenes {

struct QuisPanel {
    QuisManager* quis = nullptr;
    ui::Button* selesai = nullptr;
    ui::Button* kirimUlang = nullptr;
    ui::Button* kembali = nullptr;
    ui::Button* closeResult = nullptr;
    ui::Button* reviewResult = nullptr;  // the attempt list, reloaded
};

// Adds the QuisManager to the class screen's object and builds its windows under it; build it after
// the class windows so that it draws over them.
QuisPanel QuisPanelPrefab(GameObject& root, KelasManager& kelas);

// A question card, laid out top to bottom by its vertical layout: [0] background picture (hidden),
// [1] question text, [2] the question's picture area holding its picture view, [3] the options: per
// letter a to e its label, its text variant and its picture variant (both hidden; the picture
// variant's row holds the option's picture view). Its SoalOptionHelper names every part.
GameObject& QuisCard(GameObject& parent);

}  // namespace kampus::scenes
