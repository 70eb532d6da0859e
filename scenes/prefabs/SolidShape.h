// Coloured shapes that bodies and the look-at ray meet: the shape with a box collider of its size.
// MakeSolid is scene geometry that stays where it was built (queries skip re-placing it);
// MakeMovingSolid follows its object wherever it goes (a lift car, a door leaf).
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus::scenes {

GameObject& MakeSolid(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape = MeshShape::Box);
GameObject& MakeSolid(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape = MeshShape::Box);
GameObject& MakeMovingSolid(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, RGBA color);

}  // namespace kampus::scenes
