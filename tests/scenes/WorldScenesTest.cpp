// The world scenes are places to walk through: ground under the spawn point and under every point
// of the walkable area, walls all round, buildings a body cannot walk into, steps onto the stage no
// higher than a body steps, buildings named on signs, and characters that can be walked up to.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "lms/KelasManager.h"
#include "player/PlayerStat.h"
#include "player/UIClickable3D.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldNetworking.h"
#include "scenes/WorldTravel.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

constexpr float kFloor = scenes::kWorldFloorY;
const Vec3 kDown{0, -1, 0};

struct WorldScene {
    const char* name;
    void (*build)(Engine&);
    float size;  // side of the walled square the players walk in
};

const WorldScene kBuanamain{"Buanamain", scenes::BuildBuanamain, 160};
const WorldScene kLoby{"Loby", scenes::BuildLoby, 120};
const WorldScene kTamblin{"TamblinStudio", scenes::BuildTamblinStudio, 70};

// Moves its body at `velocity` along the floor, falling while nothing holds it up.
class Walker : public Component {
public:
    Vec3 velocity;
    void FixedUpdate() override {
        const float dt = float(engine().time().fixedDeltaTime);
        gameObject().GetComponent<CharacterController>()->Move((velocity + Vec3{0, -6, 0}) * dt);
    }
};

class WorldScenes : public ::testing::TestWithParam<WorldScene> {
protected:
    void build(const WorldScene& scene) {
        SceneRegistry::add(scene.name, scene.build);
        engine.scenes().LoadSceneNow(scene.name);
        engine.FlushPending();
    }
    Physics& physics() { return engine.service<Physics>(); }
    // A 1.8 m body, 0.3 m across, its feet at `feet`, walking at `velocity`.
    CharacterController& body(Vec3 feet, Vec3 velocity) {
        GameObject& o = engine.CreateObject("Walker");
        o.tag = "Player";
        auto& cc = o.AddComponent<CharacterController>();
        cc.radius = 0.3f;
        cc.height = 1.8f;
        cc.center = {0, 0.9f + cc.skinWidth, 0};
        o.localPosition = feet;
        o.AddComponent<Walker>().velocity = velocity;
        engine.FlushPending();
        return cc;
    }

    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

using AllWorldScenes = WorldScenes;

TEST_P(AllWorldScenes, APlayerSpawnedFallsOntoGround) {
    build(GetParam());
    const Vec3 spawn = PlayerStat::kSpawnPoint;
    const auto hit = physics().Raycast(spawn + Vec3{0, 0.5f, 0}, kDown, 5);
    ASSERT_TRUE(hit) << "nothing under the spawn point";
    EXPECT_NEAR(hit->point.y, kFloor, 0.05f);
    auto& cc = body(spawn, {});
    engine.Advance(1.5);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.gameObject().position().y, kFloor, 0.05f) << "stands on the floor, neither in it nor above";
}

