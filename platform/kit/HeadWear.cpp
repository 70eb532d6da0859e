// What the head and the outfit's extras wear: hair styles, hats and accessories (index 0 of hats and
// accessories is "none").
#include "platform/kit/Catalog.h"

namespace kampus::kit::catalog {
namespace {
using S = MeshShape;
}

// Hair hangs on the head box only, and layoutSkeleton gives that box the same size for every body
// shape, so a style keeps its proportions whatever the weights. Unlike hats, index 0 is a real
// style, so a new character starts with short black hair.
const std::vector<Look>& hairs() {
    // The position in the list is the index SetHair stores, so reordering entries changes what a
    // stored index shows. The ponytail is the largest look with 3 pieces, so the hair group gets 3
    // objects and the one-piece styles leave 2 hidden. Its tail is 1.0 * 0.25 = 0.25 tall, which
    // dress turns into a y scale of 0.125 for the capsule.
    static const std::vector<Look> list = {
        {paint("Cap", Bone::Head, S::Sphere, {0, 0.16f, -0.04f}, {1.06f, 0.84f, 1.08f}, 0x1c1a19)},  // short, black
        {   // long, brown
            paint("Cap", Bone::Head, S::Sphere, {0, 0.16f, -0.04f}, {1.08f, 0.86f, 1.1f}, 0x5a3a22),
            paint("Back", Bone::Head, S::Box, {0, -0.45f, -0.35f}, {1.0f, 1.3f, 0.4f}, 0x5a3a22),
        },
        {   // ponytail, dark brown with a red tie
            paint("Cap", Bone::Head, S::Sphere, {0, 0.15f, -0.05f}, {1.06f, 0.84f, 1.08f}, 0x3b2618),
            paint("Tie", Bone::Head, S::Sphere, {0, 0.1f, -0.56f}, {0.22f, 0.22f, 0.22f}, 0xc0392b),
            paint("Tail", Bone::Head, S::Capsule, {0, -0.35f, -0.62f}, {0.26f, 1.0f, 0.26f}, 0x3b2618),
        },
        {   // mohawk, red on a shaved dark cap
            paint("Cap", Bone::Head, S::Sphere, {0, 0.14f, -0.02f}, {1.02f, 0.75f, 1.04f}, 0x2a2a2a),
            paint("Crest", Bone::Head, S::Box, {0, 0.5f, 0}, {0.2f, 0.35f, 1.0f}, 0xa8432a),
        },
        {   // bun, blonde
            paint("Cap", Bone::Head, S::Sphere, {0, 0.16f, -0.04f}, {1.06f, 0.84f, 1.08f}, 0xd9b96a),
            paint("Bun", Bone::Head, S::Sphere, {0, 0.58f, -0.25f}, {0.45f, 0.42f, 0.45f}, 0xd9b96a),
        },
        {paint("Puff", Bone::Head, S::Sphere, {0, 0.22f, -0.06f}, {1.45f, 1.2f, 1.45f}, 0x24170f)},  // afro
        {   // silver side part
            paint("Cap", Bone::Head, S::Sphere, {0, 0.17f, -0.03f}, {1.07f, 0.82f, 1.09f}, 0x9ea3a8),
            paint("Fringe", Bone::Head, S::Box, {0.2f, 0.38f, 0.36f}, {0.7f, 0.18f, 0.35f}, 0x9ea3a8),
        },
    };
    return list;
}

// Hats are dressed independently of the hair, which stays in place underneath, so a crown has to
// be larger than the hair it covers. In head heights from the head's centre, the baseball crown
// tops out at 0.3 + 0.62 / 2 = 0.61, just above the short hair's 0.16 + 0.84 / 2 = 0.58.
const std::vector<Look>& hats() {
    // The empty first look places nothing, so dress hides the whole group. It has to stay first,
    // because elements_ starts at 0 and a new character wears no hat.
    static const std::vector<Look> list = {
        {},
        {   // baseball cap
            paint("Crown", Bone::Head, S::Sphere, {0, 0.3f, -0.02f}, {1.1f, 0.62f, 1.12f}, 0xc0392b),
            paint("Visor", Bone::Head, S::Box, {0, 0.2f, 0.56f}, {0.85f, 0.06f, 0.55f}, 0x962d22),
            paint("Button", Bone::Head, S::Sphere, {0, 0.6f, 0}, {0.12f, 0.08f, 0.12f}, 0x962d22),
        },
        {   // beanie
            paint("Knit", Bone::Head, S::Sphere, {0, 0.3f, -0.02f}, {1.12f, 0.8f, 1.14f}, 0x2e7d4f),
            paint("Band", Bone::Head, S::Cylinder, {0, 0.12f, -0.02f}, {1.14f, 0.16f, 1.16f}, 0x1f5c39),
            paint("Pompom", Bone::Head, S::Sphere, {0, 0.72f, 0}, {0.3f, 0.3f, 0.3f}, 0xf2f2f2),
        },
        {   // graduation cap
            paint("Crown", Bone::Head, S::Cylinder, {0, 0.38f, 0}, {1.05f, 0.32f, 1.05f}, 0x151515),
            paint("Board", Bone::Head, S::Box, {0, 0.56f, 0}, {1.55f, 0.05f, 1.55f}, 0x151515),
            paint("Tassel", Bone::Head, S::Box, {0.6f, 0.35f, 0.3f}, {0.06f, 0.45f, 0.06f}, 0xe0b03a),
        },
        {   // straw hat
            paint("Brim", Bone::Head, S::Cylinder, {0, 0.3f, 0}, {1.9f, 0.04f, 1.9f}, 0xd8b56b),
            paint("Crown", Bone::Head, S::Cylinder, {0, 0.48f, 0}, {1.0f, 0.38f, 1.0f}, 0xd8b56b),
            paint("Ribbon", Bone::Head, S::Cylinder, {0, 0.35f, 0}, {1.02f, 0.1f, 1.02f}, 0x2c3e75),
        },
    };
    return list;
}

// An accessory may mix bones: the scarf wraps the neck while its end lies on the chest. Pieces on
// the chest move with its depth. The backpack's inner face is at -0.85 + 0.6 / 2 = -0.55 chest
// depths, exactly where the back of a shirt 1.1 deep lies.
const std::vector<Look>& accessories() {
    // Mirrored pieces on the head or chest are written once, for +x. A lens at 0.22 and 0.3 wide
    // covers 0.07 to 0.37, its twin covers the same on the other side, and the bridge from -0.08
    // to 0.08 closes the gap.
    static const std::vector<Look> list = {
        {},
        {   // glasses
            paint("Lens", Bone::Head, S::Box, {0.22f, 0.06f, 0.5f}, {0.3f, 0.2f, 0.04f}, 0x1b2a38, true),
            paint("Bridge", Bone::Head, S::Box, {0, 0.08f, 0.52f}, {0.16f, 0.03f, 0.03f}, 0x222222),
            paint("Temple", Bone::Head, S::Box, {0.5f, 0.08f, 0.15f}, {0.03f, 0.03f, 0.7f}, 0x222222, true),
        },
        {   // backpack
            paint("Pack", Bone::Chest, S::Box, {0, -0.1f, -0.85f}, {0.85f, 1.0f, 0.6f}, 0x24466e),
            paint("Pocket", Bone::Chest, S::Box, {0, -0.35f, -1.17f}, {0.6f, 0.4f, 0.1f}, 0x2f5d8f),
            paint("Strap", Bone::Chest, S::Box, {0.28f, 0.05f, 0.52f}, {0.12f, 1.0f, 0.05f}, 0x1a2c44, true),
        },
        {   // scarf
            paint("Wrap", Bone::Neck, S::Cylinder, {0, 0, 0}, {1.9f, 0.9f, 1.9f}, 0xd35400),
            paint("End", Bone::Chest, S::Box, {0.2f, 0.2f, 0.55f}, {0.18f, 0.5f, 0.08f}, 0xd35400),
        },
        {   // headphones
            paint("Band", Bone::Head, S::Box, {0, 0.55f, 0}, {1.1f, 0.08f, 0.2f}, 0x1a1a1a),
            paint("Cup", Bone::Head, S::Box, {0.52f, 0, 0}, {0.16f, 0.4f, 0.4f}, 0xc0392b, true),
        },
    };
    return list;
}

}  // namespace kampus::kit::catalog
