// A picture board with next and previous buttons that steps through its pictures and stops at the
// ends, hiding the button that has nowhere to go.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus {

class NextBackImageToMaterial : public Component {
public:
    std::vector<std::string> listTexture;
    MeshRenderer* targetRenderer = nullptr;
    int curentindex = 0;
    GameObject* butnnext = nullptr;
    GameObject* butnprev = nullptr;

    void Next();
    void Prev();

protected:
    void Start() override;

private:
    void show();
};

}  // namespace kampus
