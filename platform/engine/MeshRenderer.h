// What a visible object looks like: a simple shape with a colour or a texture, scaled by the object's
// transform. The renderer draws every active one; headless engines keep them as data.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

struct Ray {
    Vec3 origin, direction;
};

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// A surface drawn by the renderer over the colour, laid out in world units on whichever world plane
// the face looks along, so a pattern keeps its size however large the shape is scaled.
enum class MeshPattern { None, Tiles, Grass, Brick, Wood, Paving, Asphalt };

struct RGBA {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const RGBA&) const = default;
};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    RGBA color;
    std::string texture;  // empty: flat colour
    MeshPattern pattern = MeshPattern::None;
    float patternScale = 1;  // > 1 makes tiles, bricks and planks larger
    // Written across a Quad in textColor on the shape's colour, fitted to the quad (signs, boards).
    std::string text;
    RGBA textColor{1, 1, 1, 1};
    bool castShadows = true;
    // The least light the surface is drawn in, 0 … 1: a screen shines on its own, whichever way the
    // sun falls (text on a quad is always kept readable).
    float leastLight = 0;
};

// The camera the scene is drawn from (the first active one with the highest depth wins).
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 500;
    RGBA clearColor{0.53f, 0.74f, 0.93f, 1};
    // The sky from clearColor at the horizon to skyZenith overhead; a camera over a screen of its
    // own (the loader) turns it off and clears to clearColor alone.
    bool sky = true;
    RGBA skyZenith{0.2f, 0.42f, 0.82f, 1};
    int depth = 0;
    // The camera that drew the last frame (null when none did): name tags turn towards it.
    static Camera* current(Engine& engine);
    // The ray from this camera through a point of a window of `width` x `height` pixels (x from the
    // left, y from the bottom, as Input's mouse position); the direction has length 1.
    Ray ScreenPointToRay(Vec3 screenPoint, float width, float height) const;

protected:
    // Enabled cameras are listed per engine, so finding the current one never walks the scene
    // (every client of a crowded scene asks once a frame).
    void OnEnable() override;
    void OnDisable() override;
};

// The scene's sun: a directional light along the object's forward.
class Light : public Component {
public:
    RGBA color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float ambient = 0.35f;
};

}  // namespace kampus
