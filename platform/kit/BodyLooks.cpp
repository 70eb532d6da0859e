// The bare bodies, the heads and the skin colours.
#include "platform/kit/Catalog.h"

namespace kampus::kit::catalog {
namespace {
using S = MeshShape;

// Shared by the three heads that have a mouth part; the bearded one has none.
constexpr std::uint32_t kMouth = 0xb5574b;

const Look kMaleTorso = {
    flesh("Neck", Bone::Neck, S::Cylinder, {0, 0, 0}, {1, 1, 1}),
    flesh("Chest", Bone::Chest, S::Box, {0, 0, 0}, {1, 1, 1}),
    flesh("Waist", Bone::Waist, S::Box, {0, 0, 0}, {1, 1, 1}),
    flesh("Hips", Bone::Hips, S::Box, {0, 0, 0}, {1, 1, 1}),
};

// Copies the four male parts and adds one, so a change to kMaleTorso changes both bodies.
Look femaleTorso() {
    Look l = kMaleTorso;
    l.push_back(flesh("Bust", Bone::Bust, S::Sphere, {0, 0, 0}, {1, 1, 1}));
    return l;
}

// Each pair is listed once, for one side, with a trailing true. Taking the triples as centre and
// size of a unit shape, the arm spans -0.42 to 0.5 and the hand -0.585 to -0.415, so the two
// overlap slightly and leave no gap.
const Look kArms = {
    flesh("Arm", Bone::ArmR, S::Capsule, {0, 0.04f, 0}, {1, 0.92f, 1}, true),
    flesh("Hand", Bone::ArmR, S::Sphere, {0, -0.5f, 0}, {1.15f, 0.17f, 1.15f}, true),
};
const Look kLegs = {flesh("Leg", Bone::LegR, S::Capsule, {0, 0, 0}, {1, 1, 1}, true)};
const Look kFeet = {flesh("Foot", Bone::FootR, S::Box, {0, 0, 0}, {1, 1, 1}, true)};
// Gives bareBody something to refer to for the remaining groups, so callers get an empty look and
// need no null case.
const Look kNothing;

}  // namespace

const Look& bareBody(BodyKind kind, PartGroup group) {
    // Built from kMaleTorso on the first call, so that call must come after this file's constants
    // are initialised, not from another file's static initialiser.
    static const Look female = femaleTorso();
    switch (group) {
        // Only the torso depends on the body kind; arms, legs and feet are shared.
        case PartGroup::Torso: return kind == BodyKind::Male ? kMaleTorso : female;
        case PartGroup::Arms: return kArms;
        case PartGroup::Legs: return kLegs;
        case PartGroup::Feet: return kFeet;
        default: return kNothing;
    }
}

const std::vector<Look>& heads() {
    // Painted parts fix their own colour, while flesh parts name none. Features are placed to suit
    // their skull: on a sphere of radius 0.5, the first head's eye centre lies about 0.478 from
    // the middle, just below the surface, so the eye shows only in part. Resizing a skull
    // therefore means moving its features too. Inserting a head shifts the index of those after
    // it.
    static const std::vector<Look> list = {
        {   // round, brown eyes
            flesh("Skull", Bone::Head, S::Sphere, {0, 0, 0}, {1, 1, 1}),
            paint("Eye", Bone::Head, S::Sphere, {0.22f, 0.06f, 0.42f}, {0.16f, 0.12f, 0.12f}, 0x4a2c1a, true),
            paint("Brow", Bone::Head, S::Box, {0.22f, 0.2f, 0.44f}, {0.26f, 0.05f, 0.08f}, 0x3a2414, true),
            flesh("Nose", Bone::Head, S::Sphere, {0, -0.06f, 0.5f}, {0.16f, 0.2f, 0.16f}),
            paint("Mouth", Bone::Head, S::Box, {0, -0.26f, 0.44f}, {0.3f, 0.04f, 0.06f}, kMouth),
        },
        {   // long face with a square jaw, blue eyes
            flesh("Skull", Bone::Head, S::Sphere, {0, 0.02f, 0}, {0.92f, 1.08f, 0.98f}),
            flesh("Jaw", Bone::Head, S::Box, {0, -0.28f, 0.06f}, {0.7f, 0.32f, 0.78f}),
            paint("Eye", Bone::Head, S::Sphere, {0.2f, 0.08f, 0.41f}, {0.14f, 0.1f, 0.1f}, 0x2f6fb3, true),
            paint("Brow", Bone::Head, S::Box, {0.2f, 0.22f, 0.43f}, {0.3f, 0.04f, 0.08f}, 0x141414, true),
            flesh("Nose", Bone::Head, S::Box, {0, -0.04f, 0.49f}, {0.14f, 0.26f, 0.16f}),
            paint("Mouth", Bone::Head, S::Box, {0, -0.3f, 0.46f}, {0.26f, 0.04f, 0.06f}, kMouth),
        },
        {   // wide face with ears, green eyes, thick brows
            flesh("Skull", Bone::Head, S::Sphere, {0, 0, 0}, {1.08f, 0.96f, 1}),
            flesh("Ear", Bone::Head, S::Sphere, {0.52f, 0, 0}, {0.14f, 0.3f, 0.2f}, true),
            paint("Eye", Bone::Head, S::Sphere, {0.24f, 0.05f, 0.42f}, {0.18f, 0.14f, 0.12f}, 0x3c8d4f, true),
            paint("Brow", Bone::Head, S::Box, {0.24f, 0.19f, 0.44f}, {0.3f, 0.07f, 0.08f}, 0x101010, true),
            flesh("Nose", Bone::Head, S::Sphere, {0, -0.08f, 0.5f}, {0.22f, 0.18f, 0.2f}),
            paint("Mouth", Bone::Head, S::Box, {0, -0.26f, 0.45f}, {0.36f, 0.05f, 0.06f}, kMouth),
        },
        {   // bearded, dark eyes
            flesh("Skull", Bone::Head, S::Sphere, {0, 0, 0}, {1, 1.02f, 1}),
            paint("Beard", Bone::Head, S::Box, {0, -0.3f, 0.18f}, {0.8f, 0.34f, 0.7f}, 0x2b1d14),
            paint("Eye", Bone::Head, S::Sphere, {0.2f, 0.08f, 0.43f}, {0.14f, 0.1f, 0.1f}, 0x1e1e1e, true),
            paint("Brow", Bone::Head, S::Box, {0.2f, 0.21f, 0.44f}, {0.28f, 0.05f, 0.08f}, 0x2b1d14, true),
            flesh("Nose", Bone::Head, S::Sphere, {0, -0.04f, 0.5f}, {0.18f, 0.22f, 0.18f}),
        },
    };
    return list;
}

const std::vector<RGBA>& skins() {
    // Ordered from light to dark, and built once, so the returned reference stays valid between
    // calls.
    static const std::vector<RGBA> list = {hex(0xf1c9a5), hex(0xd9a27a), hex(0xb57a4f), hex(0x8d5a3a), hex(0x5e3b26)};
    return list;
}

}  // namespace kampus::kit::catalog
