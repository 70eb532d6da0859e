// Plays a door's "Open" on every copy: the leaf slides by `openOffset` (its local units) over
// `seconds` while the bool is set, and back while it is not. The leaf's collider moves with it, so a
// closed door keeps players out of the shaft.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Math.h"

namespace kampus {

class SlidingDoor : public Component {
public:
    Animator* animator = nullptr;
    GameObject* leaf = nullptr;
    Vec3 openOffset{1, 0, 0};
    float seconds = 1;

    // 0 closed .. 1 open.
    float openness() const { return openness_; }

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 closedAt_;
    float openness_ = 0;
};

}  // namespace kampus
