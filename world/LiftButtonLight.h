// The lamp of a destination button: lit while its floor is among the lift's destinations. The
// server sets the animator's "Lit" from the lift's notifications; the animator synchronisation
// carries it to every client (and to those who join later), where the lamp shows it.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus {

class LiftButton;

class LiftButtonLight : public Component {
public:
    LiftButton* button = nullptr;
    Animator* animator = nullptr;  // bool "Lit"
    MeshRenderer* lamp = nullptr;
    RGBA offColor{0.85f, 0.85f, 0.82f, 1};
    RGBA onColor{1.0f, 0.72f, 0.15f, 1};

    bool lit() const { return animator && animator->GetBool("Lit"); }

protected:
    void Start() override;
    void Update() override;

private:
    void onFloor(int floor, bool on);
};

}  // namespace kampus
