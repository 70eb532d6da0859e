/*
 * Checks where a character controller ends up after a run of moves and what it reports having
 * touched. Each table row builds its own small world, repeats one displacement and compares the
 * final feet position and grounded state; slopes, collision flags and a disabled controller have
 * tests of their own. The world is built before the character is placed in it, and the feet are
 * read back as the object's position less 1 m.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "tests/physics/PhysicsScene.h"

namespace kampus {
namespace {

struct MoveCase {
    const char* name;
    std::function<void(test::PhysicsScene&)> build;
    Vec3 step;  // displacement of every Move
    int steps;
    Vec3 expectedFeet;
    float tolerance;
    bool grounded;
};

// GoogleTest finds this through argument-dependent lookup and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Added to the walking moves so that the capsule keeps pressing on the ground and stays grounded.
// On its own, ten of them in empty air make a fall of 0.5 m.
constexpr Vec3 kGravityStep{0, -0.05f, 0};

class ControllerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ControllerMoves, EndsWhereTheWorldLetsIt) {
    const MoveCase& c = GetParam();
    test::PhysicsScene scene;
    c.build(scene);
    CharacterController& cc = scene.character({0, 0, 0});
    for (int i = 0; i < c.steps; ++i) cc.Move(c.step);
    // The character starts a skin width above its nominal height, so the tolerance has to cover
    // that gap too.
    const Vec3 feet = cc.gameObject().position() - Vec3{0, 1, 0};
    EXPECT_NEAR(feet.x, c.expectedFeet.x, c.tolerance) << c.name;
    EXPECT_NEAR(feet.y, c.expectedFeet.y, c.tolerance) << c.name;
    EXPECT_NEAR(feet.z, c.expectedFeet.z, c.tolerance) << c.name;
    EXPECT_EQ(cc.isGrounded(), c.grounded) << c.name;
}

// The near face is at 2.5 - 0.5 = 2, so a capsule of radius 0.5 must stop with its centre at x =
// 1.5, although 30 steps of 0.1 would carry it to 3.
void wallAtX2(test::PhysicsScene& s) {
    s.floor();
    s.box("wall", {2.5f, 2, 0}, {1, 4, 40});
}
void ledge(test::PhysicsScene& s, float height) {
    s.floor();
    s.box("ledge", {6, height / 2, 0}, {10, height, 40});  // its near side at x = 1
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerMoves,
    ::testing::Values(
        MoveCase{"walks on a floor", [](auto& s) { s.floor(); }, Vec3{0.1f, 0, 0} + kGravityStep, 20, {2, 0, 0}, 0.05f,
                 true},
        MoveCase{"falls in the air", [](auto&) {}, kGravityStep, 10, {0, -0.5f, 0}, 0.05f, false},
        MoveCase{"stops at a wall", wallAtX2, Vec3{0.1f, 0, 0} + kGravityStep, 30, {1.5f, 0, 0}, 0.05f, true},
        MoveCase{"slides along a wall", wallAtX2, Vec3{0.1f, 0, 0.1f} + kGravityStep, 30, {1.5f, 0, 3}, 0.05f, true},
        MoveCase{"steps up a 0.3 ledge", [](auto& s) { ledge(s, 0.3f); }, Vec3{0.1f, 0, 0} + kGravityStep, 30,
                 {3, 0.3f, 0}, 0.05f, true},
        MoveCase{"does not step up a 0.6 ledge", [](auto& s) { ledge(s, 0.6f); }, Vec3{0.1f, 0, 0} + kGravityStep,
                 30, {0.5f, 0, 0}, 0.05f, true},
        MoveCase{"does not tunnel through a thin wall at 1 m a step",
                 [](auto& s) {
                     s.floor();
                     // The faces are at x = 1.975 and 2.025, so the capsule stops at 1.975 - 0.5 =
                     // 1.475. One step is twenty times the wall's thickness.
                     s.box("thin wall", {2, 2, 0}, {0.05f, 4, 40});
                 },
                 Vec3{1, 0, 0} + kGravityStep, 6, {1.475f, 0, 0}, 0.05f, true},
        MoveCase{"stops under a ceiling",
                 [](auto& s) {
                     s.floor();
                     // Ten moves of 0.2 would lift the feet by 2 m, but the 2 m tall body meets
                     // the underside with its feet at 0.5.
                     s.box("ceiling", {0, 3, 0}, {40, 1, 40});  // underside at 2.5
                 },
                 {0, 0.2f, 0}, 10, {0, 0.5f, 0}, 0.05f, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
        // after the replacement: "steps up a 0.3 ledge" becomes "steps_up_a_0_3_ledge".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A ramp rising towards +x from the origin, `degrees` steep, after a flat floor.
void ramp(test::PhysicsScene& s, float degrees) {
    s.box("floor", {-10, -0.5f, 0}, {20, 1, 40});
    const float a = degrees * 3.14159265f / 180.f;
    const Vec3 along{std::cos(a), std::sin(a), 0}, normal{-std::sin(a), std::cos(a), 0};
    // Going 5 m up the slope and half the thickness down along the normal puts the lower edge of
    // the top face exactly at the origin, flush with the floor.
    s.box("ramp", along * 5 - normal * 0.5f, {10, 1, 40}, Quat::axisAngle(Vec3::forward(), a));
}

TEST(ControllerSlopes, ClimbsASlopeWithinTheLimitAndNotASteeperOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30, true}, Case{60, false}}) {
        test::PhysicsScene scene;
        ramp(scene, c.degrees);
        CharacterController& cc = scene.character({-1.5f, 0, 0});
        // Forty moves ask for 4 m along x, from -1.5 to 2.5, where a 30 degree ramp is about 1.44
        // m high; the bound of 1.0 leaves some room.
        for (int i = 0; i < 40; ++i) cc.Move(Vec3{0.1f, -0.1f, 0});
        const Vec3 feet = cc.gameObject().position() - Vec3{0, 1, 0};
        if (c.climbs) {
            EXPECT_GT(feet.y, 1.0f) << c.degrees;
            EXPECT_TRUE(cc.isGrounded()) << c.degrees;
        } else {
            EXPECT_LT(feet.y, 0.5f) << c.degrees;
            EXPECT_LT(feet.x, 0.5f) << c.degrees;
        }
    }
}

TEST(ControllerFlags, ReportsWhatTheLastMoveTouched) {
    test::PhysicsScene scene;
    wallAtX2(scene);
    CharacterController& cc = scene.character({1.4f, 0, 0});
    // Only 0.1 m is free between the capsule's side at 1.9 and the wall at 2. The move has no
    // downward part, so the floor is not reported.
    EXPECT_EQ(cc.Move({0.3f, 0, 0}), kCollidedSides);
    EXPECT_EQ(cc.Move(kGravityStep), kCollidedBelow);
    EXPECT_EQ(cc.collisionFlags(), kCollidedBelow);
}

TEST(ControllerFlags, ADisabledControllerDoesNotMove) {
    test::PhysicsScene scene;
    scene.floor();
    CharacterController& cc = scene.character({0, 0, 0});
    const Vec3 before = cc.gameObject().position();
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({1, 0, 0}), kCollidedNone);
    EXPECT_EQ(cc.gameObject().position(), before);
}

}  // namespace
}  // namespace kampus
