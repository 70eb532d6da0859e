/*
 * Recomputes the sky offset each frame from the engine's running time instead of accumulating it,
 * so frame rate never makes it drift. A player assigned to the component takes precedence over the
 * game state's current one.
 */
#include "world/DynamicSky.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShaderGlobals.h"

namespace kampus {

void DynamicSky::Update() {
    auto& globals = engine().service<render::ShaderGlobals>();
    const double t = engine().time().time;
    if (sky2d) {
        globals.SetGlobalFloat(render::kSkyShaderUvZ, float(t * 0.01 * ssgUvRotateSpeed));
    } else {
        // (1, 1, 0) turned about the forward axis, then scaled.
        const double a = t * double(ssgUvRotateSpeed) * 3.14159265358979 / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        // At 0 degrees this gives (distance, distance), at 90 degrees (-distance, distance): a
        // circle of radius distance times the square root of 2.
        ssgVector = {float((c - s) * ssgUvRotateDistance), float((s + c) * ssgUvRotateDistance)};
        globals.SetGlobalFloat(render::kSkyShaderUvX, ssgVector[0]);
        globals.SetGlobalFloat(render::kSkyShaderUvZ, ssgVector[1]);
    }
    GameObject* follow = player;
    if (!follow)
        if (GameManager* game = GameManager::_instace.of(engine())) follow = game->_currentPlayer;
    if (follow && tr) {
        const Vec3 at = follow->position();
        // Keeps the dome's own height, so a jump does not lift the sky.
        tr->SetPosition({at.x, tr->position().y, at.z});
    }
}

}  // namespace kampus
