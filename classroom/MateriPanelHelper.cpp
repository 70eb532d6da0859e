/*
 * Opens and closes the page panel and decides, at the moment of opening, whether the page buttons
 * are shown.
 */
#include "classroom/MateriPanelHelper.h"

#include "classroom/WhiteboardManager.h"
#include "player/PlayerStat.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"

namespace kampus {

void MateriPanelHelper::Update() {
    // The key is ignored while a text field has the focus, so typing a "p" does not open the
    // panel.
    if (engine().input().GetKeyDown(Key::P) && !engine().input().textFocus() && panel && !panel->activeSelf()) Open();
}

void MateriPanelHelper::Open() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    if (panel) panel->SetActive(true);
    // Checked just here; after an upload WhiteboardManager switches the buttons itself through
    // EnableButton and DisableButton.
    if (LocalPlayerIsLecturer(engine()) && whiteboardManager && whiteboardManager->hasValidDocument())
        EnableButton();
    else
        DisableButton();
}

void MateriPanelHelper::Close() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
    if (panel) panel->SetActive(false);
}

void MateriPanelHelper::EnableButton() {
    if (btnPrev) btnPrev->SetActive(true);
    if (btnNext) btnNext->SetActive(true);
}

void MateriPanelHelper::DisableButton() {
    if (btnPrev) btnPrev->SetActive(false);
    if (btnNext) btnNext->SetActive(false);
}

}  // namespace kampus
