// Builders for simple world geometry: readable coloured shapes for ground, buildings and props,
// and the camera and sun every world scene has.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus::scenes {

GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color);
GameObject& MakeShape(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color);
// A flat ground plane of `size` x `size` units centred on the origin.
GameObject& MakeGround(Engine& engine, float size, RGBA color);
// A building: walls box with a darker roof slab, a door and a row of windows on its +z face.
GameObject& MakeBuilding(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA wall, RGBA roof);
GameObject& MakeTree(Engine& engine, Vec3 position, float height);
// The scene camera (at `position`, looking at `target`) and the sun.
Camera& MakeCamera(Engine& engine, Vec3 position, Vec3 target);
Light& MakeSun(Engine& engine, float pitchDeg = 50, float yawDeg = -30);

}  // namespace kampus::scenes
