#include "scenes/WorldBuild.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace kampus::scenes {

namespace {

constexpr float kGroundDepth = 1;  // the ground's collider reaches this far below its surface
const RGBA kPostColor{0.25f, 0.25f, 0.27f, 1};
const RGBA kWood{0.55f, 0.36f, 0.2f, 1};

// The collider that matches a shape's mesh (each mesh fills its object's unit box; the capsule is
// 1 wide and 2 tall; a plane is the top of a slab below it). Cylinders are near enough a box.
Collider* makeCollider(GameObject& o, MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
        case MeshShape::Cylinder:
            return &o.AddComponent<BoxCollider>();
        case MeshShape::Sphere:
            return &o.AddComponent<SphereCollider>();
        case MeshShape::Capsule:
            return &o.AddComponent<CapsuleCollider>();
        case MeshShape::Plane: {
            auto& c = o.AddComponent<BoxCollider>();
            const float depth = kGroundDepth / std::max(o.localScale.y, 1e-3f);
            c.size = {1, depth, 1};
            c.center = {0, -depth / 2, 0};
            return &c;
        }
        case MeshShape::Quad:
            break;  // pictures and labels: always on something solid
    }
    return nullptr;
}

GameObject& shaped(GameObject& o, MeshShape shape, Vec3 position, Vec3 scale, RGBA color, Solid solid) {
    o.localPosition = position;
    o.localScale = scale;
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = shape;
    m.color = color;
    if (solid == Solid::No) return o;
    if (Collider* collider = makeCollider(o, shape)) collider->isStatic = solid == Solid::Yes;
    return o;
}

// One face of a board: a quad with the text, a hair in front of the board so it never flickers.
void labelFace(GameObject& board, const std::string& label, float width, float height, float facing, RGBA color) {
    auto& face = board.AddChild("Label");
    face.localPosition = {0, 0, facing * 0.06f};
    face.localRotation = Quat::euler(0, facing > 0 ? 180.f : 0.f, 0);  // a quad faces -z
    face.localScale = {width - 0.15f, height - 0.12f, 1};
    auto& m = face.AddComponent<MeshRenderer>();
    m.shape = MeshShape::Quad;
    m.color = color;
    m.text = label;
    m.textColor = {1, 0.97f, 0.85f, 1};
    m.castShadows = false;
}

}  // namespace

GameObject& MakeShape(GameObject& parent, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color, Solid solid) {
    return shaped(parent.AddChild(name), shape, position, scale, color, solid);
}

GameObject& MakeShape(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color, Solid solid) {
    return shaped(engine.CreateObject(name), shape, position, scale, color, solid);
}

GameObject& MakeSurface(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                        RGBA color, MeshPattern pattern, float patternScale, Solid solid) {
    GameObject& o = MakeShape(engine, name, shape, position, scale, color, solid);
    auto* m = o.GetComponent<MeshRenderer>();
    m->pattern = pattern;
    m->patternScale = patternScale;
    return o;
}

GameObject& MakeGround(Engine& engine, float size, RGBA color, MeshPattern pattern) {
    GameObject& ground = MakeSurface(engine, "Ground", MeshShape::Plane, {0, 0, 0}, {size, 1, size}, color, pattern);
    // The ground is under everything: it casts no shadow of its own.
    ground.GetComponent<MeshRenderer>()->castShadows = false;
    return ground;
}

GameObject& MakePaving(Engine& engine, const std::string& name, float floorY, Vec3 centre, float sizeX, float sizeZ,
                       RGBA color, MeshPattern pattern) {
    GameObject& o = MakeSurface(engine, name, MeshShape::Box, {centre.x, floorY + 0.01f, centre.z},
                                {sizeX, 0.02f, sizeZ}, color, pattern, 1, Solid::No);
    o.GetComponent<MeshRenderer>()->castShadows = false;
    return o;
}

void MakeBoundary(Engine& engine, float floorY, float size, float height, RGBA color) {
    const float half = size / 2, thick = 0.6f;
    const struct {
        Vec3 at, scale;
    } sides[] = {{{0, 0, -half}, {size + thick, height, thick}},
                 {{0, 0, half}, {size + thick, height, thick}},
                 {{-half, 0, 0}, {thick, height, size + thick}},
                 {{half, 0, 0}, {thick, height, size + thick}}};
    for (const auto& side : sides)
        MakeSurface(engine, "Boundary", MeshShape::Box, {side.at.x, floorY + height / 2, side.at.z}, side.scale, color,
                    MeshPattern::Brick);
}

GameObject& MakeWallSign(GameObject& parent, const std::string& label, Vec3 position, float width, RGBA board,
                         SignFaces faces) {
    constexpr float kHeight = 1.1f;
    MakeShape(parent, "Sign", MeshShape::Box, position, {width, kHeight, 0.1f}, board);
    // The label hangs beside the board rather than under it, so the board's scale does not stretch it.
    auto& holder = parent.AddChild("SignLabel");
    holder.localPosition = position;
    labelFace(holder, label, width, kHeight, 1, board);
    if (faces == SignFaces::Both) labelFace(holder, label, width, kHeight, -1, board);
    return holder;
}