INSTANTIATE_TEST_SUITE_P(Scenes, AllWorldScenes,
                         ::testing::Values(kBuanamain, kLoby, kTamblin,
                                           WorldScene{"Dalam Gedung", scenes::BuildDalamGedung, 0}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_P(WorldScenes, EveryPointOfTheWalkableAreaHasFloor) {
    build(GetParam());
    const float reach = GetParam().size / 2 - 1;
    int holes = 0;
    for (float x = -reach; x <= reach; x += 3)
        for (float z = -reach; z <= reach; z += 3) {
            const auto hit = physics().Raycast({x, kFloor + 40, z}, kDown, 60);
            if (!hit || hit->point.y < kFloor - 0.01f) {
                if (++holes < 5) ADD_FAILURE() << "no floor at " << x << ", " << z;
            }
        }
    EXPECT_EQ(holes, 0);
}

TEST_P(WorldScenes, TheWalkableAreaIsWalledAllRound) {
    build(GetParam());
    const float half = GetParam().size / 2;
    // From the spawn point and from points near each corner, every way out at chest height is blocked.
    const std::vector<Vec3> from{PlayerStat::kSpawnPoint + Vec3{0, 1.2f, 0}, {-half + 3, kFloor + 1.2f, -half + 3},
                                 {half - 3, kFloor + 1.2f, half - 3}};
    for (const Vec3& origin : from)
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 3.14159265f / 12;
            const Vec3 dir{std::cos(a), 0, std::sin(a)};
            EXPECT_TRUE(physics().Raycast(origin, dir, GetParam().size * 1.5f))
                << "open towards " << dir.x << ", " << dir.z << " from " << origin.x << ", " << origin.z;
        }
}

TEST_P(WorldScenes, BuildingsAreNamedOnSigns) {
    build(GetParam());
    std::set<std::string> labels;
    for (auto* m : engine.FindObjectsOfType<MeshRenderer>())
        if (!m->text.empty()) labels.insert(m->text);
    EXPECT_FALSE(labels.empty());
    if (std::string(GetParam().name) == "Buanamain") {
        for (const char* name : {"Gedung Rektorat", "Gedung Kuliah Barat", "Gedung Kuliah Timur", "Perpustakaan"})
            EXPECT_TRUE(labels.count(name)) << name;
    }
    for (const auto& scene : scenes::WorldScenes()) {
        if (scene != GetParam().name) {
            EXPECT_TRUE(labels.count(scenes::WorldSceneLabel(scene))) << "the gate to " << scene;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, WorldScenes, ::testing::Values(kBuanamain, kLoby, kTamblin),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldScenes, AWalkIntoABuildingWallIsStopped) {
    build(kBuanamain);
    // In front of the rectorate, whose front wall stands at z = -17, walking towards it.
    auto& cc = body({-24, kFloor, -12}, {0, 0, -3});
    engine.Advance(4);
    const Vec3 at = cc.gameObject().position();
    EXPECT_LT(at.z, -16) << "walked up to the wall";
    EXPECT_GE(at.z, -17 + cc.radius - 0.05f) << "and not into it";
    EXPECT_NEAR(at.y, kFloor, 0.05f);
}

TEST_F(WorldScenes, StepsLeadUpOntoTheStage) {
    build(kTamblin);
    // From the aisle towards the stage, whose top is 0.8 m up behind three steps.
    auto& cc = body({-28, kFloor, -4}, {0, 0, -2.5f});
    engine.Advance(4);
    const Vec3 at = cc.gameObject().position();
    EXPECT_LT(at.z, -11) << "walked onto the stage";
    EXPECT_NEAR(at.y, kFloor + 0.8f, 0.05f);
}

// The characters the player walks up to: a short ray from in front of them meets something usable.
TEST_F(WorldScenes, DuzovAndTheAssistantCanBeWalkedUpToAndUsed) {
    build(kBuanamain);
    const struct {
        const char* name;
        const char* tooltip;
    } characters[] = {{"duzov", "Bicara dengan duzov"}, {"Asisten", "Tanya Asisten"}};
    for (const auto& c : characters) {
        GameObject* character = engine.Find(c.name);
        ASSERT_TRUE(character) << c.name;
        const Vec3 chest = character->position() + Vec3{0, 1.3f, 0};
        const Vec3 eye = chest + character->forward() * 2;
        const auto hit = physics().Raycast(eye, (chest - eye).normalized(), 3);
        ASSERT_TRUE(hit) << c.name << " is not solid";
        auto* usable = hit->collider->gameObject().GetComponent<UIClickable3D>();
        ASSERT_TRUE(usable) << "the ray meets " << hit->collider->gameObject().name;
        EXPECT_EQ(usable->InteractToolip, c.tooltip);
    }
}

// The class room spot: a body put there stands on the floor where it was put (inside nothing), sees
// the class's board over the benches and can walk up the aisle to it.
TEST_F(WorldScenes, TheClassRoomSpotIsOpenFloorFacingItsBoard) {
    build(kBuanamain);
    KelasManager* kelas = engine.FindObjectOfType<KelasManager>(true);
    ASSERT_TRUE(kelas && kelas->PositionRk && kelas->tclassName);
    const Vec3 spot = kelas->PositionRk->position();
    auto& cc = body(spot, {});
    engine.Advance(1.5);
    EXPECT_TRUE(cc.isGrounded());
    const Vec3 at = cc.gameObject().position();
    EXPECT_NEAR(at.y, kFloor, 0.05f);
    EXPECT_LT(std::abs(at.x - spot.x) + std::abs(at.z - spot.z), 0.05f) << "pushed out of something solid";

    const Vec3 eye = spot + Vec3{0, 1.6f, 0};
    // Along the way the marker faces, which an arriving body takes.
    const auto seen = physics().Raycast(eye, kelas->PositionRk->forward(), 15);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->collider->gameObject().name, "Papan") << "the view meets " << seen->collider->gameObject().name;

    cc.gameObject().GetComponent<Walker>()->velocity = {0, 0, -2};
    engine.Advance(2);
    EXPECT_LT(cc.gameObject().position().z, spot.z - 3.5f) << "the aisle leads to the board";
}

}  // namespace
}  // namespace kampus
