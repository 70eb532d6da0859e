// The GLSL of the scene's shapes: Lambert light from the sun with ambient, the sun's shadow looked
// up in its shadow map (four bilinear comparisons), and the procedural surface patterns
// (MeshPattern) laid out in world units.
#pragma once

namespace kampus::render {

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;

}  // namespace kampus::render
