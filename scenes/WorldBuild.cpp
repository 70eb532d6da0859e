#include "scenes/WorldBuild.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace kampus::scenes {

namespace {
GameObject& shaped(GameObject& o, MeshShape shape, Vec3 position, Vec3 scale, RGBA color) {
    o.localPosition = position;
    o.localScale = scale;
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = shape;
    m.color = color;
    return o;
}
}  // namespace

GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color) {
    return shaped(parent.AddChild(name), shape, position, scale, color);
}

GameObject& MakeShape(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color) {
    return shaped(engine.CreateObject(name), shape, position, scale, color);
}

GameObject& MakeGround(Engine& engine, float size, RGBA color) {
    GameObject& ground = MakeShape(engine, "Ground", MeshShape::Plane, {0, 0, 0}, {size, 1, size}, color);
    // A slab under the plane, so that the players' bodies stand on it.
    auto& slab = ground.AddComponent<BoxCollider>();
    slab.size = {1, 1, 1};
    slab.center = {0, -0.5f, 0};
    return ground;
}

GameObject& MakeBuilding(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA wall, RGBA roof) {
    auto& b = engine.CreateObject(name);
    b.localPosition = position;
    MakeShape(b, "Walls", MeshShape::Box, {0, size.y / 2, 0}, size, wall);
    MakeShape(b, "Roof", MeshShape::Box, {0, size.y + 0.2f, 0}, {size.x + 0.6f, 0.4f, size.z + 0.6f}, roof);
    MakeShape(b, "Door", MeshShape::Box, {0, 1.1f, size.z / 2 + 0.02f}, {1.4f, 2.2f, 0.05f}, {0.35f, 0.22f, 0.12f, 1});
    const int windows = std::max(1, int(size.x / 3));
    for (int floor = 1; float(floor) * 3.2f < size.y - 0.5f; ++floor)
        for (int i = 0; i < windows; ++i) {
            const float x = -size.x / 2 + (float(i) + 0.5f) * size.x / float(windows);
            MakeShape(b, "Window", MeshShape::Box, {x, float(floor) * 3.2f - 0.4f, size.z / 2 + 0.02f}, {1.2f, 1.1f, 0.05f},
                      {0.62f, 0.8f, 0.95f, 1});
        }
    return b;
}

GameObject& MakeTree(Engine& engine, Vec3 position, float height) {
    auto& t = engine.CreateObject("Tree");
    t.localPosition = position;
    MakeShape(t, "Trunk", MeshShape::Cylinder, {0, height * 0.3f, 0}, {0.35f, height * 0.6f, 0.35f}, {0.42f, 0.28f, 0.16f, 1});
    MakeShape(t, "Crown", MeshShape::Sphere, {0, height * 0.75f, 0}, {height * 0.55f, height * 0.5f, height * 0.55f},
              {0.22f, 0.55f, 0.25f, 1});
    return t;
}

Camera& MakeCamera(Engine& engine, Vec3 position, Vec3 target) {
    auto& o = engine.CreateObject("Main Camera");
    o.localPosition = position;
    o.localRotation = Quat::lookRotation(target - position);
    return o.AddComponent<Camera>();
}

Light& MakeSun(Engine& engine, float pitchDeg, float yawDeg) {
    auto& o = engine.CreateObject("Sun");
    o.localRotation = Quat::euler(pitchDeg, yawDeg, 0);
    return o.AddComponent<Light>();
}

}  // namespace kampus::scenes
