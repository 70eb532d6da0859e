/*
 * Places the camera before turning it in each physics step, so the look direction is measured from
 * the new position.
 */
#include "player/CameraFollowPlayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kampus {

void CameraFollowPlayer::FixedUpdate() {
    GameObject& self = gameObject();
    if (cameraTarget) {
        // At sSpeed 10 and a 0.02 s step t is 0.2; the clamp stops a long step from overshooting.
        const float t = std::clamp(sSpeed * float(engine().time().fixedDeltaTime), 0.f, 1.f);
        self.SetPosition(Vec3::lerp(self.position(), cameraTarget->position() + dist, t));
    }
    if (lookTarget) {
        const Vec3 towards = lookTarget->position() - self.position();
        if (towards.length() > 1e-5f) self.SetRotation(Quat::lookRotation(towards));
    }
}

}  // namespace kampus
