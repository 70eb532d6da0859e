// A student-work frame: its label and tooltip name the student; using it shows the work large in a
// viewing window titled with the student's name and number.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/UIClickable3D.h"

namespace kampus {

class OgohFrameHelper : public Component {
public:
    UIClickable3D* clickable3D = nullptr;
    std::string Nama;
    std::string Nim;
    MeshRenderer* textDetail = nullptr;  // the label quad on the frame
    MeshRenderer* Mrenderer = nullptr;   // holds the work's picture
    GameObject* PanelGalery = nullptr;
    ui::Image* imgPanelDisplay = nullptr;
    ui::Text* txtTitle = nullptr;

    void Open();
    // The window's close button: hides it and gives the controls back.
    void Close();

protected:
    void Start() override;
};

}  // namespace kampus
