// Builders for simple world geometry: readable coloured shapes for ground, buildings and props,
// and the camera and sun every world scene has. The ground, buildings and props are solid
// (MakeSolid), so what a player sees is what a player walks on and bumps into; markings on the
// floor, glass, leaves and lamps are only seen.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

namespace kampus::scenes {

GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color);
GameObject& MakeShape(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color);
// Lays a surface pattern over a shape's colour; returns the shape.
GameObject& WithPattern(GameObject& shape, MeshPattern pattern, float patternScale = 1);
// A flat ground plane of `size` x `size` units centred on the origin, solid to a depth below it.
GameObject& MakeGround(Engine& engine, float size, RGBA color, MeshPattern pattern = MeshPattern::None);
// A marking laid on the floor at height `floorY` (a path, a square): seen, not felt.
GameObject& MakePaving(Engine& engine, const std::string& name, float floorY, Vec3 centre, float sizeX, float sizeZ,
                       RGBA color, MeshPattern pattern = MeshPattern::Paving);
// A wall of height `height` around the square of side `size` centred on the origin at `floorY`,
// so nobody walks off the edge of the world.
void MakeBoundary(Engine& engine, float floorY, float size, float height, RGBA color);
// A board on two posts with `label` on both faces, its face towards `yawDeg` (0: towards +z).
GameObject& MakeSign(Engine& engine, const std::string& label, Vec3 foot, float yawDeg, float width = 4);
// A label board fixed to a wall (a building's name over its door), `label` across its +z face, or
// across both faces of a board seen from both sides (over a gate).
enum class SignFaces { Front, Both };
GameObject& MakeWallSign(GameObject& parent, const std::string& label, Vec3 position, float width,
                         RGBA board = {0.12f, 0.22f, 0.4f, 1}, SignFaces faces = SignFaces::Front);
// A building: walls box with a darker roof slab, a door and a row of windows on its +z face, and its
// name on a board over the door when `label` is given.
GameObject& MakeBuilding(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA wall, RGBA roof,
                         const std::string& label = "");
GameObject& MakeTree(Engine& engine, Vec3 position, float height);
GameObject& MakeBench(Engine& engine, Vec3 position, float yawDeg);
GameObject& MakeLampPost(Engine& engine, Vec3 position);
// Steps up from `floorY` to `floorY + rise` in front of a raised floor: `count` treads, each `depth`
// deep along +z from `front` (the top step's edge meets the raised floor at `front`).
void MakeSteps(Engine& engine, const std::string& name, Vec3 front, float width, float rise, int count, float depth,
               RGBA color);
// The scene camera (at `position`, looking at `target`) and the sun.
Camera& MakeCamera(Engine& engine, Vec3 position, Vec3 target);
Light& MakeSun(Engine& engine, float pitchDeg = 50, float yawDeg = -30);

}  // namespace kampus::scenes
