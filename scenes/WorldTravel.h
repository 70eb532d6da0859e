// The ways between the world scenes: a portal gate in the world for every other world scene (walk
// in to go), and the same journeys as buttons of the travel bar in the world's interface.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace kampus::scenes {

// Where the gate to `scene` stands in the scene being built (on the world floor).
struct GatePlace {
    std::string scene;
    Vec3 at;
};

// The world scenes a player travels between, the main one first.
const std::vector<std::string>& WorldScenes();
// How the interface names a world scene ("Tamblin Studio").
std::string WorldSceneLabel(const std::string& scene);

// Builds the object "Portals" (a PortalHelper, and a PositionSaveHelper that every journey saves
// the player's position with), one gate "Portal <scene>" per place, and in `gameUI`
// the travel bar "Travel" with one button "Travel <scene>" per other world scene (the way back to
// the main scene first). Every journey goes through the PortalHelper, so through the loader scene.
void BuildWorldTravel(Engine& engine, GameObject& gameUI, const std::vector<GatePlace>& gates);

}  // namespace kampus::scenes
