// Shirts, trousers and shoes. Each covers the bone boxes of the bare body a little larger, so the
// clothes follow every body shape.
#include "platform/kit/Catalog.h"

namespace kampus::kit::catalog {
namespace {
using S = MeshShape;

// The trunk of a shirt in one colour: chest, belly and (for a female body with a chest shape) bust.
Look shirtTrunk(std::uint32_t rgb) {
    return {
        paint("Front", Bone::Chest, S::Box, {0, 0, 0}, {1.06f, 1.04f, 1.1f}, rgb),
        paint("Belly", Bone::Waist, S::Box, {0, 0, 0}, {1.07f, 1.1f, 1.1f}, rgb),
        paint("BustCover", Bone::Bust, S::Sphere, {0, 0, 0.05f}, {1.08f, 1.08f, 1.12f}, rgb),
    };
}
Piece shortSleeve(std::uint32_t rgb) {
    return paint("Sleeve", Bone::ArmR, S::Cylinder, {0, 0.34f, 0}, {1.3f, 0.3f, 1.3f}, rgb, true);
}
Piece longSleeve(std::uint32_t rgb) {
    return paint("Sleeve", Bone::ArmR, S::Cylinder, {0, 0.06f, 0}, {1.25f, 0.86f, 1.25f}, rgb, true);
}
Look with(Look base, std::initializer_list<Piece> extra) {
    base.insert(base.end(), extra);
    return base;
}

Piece seat(std::uint32_t rgb) { return paint("Seat", Bone::Hips, S::Box, {0, 0, 0}, {1.06f, 1.08f, 1.08f}, rgb); }
Piece longLeg(std::uint32_t rgb) {
    return paint("PantLeg", Bone::LegR, S::Cylinder, {0, 0.04f, 0}, {1.15f, 0.92f, 1.15f}, rgb, true);
}

}  // namespace

const std::vector<Look>& shirts() {
    static const std::vector<Look> list = {
        with(shirtTrunk(0xf0f0f0), {shortSleeve(0xf0f0f0)}),  // white t-shirt
        with(shirtTrunk(0x2f6fb3),                             // blue long sleeves with cuffs
             {longSleeve(0x2f6fb3),
              paint("Cuff", Bone::ArmR, S::Cylinder, {0, -0.38f, 0}, {1.35f, 0.08f, 1.35f}, 0x5b93cf, true)}),
        with(shirtTrunk(0xb83232),  // red polo with a white collar
             {shortSleeve(0xb83232), paint("Collar", Bone::Neck, S::Cylinder, {0, -0.2f, 0}, {1.5f, 0.5f, 1.5f}, 0xffffff)}),
        with(shirtTrunk(0x1f6b4a),  // green campus jacket with a zip
             {longSleeve(0x1f6b4a), paint("Collar", Bone::Neck, S::Cylinder, {0, -0.1f, 0}, {1.6f, 0.7f, 1.6f}, 0x164d35),
              paint("Zip", Bone::Chest, S::Box, {0, 0, 0.56f}, {0.06f, 1.0f, 0.04f}, 0xe0b03a),
              paint("ZipLow", Bone::Waist, S::Box, {0, 0, 0.56f}, {0.07f, 1.1f, 0.04f}, 0xe0b03a)}),
        with(shirtTrunk(0x7d8590),  // grey hoodie
             {longSleeve(0x7d8590), paint("Hood", Bone::Chest, S::Sphere, {0, 0.55f, -0.45f}, {0.7f, 0.35f, 0.5f}, 0x6b7280),
              paint("Pocket", Bone::Waist, S::Box, {0, -0.05f, 0.55f}, {0.6f, 0.6f, 0.06f}, 0x6b7280)}),
        shirtTrunk(0xe7b416),       // yellow tank top: no sleeves
        with(shirtTrunk(0x8a5a2b),  // brown patterned shirt
             {shortSleeve(0x8a5a2b), paint("Band", Bone::Chest, S::Box, {0, 0.25f, 0.56f}, {1.0f, 0.1f, 0.03f}, 0xe0b03a),
              paint("BandLow", Bone::Chest, S::Box, {0, -0.15f, 0.56f}, {1.0f, 0.1f, 0.03f}, 0xe0b03a)}),
    };
    return list;
}

const std::vector<Look>& trousers() {
    static const std::vector<Look> list = {
        {seat(0x2c4a7a), longLeg(0x2c4a7a),  // jeans with a belt
         paint("Belt", Bone::Hips, S::Box, {0, 0.4f, 0}, {1.08f, 0.2f, 1.1f}, 0x5b3a1e)},
        {seat(0xc2a46e),  // khaki shorts
         paint("PantLeg", Bone::LegR, S::Cylinder, {0, 0.3f, 0}, {1.2f, 0.42f, 1.2f}, 0xc2a46e, true)},
        {seat(0x22252b), longLeg(0x22252b),  // black slacks
         paint("Belt", Bone::Hips, S::Box, {0, 0.4f, 0}, {1.08f, 0.2f, 1.1f}, 0x0c0c0c)},
        {seat(0x1c2d5a), longLeg(0x1c2d5a),  // track pants with a side stripe
         paint("Stripe", Bone::LegR, S::Box, {0.55f, 0.04f, 0}, {0.1f, 0.92f, 0.3f}, 0xf4f4f4, true)},
        {seat(0x7b2d3a),  // skirt
         paint("Skirt", Bone::Hips, S::Cylinder, {0, -1.3f, 0}, {1.35f, 2.8f, 1.5f}, 0x7b2d3a)},
    };
    return list;
}

const std::vector<Look>& shoes() {
    static const std::vector<Look> list = {
        {paint("Upper", Bone::FootR, S::Box, {0, 0.15f, 0}, {1.12f, 1.1f, 1.06f}, 0xf4f4f4, true),  // sneakers
         paint("Sole", Bone::FootR, S::Box, {0, -0.4f, 0}, {1.16f, 0.3f, 1.1f}, 0x9a9a9a, true)},
        {paint("Upper", Bone::FootR, S::Box, {0, 0.1f, 0}, {1.14f, 1.15f, 1.06f}, 0x5b3a1e, true),  // boots
         paint("Shaft", Bone::LegR, S::Cylinder, {0, -0.38f, 0}, {1.2f, 0.22f, 1.2f}, 0x5b3a1e, true)},
        {paint("Sole", Bone::FootR, S::Box, {0, -0.35f, 0}, {1.15f, 0.35f, 1.08f}, 0xb08a5a, true),  // sandals
         paint("Strap", Bone::FootR, S::Box, {0, 0.1f, 0.2f}, {1.15f, 0.3f, 0.2f}, 0x6b4a2b, true)},
        {paint("Upper", Bone::FootR, S::Box, {0, 0.05f, 0.02f}, {1.1f, 1.05f, 1.1f}, 0x121212, true),  // formal
         paint("Heel", Bone::FootR, S::Box, {0, -0.35f, -0.38f}, {1.0f, 0.3f, 0.25f}, 0x2b2b2b, true)},
    };
    return list;
}

}  // namespace kampus::kit::catalog
