/*
 * Holds the GLSL for the scene pass. The fragment shader multiplies colour, picture and pattern
 * shade, then scales the result by ambient plus shadowed sunlight, but by no less than
 * uLeastLight: ambient 0.3 with light 0.8 at diffuse 0.5 gives 0.7, which a sign with a minimum of
 * 0.9 raises to 0.9. Points outside the shadow map count as lit. Patterns take world coordinates,
 * so they keep their size on scaled shapes and run on across neighbours. In courses() the gap is
 * rescaled for height so both joints match: for brick, 0.04 * 0.5 = 0.02 each way.
 */
#include "platform/render/SceneShaders.h"

namespace kampus::render {

// The attribute locations must match the slots set up by the mesh's vertex array, and the out
// names must match the fragment shader's inputs. The text has no #version line, yet its layout and
// in/out syntax needs one, so it has to be put in front before compiling. vNormal is left
// unnormalized, because interpolation would shorten it anyway; the fragment shader normalizes it
// per pixel. vLightClip is computed even when shadows are off, but sunlight() returns before
// reading it. When it is read, * 0.5 + 0.5 maps -1..1 to the map's 0..1 range, so 0 lands at the
// centre, 0.5.
const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vWorld = world.xyz;
    vLightClip = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Pattern numbers follow MeshPattern: 0 none, 1 tiles, 2 grass, 3 brick, 4 wood, 5 paving, 6 asphalt.
// Each returns a brightness factor for the shape's colour.
const char* const kSceneFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in vec4 vLightClip;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowTexel;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform float uAmbient;
uniform int uPattern;
uniform float uPatternScale;
uniform float uLeastLight;  // signs stay readable on the side away from the sun
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

// The world plane the face looks along: floors use x/z, walls x/y or z/y.
vec2 surfaceCoord(vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
    if (a.x >= a.z) return vWorld.zy;
    return vWorld.xy;
}

// Courses of blocks `size` wide and high, every other course shifted by half a block; the mortar
// line is `gap` of a block. Returns the block's shade, or `joint` on the mortar.
float courses(vec2 p, vec2 size, float gap, float joint, float spread) {
    vec2 b = p / size;
    if (mod(floor(b.y), 2.0) > 0.5) b.x += 0.5;
    vec2 f = fract(b);
    if (f.x < gap || f.y < gap * size.x / size.y) return joint;
    return 1.0 - spread + 2.0 * spread * hash(floor(b));
}

float patternShade(int pattern, vec2 p) {
    if (pattern == 1) {  // tiles: 1 m squares with grout
        vec2 f = fract(p);
        if (f.x < 0.03 || f.y < 0.03) return 0.72;
        return 0.93 + 0.1 * hash(floor(p));
    }
    if (pattern == 2) {  // grass: patches and blades
        float n = 0.5 * noise(p * 0.35) + 0.3 * noise(p * 2.7) + 0.2 * hash(floor(p * 24.0));
        return 0.72 + 0.5 * n;
    }
    if (pattern == 3) return courses(p, vec2(0.5, 0.22), 0.04, 1.35, 0.1);   // brick
    if (pattern == 4) {  // wood: planks along x with grain
        float row = floor(p.y / 0.22);
        if (fract(p.y / 0.22) < 0.06) return 0.55;
        float grain = noise(vec2(p.x * 1.5 + hash(vec2(row, 1.0)) * 40.0, p.y * 45.0));
        return 0.78 + 0.22 * grain + 0.1 * hash(vec2(row, 7.0));
    }
    if (pattern == 5) return courses(p, vec2(0.6, 0.3), 0.03, 0.7, 0.07);    // paving
    if (pattern == 6) return 0.86 + 0.1 * hash(floor(p * 18.0)) + 0.08 * noise(p * 0.6);  // asphalt
    return 1.0;
}

float sunlight(vec3 n) {
    if (!uShadows) return 1.0;
    vec3 c = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Faces turned from the sun need more bias, or they shadow themselves in stripes.
    float bias = 0.0004 + 0.0015 * (1.0 - clamp(dot(n, -uLightDirection), 0.0, 1.0));
    // Four bilinear comparisons half a texel and more apart cover a 4 x 4 texel footprint.
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2((i & 1) == 0 ? -0.75 : 0.75, i < 2 ? -0.75 : 0.75) * uShadowTexel;
        lit += texture(uShadowMap, vec3(c.xy + offset, c.z - bias));
    }
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor * texture(uTexture, vUv);
    if (uPattern != 0) base.rgb *= patternShade(uPattern, surfaceCoord(n) / uPatternScale);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if (diffuse > 0.0) diffuse *= sunlight(n);
    vec3 lit = base.rgb * max(vec3(uAmbient) + uLightColor * diffuse, vec3(uLeastLight));
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

}  // namespace kampus::render
