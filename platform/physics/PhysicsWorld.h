// Bullet's collision world behind Physics (collision detection only: no dynamics).
#pragma once

#include <btBulletCollisionCommon.h>

#include "platform/physics/Physics.h"

namespace kampus {

struct Physics::World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

}  // namespace kampus
