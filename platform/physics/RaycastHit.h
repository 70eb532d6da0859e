// What a ray or a sweep met first.
#pragma once

#include "platform/engine/Math.h"

namespace kampus {

class Collider;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

// Whether queries meet trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Every layer (a layer mask has bit `layer` set for each layer it lets through).
inline constexpr unsigned kAllLayers = ~0u;

}  // namespace kampus
