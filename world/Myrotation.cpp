/*
 * Copies the yaw out of the object's world rotation once a frame.
 */
#include "world/Myrotation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {

void Myrotation::Update() { YRot = gameObject().rotation().eulerDegrees().y; }

}  // namespace kampus
