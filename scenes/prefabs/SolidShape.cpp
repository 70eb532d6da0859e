/*
 * Makes a coloured shape and gives it a collider, with solid() as the shared last step that marks
 * it static or moving. The collider is a box whatever the mesh is, so a cylinder also blocks at
 * the corners of its bounding box.
 */
#include "scenes/prefabs/SolidShape.h"

#include "platform/physics/BoxCollider.h"
#include "scenes/WorldBuild.h"

namespace kampus::scenes {
namespace {
GameObject& solid(GameObject& o, bool moves) {
    o.AddComponent<BoxCollider>().isStatic = !moves;  // a unit box, scaled with the shape
    return o;
}
}  // namespace

GameObject& MakeSolid(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape) {
    return solid(MakeShape(parent, name, shape, position, size, color), false);
}

GameObject& MakeSolid(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape) {
    return solid(MakeShape(engine, name, shape, position, size, color), false);
}

GameObject& MakeMovingSolid(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, RGBA color) {
    return solid(MakeShape(parent, name, MeshShape::Box, position, size, color), true);
}

}  // namespace kampus::scenes
