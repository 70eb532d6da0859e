// The lecturer's material panel in the class room (key O): the room's code and password to hand to
// the students, the whiteboard's upload controls and the name of the material shown.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace kampus {

class UploadMateriPanelHelper : public Component {
public:
    GameObject* panel = nullptr;
    ui::Text* textCurentFileSelected = nullptr;
    ui::Text* textCurentFile = nullptr;
    ui::Text* textroomId = nullptr;
    ui::Text* textroomPw = nullptr;

    // Only for a lecturer: shows the stored code and password and takes the controls.
    void Open();
    void Close();

protected:
    void Update() override;
};

}  // namespace kampus
