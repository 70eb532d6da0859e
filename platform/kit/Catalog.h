// The kit's wardrobe as data: every selectable look (and the bare body) is a list of mesh pieces,
// each sized and placed relative to one bone box of the body, so a look follows the body's shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/kit/CharacterModel.h"

namespace kampus::kit::catalog {

// Boxes of the body the pieces hang on. Right-side bones sit at +x (the body faces +z).
enum class Bone { Head, Neck, Chest, Bust, Waist, Hips, ArmR, ArmL, LegR, LegL, FootR, FootL };
inline constexpr int kBoneCount = 12;

struct Piece {
    const char* name;
    Bone bone;
    MeshShape shape;
    Vec3 offset;  // from the bone's centre, in units of the bone's size
    Vec3 size;    // in units of the bone's size
    RGBA color{};
    bool skin = false;    // drawn in the skin colour instead of `color`
    bool mirror = false;  // also placed on the other side (a right-side bone's twin, or x negated)
};
using Look = std::vector<Piece>;

constexpr RGBA hex(std::uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, 1};
}

// Table shorthands: a coloured piece, and a piece in the skin colour.
inline Piece paint(const char* name, Bone bone, MeshShape shape, Vec3 offset, Vec3 size, std::uint32_t rgb,
                   bool mirror = false) {
    return {name, bone, shape, offset, size, hex(rgb), false, mirror};
}
inline Piece flesh(const char* name, Bone bone, MeshShape shape, Vec3 offset, Vec3 size, bool mirror = false) {
    return {name, bone, shape, offset, size, RGBA{}, true, mirror};
}

const std::vector<Look>& heads();
const std::vector<Look>& hairs();
const std::vector<Look>& hats();         // 0: none
const std::vector<Look>& accessories();  // 0: none
const std::vector<Look>& shirts();
const std::vector<Look>& trousers();
const std::vector<Look>& shoes();
const std::vector<Look>& elements(ClothingPart part);
const std::vector<RGBA>& skins();
// The bare body's pieces of a skin group (Torso, Arms, Legs, Feet); empty for the other groups.
const Look& bareBody(BodyKind kind, PartGroup group);

// The most pieces any look of the group places (mirrored pieces count twice).
int piecesNeeded(PartGroup group);

}  // namespace kampus::kit::catalog
