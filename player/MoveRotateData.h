// The records of the predicted movement: one tick's input of the owner, and the body's state that
// the server sends back. The tick fields are filled and read by the prediction service.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/net/Stream.h"

namespace kampus {

struct MoveRotateData {
    float Horizontal = 0;  // strafe, -1 … 1
    float Vertical = 0;    // forward, -1 … 1
    float h = 0;           // turn, already multiplied by the camera rotator's sensitifity
    std::uint32_t tick = 0;

    // The largest turn input taken: 300 degrees in one tick at 30 Hz, more than any flick of the
    // mouse, yet a peer cannot spin a body without end.
    static constexpr float kMaxTurn = 60;

    MoveRotateData() = default;
    MoveRotateData(float horizontal, float vertical, float turn) : Horizontal(horizontal), Vertical(vertical), h(turn) {}

    bool IsEmpty() const { return Horizontal == 0 && Vertical == 0 && h == 0; }
    void Clamp() {
        Horizontal = std::clamp(Horizontal, -1.f, 1.f);
        Vertical = std::clamp(Vertical, -1.f, 1.f);
        h = std::clamp(h, -kMaxTurn, kMaxTurn);
    }
    template <class S>
    bool Serialize(S& s) {
        return net::serializeFloat(s, Horizontal) && net::serializeFloat(s, Vertical) && net::serializeFloat(s, h);
    }
};

struct ReconcileData {
    Vec3 Position;
    Quat Rotation;
    std::uint32_t tick = 0;

    ReconcileData() = default;
    ReconcileData(Vec3 position, Quat rotation) : Position(position), Rotation(rotation) {}

    template <class S>
    bool Serialize(S& s) {
        return net::serializeVec3(s, Position) && net::serializeQuat(s, Rotation);
    }
};

}  // namespace kampus
