// A picture board that pages with next and previous, stopping at the ends, or advances by itself
// every five seconds until it reaches its last picture.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace kampus {

class Switch_Pictures : public Component {
public:
    static constexpr double kAutoAdvanceSeconds = 5;

    std::vector<std::string> fotoTexture;  // for the surface or the picture element
    std::vector<std::string> fotoSprite;   // for the image element, used when fotoTexture is empty
    int index = 0;
    int countImage = 0;
    MeshRenderer* fotoMeshPlace = nullptr;
    ui::RawImage* fotoRawImage = nullptr;
    ui::Image* fotoImagePlace = nullptr;
    bool AutoRefresh = false;

    void Next();
    void Previous();

protected:
    void Start() override;

private:
    void show(int id);
    Routine autoAdvance();
};

}  // namespace kampus
