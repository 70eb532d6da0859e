/*
 * Fills a frame's caption and tooltip once at start, and copies its picture and caption into the
 * panel on opening.
 */
#include "world/OgohFrameHelper.h"

#include "core/GameManager.h"

namespace kampus {

void OgohFrameHelper::Start() {
    if (textDetail) textDetail->text = Nama + "<br>" + Nim;
    if (clickable3D) clickable3D->InteractToolip = Nama;
}

void OgohFrameHelper::Open() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    // Read at opening, so the panel shows whatever texture the frame has then.
    if (imgPanelDisplay && Mrenderer) imgPanelDisplay->texture = Mrenderer->texture;
    if (txtTitle) txtTitle->text = Nama + "<br>" + Nim;
    if (PanelGalery) PanelGalery->SetActive(true);
}

void OgohFrameHelper::Close() {
    if (PanelGalery) PanelGalery->SetActive(false);
    // Returns the control that Open took away.
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
}

}  // namespace kampus
