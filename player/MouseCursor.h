// A drawn pointer for scenes that show their own: the system pointer is hidden, and this object's
// sprite follows the pointer on the plane z = 0, showing the hand while the left button is down.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace kampus {

class MeshRenderer;

class MouseCursor : public Component {
public:
    std::string normalCursor;  // picture of the sprite while the button is up
    std::string handCursor;    // ... from the frame it goes down
    MeshRenderer* sprite = nullptr;  // this object's own when left null

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kampus
