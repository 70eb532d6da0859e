/*
 * Maps an option number to the toggle field of that letter, and finds the question's picture area
 * and an option's picture view from the parts the card holds.
 */
#include "quiz/SoalOptionHelper.h"

namespace kampus {

// Returns a reference to the field itself, so a caller can also assign it; option must lie in
// 0..4, where 2 gives opsiGambarC.
ui::Toggle*& SoalOptionHelper::gambar(int option) {
    ui::Toggle** all[] = {&opsiGambarA, &opsiGambarB, &opsiGambarC, &opsiGambarD, &opsiGambarE};
    return *all[option];
}

ui::Toggle*& SoalOptionHelper::textVariant(int option) {
    ui::Toggle** all[] = {&opsiTextA, &opsiTextB, &opsiTextC, &opsiTextD, &opsiTextE};
    return *all[option];
}

ui::Toggle*& SoalOptionHelper::selected(int option) {
    ui::Toggle** all[] = {&opsiSelectedA, &opsiSelectedB, &opsiSelectedC, &opsiSelectedD, &opsiSelectedE};
    return *all[option];
}

GameObject* SoalOptionHelper::soalPictureArea() const {
    return soalPicture ? soalPicture->gameObject().parent() : nullptr;
}

// Goes through the picture variant's toggle, whichever variant is selected; null when that toggle
// is not set.
quiz::QuisOptionImageManager* SoalOptionHelper::optionPicture(int option) {
    ui::Toggle* toggle = gambar(option);
    return toggle ? toggle->gameObject().GetComponentInChildren<quiz::QuisOptionImageManager>(true) : nullptr;
}

}  // namespace kampus
