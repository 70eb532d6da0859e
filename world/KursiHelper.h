// A seat: using it sits the local player down at `dudukPos`; the movement controller keeps the body
// there until the first movement input puts it at `berdiriPos`.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace kampus {

class KursiHelper : public Component {
public:
    GameObject* dudukPos = nullptr;
    GameObject* berdiriPos = nullptr;

    // Does nothing while the player is seated already (the exit point stays the first seat's).
    void Duduk();

private:
    Routine seat(GameObject* player, std::weak_ptr<void> playerAlive);
};

}  // namespace kampus
