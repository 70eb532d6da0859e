/*
 * Turns a body kind and three shape weights into the bone boxes that looks are placed on. The
 * weights first become widths and depths, by a separate formula for each kind, and layoutSkeleton
 * then stacks the boxes at fixed heights. Only girths and the sideways or forward positions that
 * depend on them vary; overall height is scaled elsewhere, on the body object.
 */
#include "platform/kit/Skeleton.h"

#include <algorithm>

namespace kampus::kit {
namespace {

using catalog::Bone;

// Widths and depths of the trunk and the limb thickness, before they are stacked.
struct Girths {
    float chestW, chestD, waistW, waistD, hipsW, hipsD, arm, leg;
    Vec3 bust;  // zero when there is no chest shape
};

Girths maleGirths(float fat, float muscles, float thin) {
    // Full thinness takes 30% off. The trunk's muscle terms are added after this factor, so
    // thinness does not shrink them: chest width at thin 1 and muscles 1 is 0.40 * 0.7 + 0.10 =
    // 0.38.
    const float narrow = 1 - 0.3f * thin;
    return {
        .chestW = 0.40f * (1 + 0.35f * fat) * narrow + 0.10f * muscles,
        .chestD = 0.22f * (1 + 0.35f * fat) * narrow + 0.04f * muscles,
        .waistW = 0.34f * (1 + 0.7f * fat) * narrow + 0.02f * muscles,
        .waistD = 0.20f * (1 + 0.8f * fat) * narrow,
        .hipsW = 0.35f * (1 + 0.4f * fat) * narrow,
        .hipsD = 0.21f * (1 + 0.4f * fat) * narrow,
        .arm = 0.085f * (1 + 0.3f * fat) * narrow * (1 + 0.6f * muscles),
        .leg = 0.13f * (1 + 0.35f * fat) * narrow * (1 + 0.2f * muscles),
        .bust = {},
    };
}

Girths femaleGirths(float fat, float slimness, float breast) {
    Girths g{
        .chestW = 0.35f * (1 + 0.35f * fat),
        .chestD = 0.20f * (1 + 0.35f * fat),
        .waistW = 0.30f * (1 + 0.7f * fat) * (1 - 0.35f * slimness),
        .waistD = 0.19f * (1 + 0.8f * fat) * (1 - 0.2f * slimness),
        .hipsW = 0.38f * (1 + 0.45f * fat),
        .hipsD = 0.21f * (1 + 0.4f * fat),
        .arm = 0.075f * (1 + 0.3f * fat),
        .leg = 0.125f * (1 + 0.35f * fat),
        .bust = {},
    };
    // At weight 0 the box stays zero, which is what hides the bust pieces. At weight 1 and fat 0
    // it is 0.28 wide, 0.16 tall and 0.15 deep.
    if (breast > 0) g.bust = {g.chestW * 0.8f, 0.10f + 0.06f * breast, 0.15f * breast};
    return g;
}

}  // namespace

Skeleton layoutSkeleton(BodyKind kind, const float shapes[3]) {
    const float fat = std::clamp(shapes[0], 0.f, 1.f), s1 = std::clamp(shapes[1], 0.f, 1.f),
                s2 = std::clamp(shapes[2], 0.f, 1.f);
    const Girths g = kind == BodyKind::Male ? maleGirths(fat, s1, s2) : femaleGirths(fat, s1, s2);

    // Heights in the unscaled frame: feet 0..0.08, legs to the hips at 0.92, trunk to the
    // shoulders at 1.48, the head's crown at about 1.78 (hair takes it to 1.8).
    Skeleton s{};
    auto set = [&s](Bone b, Vec3 center, Vec3 size) { s[std::size_t(b)] = {center, size}; };
    set(Bone::Head, {0, 1.655f, 0}, {0.22f, 0.25f, 0.24f});
    set(Bone::Neck, {0, 1.51f, 0}, {0.10f, 0.08f, 0.10f});
    set(Bone::Chest, {0, 1.33f, 0}, {g.chestW, 0.30f, g.chestD});
    set(Bone::Waist, {0, 1.09f, 0}, {g.waistW, 0.18f, g.waistD});
    set(Bone::Hips, {0, 0.93f, 0}, {g.hipsW, 0.14f, g.hipsD});
    set(Bone::Bust, {0, 1.35f, g.chestD / 2 + g.bust.z * 0.3f}, g.bust);

    // Arms move outward with the chest, keeping a gap of 0.01: the base male has 0.20 + 0.0425 +
    // 0.01 = 0.2525.
    const float armX = g.chestW / 2 + g.arm / 2 + 0.01f;
    set(Bone::ArmR, {armX, 1.16f, 0}, {g.arm, 0.60f, g.arm});
    set(Bone::ArmL, {-armX, 1.16f, 0}, {g.arm, 0.60f, g.arm});
    // A quarter of the hip width, unless thick legs would then meet; the first term keeps each leg
    // at least 0.01 from the middle. The base male takes 0.35 / 4 = 0.0875 over 0.075.
    const float legX = std::max(g.leg / 2 + 0.01f, g.hipsW / 4);
    set(Bone::LegR, {legX, 0.49f, 0}, {g.leg, 0.86f, g.leg});
    set(Bone::LegL, {-legX, 0.49f, 0}, {g.leg, 0.86f, g.leg});
    set(Bone::FootR, {legX, 0.04f, 0.05f}, {g.leg * 0.95f, 0.08f, 0.26f});
    set(Bone::FootL, {-legX, 0.04f, 0.05f}, {g.leg * 0.95f, 0.08f, 0.26f});
    return s;
}

}  // namespace kampus::kit
