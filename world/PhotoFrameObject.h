// A framed picture on a wall: shows its picture in the frame shape of its orientation with a label
// of title and photographer; using it opens the picture large in the scene's detail panel.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "world/ImageInfo.h"

namespace kampus {

class PhotoFrameObject : public Component {
public:
    imageInfo imageDetail;
    // The label's two text quads; their parents are the label containers hidden for uncredited pictures.
    MeshRenderer* titleText = nullptr;
    MeshRenderer* creatorText = nullptr;
    MeshRenderer* targetRenderer = nullptr;  // set on start: the shown frame shape's picture surface

    // Takes the controls with the pointer shown and free, and opens the detail panel on this picture.
    void OpenFrameDetailPanel();

protected:
    void Start() override;
};

}  // namespace kampus
