#include "scenes/prefabs/SolidShape.h"

#include "platform/physics/BoxCollider.h"
#include "scenes/WorldBuild.h"

namespace kampus::scenes {

GameObject& MakeSolid(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape) {
    GameObject& o = MakeShape(parent, name, shape, position, size, color);
    o.AddComponent<BoxCollider>();  // a unit box, scaled with the shape
    return o;
}

GameObject& MakeSolid(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA color,
                      MeshShape shape) {
    GameObject& o = MakeShape(engine, name, shape, position, size, color);
    o.AddComponent<BoxCollider>();
    return o;
}

}  // namespace kampus::scenes
