// The whiteboard's page panel (key P): the page as a picture, and for a lecturer with a loaded
// document the buttons that turn the page for everybody.
#pragma once

#include "platform/engine/GameObject.h"

namespace kampus {

class WhiteboardManager;

class MateriPanelHelper : public Component {
public:
    WhiteboardManager* whiteboardManager = nullptr;
    GameObject* panel = nullptr;
    GameObject* btnPrev = nullptr;
    GameObject* btnNext = nullptr;

    void Open();
    void Close();
    void EnableButton();
    void DisableButton();

protected:
    void Update() override;
};

}  // namespace kampus
