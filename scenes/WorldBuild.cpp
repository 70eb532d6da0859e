/*
 * Turns positions, sizes and colours into scene objects by stretching unit meshes. A simple shape
 * gets a transform and a MeshRenderer; the larger props create a root object and hang their pieces
 * from it in local coordinates, so moving or turning the root carries the whole prop. Pieces that
 * must stop a player go through MakeSolid, while those that are only seen use MakeShape, which
 * adds no collider. A pattern is laid on afterwards, because it is written into the renderer the
 * shape already has.
 */
#include "scenes/WorldBuild.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {

namespace {

constexpr float kGroundDepth = 1;  // the ground's collider reaches this far below its surface
const RGBA kPostColor{0.25f, 0.25f, 0.27f, 1};
const RGBA kWood{0.55f, 0.36f, 0.2f, 1};

// Shared tail of both MakeShape overloads. It adds a renderer on each call, so it runs once per
// object. The position is local: relative to the parent for a child, relative to the world for an
// object made through the engine.
GameObject& shaped(GameObject& o, MeshShape shape, Vec3 position, Vec3 scale, RGBA color) {
    o.localPosition = position;
    o.localScale = scale;
    auto& m = o.AddComponent<MeshRenderer>();
    m.shape = shape;
    m.color = color;
    return o;
}

// One face of a board: a quad with the text, a hair in front of the board so it never flickers.
void labelFace(GameObject& board, const std::string& label, float width, float height, float facing, RGBA color) {
    auto& face = board.AddChild("Label");
    // The boards are 0.1 deep, so their surface lies at 0.05 and the quad at 0.06 leaves a gap of
    // 0.01. The sign of `facing` picks the side.
    face.localPosition = {0, 0, facing * 0.06f};
    face.localRotation = Quat::euler(0, facing > 0 ? 180.f : 0.f, 0);  // a quad faces -z
    // The margin keeps the text quad inside the board: a board of 4 by 1.1 gets a quad of 3.85 by
    // 0.98. Widths must stay above 0.15 or the quad collapses.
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
                      RGBA color) {
    return shaped(parent.AddChild(name), shape, position, scale, color);
}

GameObject& MakeShape(Engine& engine, const std::string& name, MeshShape shape, Vec3 position, Vec3 scale,
                      RGBA color) {
    return shaped(engine.CreateObject(name), shape, position, scale, color);
}

// The shape must already carry a MeshRenderer, as everything from MakeShape does, since the
// pointer is used directly.
GameObject& WithPattern(GameObject& shape, MeshPattern pattern, float patternScale) {
    auto* m = shape.GetComponent<MeshRenderer>();
    m->pattern = pattern;
    m->patternScale = patternScale;
    return shape;
}

GameObject& MakeGround(Engine& engine, float size, RGBA color, MeshPattern pattern) {
    GameObject& ground = MakeShape(engine, "Ground", MeshShape::Plane, {0, 0, 0}, {size, 1, size}, color);
    WithPattern(ground, pattern);
    // The ground is under everything: it casts no shadow of its own.
    ground.GetComponent<MeshRenderer>()->castShadows = false;
    // A slab under the plane, so that the players' bodies stand on it.
    auto& slab = ground.AddComponent<BoxCollider>();
    slab.isStatic = true;  // placed once with the scene
    slab.size = {1, kGroundDepth, 1};
    // The box is in the ground's local units, so the plane's scale widens it to `size` while its
    // height stays 1. Centred at -0.5 it spans -1 to 0, which puts its top flush with the visible
    // plane.
    slab.center = {0, -kGroundDepth / 2, 0};
    return ground;
}

GameObject& MakePaving(Engine& engine, const std::string& name, float floorY, Vec3 centre, float sizeX, float sizeZ,
                       RGBA color, MeshPattern pattern) {
    // Only x and z of `centre` count; the height comes from `floorY`. The box is 0.02 thick and
    // centred 0.01 up, so it rests on the floor with its top just above it, which keeps the two
    // surfaces from flickering.
    GameObject& o = MakeShape(engine, name, MeshShape::Box, {centre.x, floorY + 0.01f, centre.z}, {sizeX, 0.02f, sizeZ},
                              color);
    WithPattern(o, pattern);
    o.GetComponent<MeshRenderer>()->castShadows = false;
    return o;
}

void MakeBoundary(Engine& engine, float floorY, float size, float height, RGBA color) {
    // The walls are centred on the square's edge, so each reaches 0.3 inward and 0.3 outward.
    // Adding `thick` to the length closes the corners: for size 40 a wall is 40.6 long and ends at
    // 20.3, exactly the outer face of its neighbour.
    const float half = size / 2, thick = 0.6f;
    const struct {
        Vec3 at, scale;
    } sides[] = {{{0, 0, -half}, {size + thick, height, thick}},
                 {{0, 0, half}, {size + thick, height, thick}},
                 {{-half, 0, 0}, {thick, height, size + thick}},
                 {{half, 0, 0}, {thick, height, size + thick}}};
    for (const auto& side : sides)
        WithPattern(MakeSolid(engine, "Boundary", {side.at.x, floorY + height / 2, side.at.z}, side.scale, color),
                    MeshPattern::Brick);
}

GameObject& MakeWallSign(GameObject& parent, const std::string& label, Vec3 position, float width, RGBA board,
                         SignFaces faces) {
    constexpr float kHeight = 1.1f;
    MakeSolid(parent, "Sign", position, {width, kHeight, 0.1f}, board);
    // The label hangs beside the board rather than under it, so the board's scale does not stretch it.
    auto& holder = parent.AddChild("SignLabel");
    holder.localPosition = position;
    labelFace(holder, label, width, kHeight, 1, board);
    if (faces == SignFaces::Both) labelFace(holder, label, width, kHeight, -1, board);
    // The caller gets the holder of the labels, not the board; moving or hiding it leaves the
    // board where it is.
    return holder;
}

GameObject& MakeSign(Engine& engine, const std::string& label, Vec3 foot, float yawDeg, float width) {
    constexpr float kHeight = 1.1f, kTop = 3.3f;  // a tall player walks under the board
    auto& sign = engine.CreateObject("Sign " + label);
    sign.localPosition = foot;
    sign.localRotation = Quat::euler(0, yawDeg, 0);
    for (float side : {-1.f, 1.f})
        MakeSolid(sign, "Post", {side * (width / 2 - 0.15f), kTop / 2, 0}, {0.14f, kTop, 0.14f}, kPostColor);
    const RGBA board{0.1f, 0.32f, 0.22f, 1};
    // The board hangs from the top of the posts: its centre is at 2.75 and its lower edge at 2.2.
    MakeSolid(sign, "Board", {0, kTop - kHeight / 2, 0}, {width, kHeight, 0.1f}, board);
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
    // The building's origin is the middle of its base, so the walls are raised by half their
    // height.
    WithPattern(MakeSolid(b, "Walls", {0, size.y / 2, 0}, size, wall), MeshPattern::Brick);
    MakeSolid(b, "Roof", {0, size.y + 0.2f, 0}, {size.x + 0.6f, 0.4f, size.z + 0.6f}, roof);
    MakeShape(b, "Door", MeshShape::Box, {0, 1.1f, size.z / 2 + 0.02f}, {1.4f, 2.2f, 0.05f}, {0.35f, 0.22f, 0.12f, 1});
    // One window per full 3 units of width, and at least one: a width of 10 gives 3.
    const int windows = std::max(1, int(size.x / 3));
    for (int floor = 1; float(floor) * 3.2f < size.y - 0.5f; ++floor)
        for (int i = 0; i < windows; ++i) {
            // Centres each window in an equal share of the width: 3 windows on a width of 9 land
            // at -3, 0 and 3.
            const float x = -size.x / 2 + (float(i) + 0.5f) * size.x / float(windows);
            MakeShape(b, "Window", MeshShape::Box, {x, float(floor) * 3.2f - 0.4f, size.z / 2 + 0.02f},
                      {1.2f, 1.1f, 0.05f}, {0.62f, 0.8f, 0.95f, 1});
        }
    if (!label.empty())
        MakeWallSign(b, label, {0, 2.9f, size.z / 2 + 0.08f}, std::min(size.x - 1, 1.2f + 0.42f * float(label.size())));
    return b;
}

GameObject& MakeTree(Engine& engine, Vec3 position, float height) {
    auto& t = engine.CreateObject("Tree");
    t.localPosition = position;
    MakeSolid(t, "Trunk", {0, height * 0.3f, 0}, {0.35f, height * 0.6f, 0.35f}, {0.42f, 0.28f, 0.16f, 1},
              MeshShape::Cylinder);
    // The crown overlaps the trunk and ends exactly at `height`: for 5 the trunk reaches 3 and the
    // crown spans 2.5 to 5.
    MakeShape(t, "Crown", MeshShape::Sphere, {0, height * 0.75f, 0}, {height * 0.55f, height * 0.5f, height * 0.55f},
              {0.22f, 0.55f, 0.25f, 1});
    return t;
}

GameObject& MakeBench(Engine& engine, Vec3 position, float yawDeg) {
    auto& bench = engine.CreateObject("Bench");
    bench.localPosition = position;
    bench.localRotation = Quat::euler(0, yawDeg, 0);
    WithPattern(MakeSolid(bench, "Seat", {0, 0.45f, 0}, {2.2f, 0.1f, 0.6f}, kWood), MeshPattern::Wood);
    // The back stands on the -z side, so a sitter looks towards +z before the yaw is applied.
    WithPattern(MakeSolid(bench, "Back", {0, 0.85f, -0.27f}, {2.2f, 0.5f, 0.08f}, kWood), MeshPattern::Wood);
    for (float side : {-1.f, 1.f}) MakeSolid(bench, "Leg", {side * 0.95f, 0.2f, 0}, {0.1f, 0.4f, 0.55f}, kPostColor);
    return bench;
}

GameObject& MakeLampPost(Engine& engine, Vec3 position) {
    auto& lamp = engine.CreateObject("LampPost");
    lamp.localPosition = position;
    MakeSolid(lamp, "Pole", {0, 2, 0}, {0.16f, 4, 0.16f}, kPostColor, MeshShape::Cylinder);
    MakeShape(lamp, "Lamp", MeshShape::Sphere, {0, 4.15f, 0}, {0.5f, 0.5f, 0.5f}, {1, 0.95f, 0.75f, 1});
    return lamp;
}

void MakeSteps(Engine& engine, const std::string& name, Vec3 front, float width, float rise, int count, float depth,
               RGBA color) {
    // The last climb, from the top tread onto the raised floor, is a step too, hence `count + 1`.
    // With a rise of 1.2 and 3 treads each step is 0.3 and the tops lie at 0.9, 0.6 and 0.3.
    const float stepHeight = rise / float(count + 1);
    for (int i = 0; i < count; ++i) {
        // Step i (from the top) is one step lower than the floor it leads to and one tread farther out.
        const float top = front.y + rise - stepHeight * float(i + 1);
        const float z0 = front.z + depth * float(i);
        // Each tread is a full block from the ground up to its top, so no gap is left beneath it.
        WithPattern(MakeSolid(engine, name, {front.x, (front.y + top) / 2, z0 + depth / 2}, {width, top - front.y, depth},
                              color),
                    MeshPattern::Wood);
    }
}

Camera& MakeCamera(Engine& engine, Vec3 position, Vec3 target) {
    auto& o = engine.CreateObject("Main Camera");
    o.localPosition = position;
    // The two points must differ, as a zero vector gives no direction to look in.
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
