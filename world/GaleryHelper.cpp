/*
 * Keeps an index into the picture list and redraws label and picture through show after each
 * change. Open and Close only toggle the window and the player's control, so the page last viewed
 * is still there on reopening.
 */
#include "world/GaleryHelper.h"

#include "core/GameManager.h"

namespace kampus {

void GaleryHelper::Start() {
    index = 0;
    show();
}

void GaleryHelper::show() {
    const auto count = std::int32_t(foto.size());
    if (text_index) text_index->text = "Galery " + std::to_string(index + 1) + "/" + std::to_string(count);
    if (imgLocation && index >= 0 && index < count) imgLocation->texture = foto[std::size_t(index)];
}

void GaleryHelper::Open() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    if (window) window->SetActive(true);
}

void GaleryHelper::Close() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
    if (window) window->SetActive(false);
}

void GaleryHelper::Next() {
    if (foto.empty()) return;
    // With 3 pictures, index 2 goes to 0; the label adds 1, so it reads "Galery 1/3".
    index = index + 1 >= std::int32_t(foto.size()) ? 0 : index + 1;
    show();
}

void GaleryHelper::Previous() {
    if (foto.empty()) return;
    index = index - 1 < 0 ? std::int32_t(foto.size()) - 1 : index - 1;
    show();
}

}  // namespace kampus
