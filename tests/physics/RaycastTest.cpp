/*
 * Casts rays at boxes, spheres and capsules placed at known distances and checks which collider is
 * met, and how far away. Most tests put walls on the +z axis and cast from the origin, so the
 * expected distance is simply the z of the near face. Together they cover ray length, layer masks,
 * triggers, the order of hits, colliders changed after creation, and shapes with their own size,
 * offset, scale or rotation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace kampus {
namespace {

// A 1 m box whose near face is `distance` ahead of the origin along +z.
BoxCollider& wallAhead(test::PhysicsScene& s, const char* name, float distance, int layer = 0) {
    // The box is 1 m deep, so its centre lies half a metre behind the near face: a distance of 2
    // gives a centre at z = 2.5.
    BoxCollider& b = s.box(name, {0, 0, distance + 0.5f}, {1, 1, 1});
    b.gameObject().layer = layer;
    return b;
}

TEST(Raycast, MeetsOnlyWhatIsWithinItsLength) {
    struct Case {
        float wallAt;
        bool hits;
    };
    // The two walls lie just inside and just outside the ray's length of 3.
    for (const Case c : {Case{2.9f, true}, Case{3.1f, false}}) {
        test::PhysicsScene scene;
        BoxCollider& wall = wallAhead(scene, "wall", c.wallAt);
        const auto hit = scene.physics().Raycast({0, 0, 0}, Vec3::forward(), 3.f);
        // Must be an assertion that ends the test: a wrong miss would otherwise reach the
        // dereferences below.
        ASSERT_EQ(hit.has_value(), c.hits) << c.wallAt;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, &wall);
        EXPECT_NEAR(hit->distance, c.wallAt, 1e-3);
        EXPECT_NEAR(hit->point.z, c.wallAt, 1e-3);
        // The normal points out of the face that was met, back towards the ray's origin.
        EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    }
}

TEST(Raycast, LayerMaskChoosesWhatTheRayMeets) {
    constexpr int kUsable = 8;
    struct Case {
        unsigned mask;
        bool hits;
    };
    // Bit n of the mask admits layer n. The wall is on layer 8, so the mask with only bit 8 meets
    // it, while the mask of all other bits and the mask of layer 0 alone both miss it.
    for (const Case c : {Case{kAllLayers, true}, Case{1u << kUsable, true}, Case{~(1u << kUsable), false},
                         Case{1u << 0, false}}) {
        test::PhysicsScene scene;
        wallAhead(scene, "usable", 2, kUsable);
        EXPECT_EQ(scene.physics().Raycast({0, 0, 0}, Vec3::forward(), 10, c.mask).has_value(), c.hits) << c.mask;
    }
}

TEST(Raycast, TheNearestColliderHidesTheOnesBehind) {
    test::PhysicsScene scene;
    // The far wall is made first, so a result that followed creation order instead of distance
    // would fail here.
    BoxCollider& far = wallAhead(scene, "far", 6);
    BoxCollider& near = wallAhead(scene, "near", 2);
    BoxCollider& zone = wallAhead(scene, "zone", 1);
    zone.isTrigger = true;
    Physics& physics = scene.physics();
    EXPECT_EQ(physics.Raycast({0, 0, 0}, Vec3::forward())->collider, &near) << "triggers are passed through";
    EXPECT_EQ(physics.Raycast({0, 0, 0}, Vec3::forward(), 10, kAllLayers, QueryTriggers::Collide)->collider, &zone);
    near.gameObject().layer = 3;
    // The trigger at 1 m is still skipped by default and the wall at 2 m is masked out, which
    // leaves the one at 6 m.
    EXPECT_EQ(physics.Raycast({0, 0, 0}, Vec3::forward(), 10, ~(1u << 3))->collider, &far)
        << "a masked-out collider hides nothing";
}

TEST(Raycast, CollidersFollowTheirObjectAndLeaveWhenInactive) {
    test::PhysicsScene scene;
    BoxCollider& wall = wallAhead(scene, "wall", 2);
    Physics& physics = scene.physics();
    // Nothing is flushed or stepped between these changes and the casts, so each query must see
    // the current transform and size. The near face moves to 5.5 - 0.5 = 5, and then to 5.5 - 1.5
    // = 4 once the box is 3 m deep.
    wall.gameObject().localPosition = {0, 0, 5.5f};
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, Vec3::forward())->distance, 5, 1e-3);
    wall.size = {1, 1, 3};
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, Vec3::forward())->distance, 4, 1e-3) << "a resized box";
    wall.gameObject().SetActive(false);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vec3::forward()).has_value());
    wall.gameObject().SetActive(true);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, Vec3::forward()).has_value());
}

TEST(Raycast, EachShapeIsMetAtItsSizeAndItsObjectsScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;  // to an object at (0, 0, 10)
        Vec3 origin, direction;
        float distance;
    };
    // Each distance is that of the surface, not of the object's centre at z = 10: a box 2 m deep,
    // for instance, is met at 10 - 1 = 9.
    const Case cases[] = {
        {"box", [](GameObject& o) { o.AddComponent<BoxCollider>().size = {1, 1, 2}; }, {0, 0, 0}, Vec3::forward(), 9},
        {"scaled box",
         [](GameObject& o) {
             o.localScale = {2, 2, 2};
             o.AddComponent<BoxCollider>();
         },
         {0, 0, 0}, Vec3::forward(), 9},
        {"box off centre",
         [](GameObject& o) {
             auto& b = o.AddComponent<BoxCollider>();
             // The offset moves the box's centre to z = 7, so its near face is at 6.5.
             b.center = {0, 0, -3};
         },
         {0, 0, 0}, Vec3::forward(), 6.5f},
        {"turned box",
         [](GameObject& o) {
             // Turned by 45 degrees, the unit box shows an edge to the ray, half a diagonal or
             // about 0.707 in front of its centre.
             o.localRotation = Quat::euler(0, 45, 0);
             o.AddComponent<BoxCollider>();
         },
         {0, 0, 0}, Vec3::forward(), 10 - std::sqrt(0.5f)},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 2; }, {0, 0, 0}, Vec3::forward(), 8},
        {"capsule from above",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 0.5f;
             // The height includes the round caps: the top is 1.5 above the centre, so a ray
             // starting 10 above it travels 8.5.
             c.height = 3;
         },
         {0, 10, 10}, -Vec3::up(), 8.5f},
        {"capsule from the side", [](GameObject& o) { o.AddComponent<CapsuleCollider>(); }, {0, 0, 0}, Vec3::forward(),
         9.5f},
    };
    for (const Case& c : cases) {
        test::PhysicsScene scene;
        GameObject& o = scene.engine.CreateObject(c.name);
        o.localPosition = {0, 0, 10};
        c.add(o);
        // These colliders are added directly and not through the scene's box(), so the flush which
        // that makes is needed here.
        scene.engine.FlushPending();
        const auto hit = scene.physics().Raycast(c.origin, c.direction);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3) << c.name;
    }
}

// A zero vector cannot be normalized into a direction, and a zero length reaches nothing; both
// must give an empty result.
TEST(Raycast, NoDirectionOrNoLengthMeetsNothing) {
    test::PhysicsScene scene;
    wallAhead(scene, "wall", 2);
    EXPECT_FALSE(scene.physics().Raycast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(scene.physics().Raycast({0, 0, 0}, Vec3::forward(), 0).has_value());
}

}  // namespace
}  // namespace kampus
