// Carries the bodies standing in the lift car: the character controller only moves when it is
// told to, so a rising floor would pass through the feet on it. Every frame the car's movement is
// added to each body whose feet were inside the car, on every copy where a body is simulated (the
// owning client of a player; observers' copies follow the transform synchronisation).
//
// Trap: it must update after whatever moves the car (the server's tween runs before every update,
// a client's NetworkTransform must be added to the car before this) and before the bodies' own
// movement (scene objects are made before any player).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class LiftCarRiders : public Component {
public:
    // The room inside the car: width (x), height (y) and depth (z) from the car's origin, which is
    // the middle of its floor's top.
    Vec3 size{2, 2.5f, 2};

protected:
    void Start() override;
    void Update() override;

private:
    bool inside(Vec3 feet, Vec3 carAt) const;

    Vec3 lastAt_;
};

}  // namespace kampus