GameObject& MakeSign(Engine& engine, const std::string& label, Vec3 foot, float yawDeg, float width) {
    constexpr float kHeight = 1.1f, kTop = 3.3f;  // a tall player walks under the board
    auto& sign = engine.CreateObject("Sign " + label);
    sign.localPosition = foot;
    sign.localRotation = Quat::euler(0, yawDeg, 0);
    for (float side : {-1.f, 1.f})
        MakeShape(sign, "Post", MeshShape::Box, {side * (width / 2 - 0.15f), kTop / 2, 0}, {0.14f, kTop, 0.14f},
                  kPostColor);
    const RGBA board{0.1f, 0.32f, 0.22f, 1};
    MakeShape(sign, "Board", MeshShape::Box, {0, kTop - kHeight / 2, 0}, {width, kHeight, 0.1f}, board);
    auto& faces = sign.AddChild("Faces");
    faces.localPosition = {0, kTop - kHeight / 2, 0};
    labelFace(faces, label, width, kHeight, 1, board);
    labelFace(faces, label, width, kHeight, -1, board);
    return sign;
}

GameObject& MakeBuilding(Engine& engine, const std::string& name, Vec3 position, Vec3 size, RGBA wall, RGBA roof,
                         const std::string& label) {
    auto& b = engine.CreateObject(name);
    b.localPosition = position;
    auto& walls = MakeShape(b, "Walls", MeshShape::Box, {0, size.y / 2, 0}, size, wall);
    walls.GetComponent<MeshRenderer>()->pattern = MeshPattern::Brick;
    MakeShape(b, "Roof", MeshShape::Box, {0, size.y + 0.2f, 0}, {size.x + 0.6f, 0.4f, size.z + 0.6f}, roof);
    MakeShape(b, "Door", MeshShape::Box, {0, 1.1f, size.z / 2 + 0.02f}, {1.4f, 2.2f, 0.05f}, {0.35f, 0.22f, 0.12f, 1},
              Solid::No);
    const int windows = std::max(1, int(size.x / 3));
    for (int floor = 1; float(floor) * 3.2f < size.y - 0.5f; ++floor)
        for (int i = 0; i < windows; ++i) {
            const float x = -size.x / 2 + (float(i) + 0.5f) * size.x / float(windows);
            MakeShape(b, "Window", MeshShape::Box, {x, float(floor) * 3.2f - 0.4f, size.z / 2 + 0.02f},
                      {1.2f, 1.1f, 0.05f}, {0.62f, 0.8f, 0.95f, 1}, Solid::No);
        }
    if (!label.empty())
        MakeWallSign(b, label, {0, 2.9f, size.z / 2 + 0.08f}, std::min(size.x - 1, 1.2f + 0.42f * float(label.size())));
    return b;
}

GameObject& MakeTree(Engine& engine, Vec3 position, float height) {
    auto& t = engine.CreateObject("Tree");
    t.localPosition = position;
    MakeShape(t, "Trunk", MeshShape::Cylinder, {0, height * 0.3f, 0}, {0.35f, height * 0.6f, 0.35f},
              {0.42f, 0.28f, 0.16f, 1});
    MakeShape(t, "Crown", MeshShape::Sphere, {0, height * 0.75f, 0}, {height * 0.55f, height * 0.5f, height * 0.55f},
              {0.22f, 0.55f, 0.25f, 1}, Solid::No);
    return t;
}

GameObject& MakeBench(Engine& engine, Vec3 position, float yawDeg) {
    auto& bench = engine.CreateObject("Bench");
    bench.localPosition = position;
    bench.localRotation = Quat::euler(0, yawDeg, 0);
    auto& seat = MakeShape(bench, "Seat", MeshShape::Box, {0, 0.45f, 0}, {2.2f, 0.1f, 0.6f}, kWood);
    seat.GetComponent<MeshRenderer>()->pattern = MeshPattern::Wood;
    auto& back = MakeShape(bench, "Back", MeshShape::Box, {0, 0.85f, -0.27f}, {2.2f, 0.5f, 0.08f}, kWood);
    back.GetComponent<MeshRenderer>()->pattern = MeshPattern::Wood;
    for (float side : {-1.f, 1.f})
        MakeShape(bench, "Leg", MeshShape::Box, {side * 0.95f, 0.2f, 0}, {0.1f, 0.4f, 0.55f}, kPostColor);
    return bench;
}

GameObject& MakeLampPost(Engine& engine, Vec3 position) {
    auto& lamp = engine.CreateObject("LampPost");
    lamp.localPosition = position;
    MakeShape(lamp, "Pole", MeshShape::Cylinder, {0, 2, 0}, {0.16f, 4, 0.16f}, kPostColor);
    MakeShape(lamp, "Lamp", MeshShape::Sphere, {0, 4.15f, 0}, {0.5f, 0.5f, 0.5f}, {1, 0.95f, 0.75f, 1}, Solid::No);
    return lamp;
}

void MakeSteps(Engine& engine, const std::string& name, Vec3 front, float width, float rise, int count, float depth,
               RGBA color) {
    const float stepHeight = rise / float(count + 1);
    for (int i = 0; i < count; ++i) {
        // Step i (from the top) is one step lower than the floor it leads to and one tread farther out.
        const float top = front.y + rise - stepHeight * float(i + 1);
        const float z0 = front.z + depth * float(i);
        MakeSurface(engine, name, MeshShape::Box, {front.x, (front.y + top) / 2, z0 + depth / 2},
                    {width, top - front.y, depth}, color, MeshPattern::Wood);
    }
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
    auto& sun = o.AddComponent<Light>();
    sun.ambient = 0.42f;
    return sun;
}

}  // namespace kampus::scenes
