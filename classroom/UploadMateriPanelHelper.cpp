/*
 * Opens the material panel for a lecturer and fills in the room's login texts from the stored
 * preferences.
 */
#include "classroom/UploadMateriPanelHelper.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "player/PlayerStat.h"

namespace kampus {

void UploadMateriPanelHelper::Update() {
    if (engine().input().GetKeyDown(Key::O) && !engine().input().textFocus() && panel && !panel->activeSelf()) Open();
}

void UploadMateriPanelHelper::Open() {
    // The role is tested here and not in Update, so a direct call to Open is covered too.
    if (!LocalPlayerIsLecturer(engine())) return;
    // Read again at each opening: a stored code 4711 shows as "Classroom Code:4711".
    if (textroomId) textroomId->text = "Classroom Code:" + engine().prefs().GetString("room_meet_code");
    if (textroomPw) textroomPw->text = "Classroom Password:" + engine().prefs().GetString("room_meet_pw");
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    if (panel) panel->SetActive(true);
}

void UploadMateriPanelHelper::Close() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
    if (panel) panel->SetActive(false);
}

}  // namespace kampus
