// The parts of one question card that the quiz screens fill: the five options a to e, each in a
// text variant (the toggle's label is the option) and a picture variant (its row holds the option's
// picture), the variant in use per letter, the question text, its picture and the background.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/QuisImageManager.h"
#include "quiz/QuisOptionImageManager.h"

namespace kampus {

class SoalOptionHelper : public Component {
public:
    ui::Toggle* opsiGambarA = nullptr;
    ui::Toggle* opsiGambarB = nullptr;
    ui::Toggle* opsiGambarC = nullptr;
    ui::Toggle* opsiGambarD = nullptr;
    ui::Toggle* opsiGambarE = nullptr;
    ui::Toggle* opsiTextA = nullptr;
    ui::Toggle* opsiTextB = nullptr;
    ui::Toggle* opsiTextC = nullptr;
    ui::Toggle* opsiTextD = nullptr;
    ui::Toggle* opsiTextE = nullptr;
    ui::Toggle* opsiSelectedA = nullptr;
    ui::Toggle* opsiSelectedB = nullptr;
    ui::Toggle* opsiSelectedC = nullptr;
    ui::Toggle* opsiSelectedD = nullptr;
    ui::Toggle* opsiSelectedE = nullptr;

    // The rest of the card, as its template made it.
    ui::Text* soal = nullptr;
    ui::ToggleGroup* group = nullptr;
    quiz::QuisImageManager* soalPicture = nullptr;  // inside the question's picture area
    ui::Image* background = nullptr;

    // Option 0..4 (a..e) of each variant.
    ui::Toggle*& gambar(int option);
    ui::Toggle*& textVariant(int option);
    ui::Toggle*& selected(int option);
    // The area that holds the question's picture, hidden for a question without one.
    GameObject* soalPictureArea() const;
    // The picture view in the row of option `option`'s picture variant.
    quiz::QuisOptionImageManager* optionPicture(int option);
};

}  // namespace kampus
