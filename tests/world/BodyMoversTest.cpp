// What moves the local player's body: the teleport menu, trigger teleporters and seats, on a small
// scene with a player that has a movement controller and a character collider.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerInput.h"
#include "tests/support/TempDir.h"
#include "world/KursiHelper.h"
#include "world/OffworldTeleporter.h"
#include "world/TeleporterHelper.h"

namespace kampus::test {
namespace {

// Steps a simulated engine at sixty frames a second and compares the body's place, and whether it
// may move, just before and just after each delayed transfer. The shared fixture builds the game
// state and the teleport menu; a test then spawns a body and, for the menu and the seats,
// registers it as the local player, in that order. Derived fixtures add a trigger volume or
// chairs. Menu and trigger transfers keep the movement controller and the character collider off
// until they end, so those two switches show whether a transfer still holds the body.
constexpr double kFrame = 1.0 / 60.0;

bool near(Vec3 a, Vec3 b) { return Vec3::distance(a, b) < 1e-3f; }
// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the limit of 0.9999 lets through about 1.6 degrees of difference.
bool near(Quat a, Quat b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(dot) > 0.9999f;
}

class BodyMovers : public ::testing::Test {
protected:
    BodyMovers() {
        engine.MakeCurrent();
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        GameObject& menu = engine.CreateObject("TeleportMenu");
        teleporter = &menu.AddComponent<TeleporterHelper>();
        teleporter->panjiPos = {10, 0, 4};
        teleporter->panjiRot = {0, 90, 0};
        teleporter->daftarPos = {-6, 4, 2};
        teleporter->daftarRot = {0, 180, 0};
        game->teleporterHelper = teleporter;
        // Bodies stay where a test puts them: only the transfers under test move them.
        engine.service<Physics>().gravity = Vec3::zero();
        engine.FlushPending();
    }

    // The local player: tagged, with the movement controller, the input values and the character
    // collider; `capsule` adds a second collider that meets trigger volumes while the first is off.
    GameObject& spawnPlayer(Vec3 at, bool capsule = false) {
        // The body is only placed in the scene here. Until becomeLocal runs, the game state has no
        // current player, which is what the tests without a local player rely on.
        GameObject& p = engine.CreateObject("Player");
        p.tag = "Player";
        p.localPosition = at;
        controller = &p.AddComponent<PlayerCharacterController>();
        input = &p.AddComponent<PlayerInput>();
        collider = &p.AddComponent<CharacterController>();
        if (capsule) p.AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        engine.FlushPending();
        player = &p;
        return p;
    }
    // Must follow spawnPlayer, which fills the two pointers copied here; before that both are
    // null.
    void becomeLocal() {
        game->_currentPlayer = player;
        teleporter->playerRaycast = controller;  // any component of the player object
    }
    // Not the opposite of movable: with just one of the two components switched on, both checks
    // are false, so a half-finished freeze or release fails either expectation.
    bool frozen() const { return !controller->enabled() && !collider->enabled(); }
    bool movable() const { return controller->enabled() && collider->enabled(); }

    TempDir dir;
    // Declared after dir because its configuration is made from that directory; members are
    // destroyed in reverse, so the engine also ends while the directory object still exists.
    Engine engine{testConfig(dir)};
    GameManager* game = nullptr;
    TeleporterHelper* teleporter = nullptr;
    GameObject* player = nullptr;
    PlayerCharacterController* controller = nullptr;
    PlayerInput* input = nullptr;
    CharacterController* collider = nullptr;
};

// Brackets two moments with a few frames' margin. After 28 frames (0.467 s) the body has not
// moved, after 31 (0.517 s) it has, so the move falls around 0.5 s. After 41 frames (0.683 s) it
// is still held and after 44 (0.733 s) it is free, so the release comes around 0.7 s.
TEST_F(BodyMovers, TheMenuFreezesTheBodyMovesItAndFreesItAgain) {
    spawnPlayer({1, 0, 1});
    becomeLocal();
    teleporter->PanjiPosTp();
    EXPECT_TRUE(frozen());
    engine.Advance(0.5 - 2 * kFrame, kFrame);
    EXPECT_TRUE(near(player->position(), {1, 0, 1}));
    engine.Advance(3 * kFrame, kFrame);
    EXPECT_TRUE(near(player->position(), {10, 0, 4}));
    EXPECT_TRUE(near(player->rotation(), Quat::euler(0, 90, 0)));
    EXPECT_TRUE(frozen());
    engine.Advance(0.2 - 2 * kFrame, kFrame);
    EXPECT_TRUE(frozen());
    engine.Advance(3 * kFrame, kFrame);
    EXPECT_TRUE(movable());
}

TEST_F(BodyMovers, TheMenuWithoutALocalPlayerDoesNothing) {
    spawnPlayer({1, 0, 1});  // somebody's copy, not the local player's yet
    teleporter->Ruang1998PosTp();
    teleporter->PanjiPosTp();
    teleporter->InbisPosTp();
    teleporter->PrestasiPosTp();
    teleporter->InterPosTp();
    teleporter->DaftarKuliahPosTp();
    EXPECT_TRUE(movable());
    // One second outlasts the roughly 0.7 s of a whole transfer, so a move that was wrongly
    // started would show up here.
    engine.Advance(1, kFrame);
    EXPECT_TRUE(near(player->position(), {1, 0, 1}));
}

class TriggerTeleport : public BodyMovers {
protected:
    TriggerTeleport() {
        GameObject& volume = engine.CreateObject("Portal");
        volume.localPosition = {0, 1, 10};
        // Two units deep around z = 10, the volume spans z from 9 to 11. A walk to z = 10 lands in
        // its middle, and z = 4 is well clear of it.
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        target = &engine.CreateObject("Target");
        target->localPosition = {30, 2, -5};
        portal = &volume.AddComponent<OffworldTeleporter>();
        portal->targtet = target;
        engine.FlushPending();
        engine.service<Physics>();
    }
    void walkIn() { player->SetPosition({0, 1, 10}); }
    void walkOut() { player->SetPosition({0, 1, 4}); }

    GameObject* target = nullptr;
    OffworldTeleporter* portal = nullptr;
    Log::Capture log;
};

TEST_F(TriggerTeleport, OnlyPlayersAreSentToWhereTheTargetWasAtEntry) {
    GameObject& crate = engine.CreateObject("Crate");
    crate.localPosition = {0, 1, 4};
    crate.AddComponent<BoxCollider>();
    engine.FlushPending();
    engine.Advance(0.1, kFrame);
    // The crate starts outside and is then moved in, so the volume meets it as a new entry. It
    // leaves the first log line but not the second, which shows that the tag check comes between
    // them.
    crate.localPosition = {0, 1, 10};
    engine.Advance(0.1, kFrame);
    EXPECT_EQ(log.count("Detect1"), 1);
    EXPECT_EQ(log.count("Detect2"), 0);
    crate.Destroy();

    const Quat facing = Quat::euler(0, 30, 0);
    // This body is never made the local player: the portal goes by what enters it, not by the game
    // state's current player. It has a single collider, hence exactly one "TP" below.
    spawnPlayer({0, 1, 4}).localRotation = facing;
    engine.Advance(0.1, kFrame);
    walkIn();
    engine.Advance(2 * kFrame, kFrame);
    EXPECT_TRUE(log.contains("Detect2"));
    EXPECT_EQ(log.count("TP"), 1);
    EXPECT_TRUE(frozen());
    target->localPosition = {-50, 0, 0};  // moved after the entry: the transfer keeps its destination
    engine.Advance(0.75, kFrame);
    EXPECT_TRUE(near(player->position(), {30, 2, -5}));
    // Unlike the menu, which also turns the body, the portal leaves the rotation as it was at
    // entry.
    EXPECT_TRUE(near(player->rotation(), facing));
    EXPECT_TRUE(movable());
}

TEST_F(TriggerTeleport, TwoEntriesInQuickSuccessionGiveControlBackAfterTheSecond) {
    spawnPlayer({0, 1, 4}, true);
    engine.Advance(0.1, kFrame);
    walkIn();
    engine.Advance(0.1, kFrame);
    walkOut();
    engine.Advance(0.1, kFrame);
    const int first = log.count("TP");  // one per collider of the body
    EXPECT_GE(first, 1);
    walkIn();  // the second entry, 0.2 s after the first, met by the collider still on
    engine.Advance(2 * kFrame, kFrame);
    EXPECT_EQ(log.count("TP"), first + 1);
    // 0.7 s after the first entry the first transfer ends, but the second still holds the body.
    engine.Advance(0.55, kFrame);
    EXPECT_TRUE(frozen());
    engine.Advance(0.2, kFrame);  // past 0.7 s after the second entry
    EXPECT_TRUE(movable());
    EXPECT_TRUE(near(player->position(), {30, 2, -5}));
}

class Seats : public BodyMovers {
protected:
    // The sitting point keeps the chair's own position and rotation, so a seated body should end
    // exactly at `at`, turned by `yaw`. The standing point lies one unit along the chair's local z
    // axis, which makes the two distinguishable.
    KursiHelper& seat(const std::string& name, Vec3 at, float yaw) {
        GameObject& chair = engine.CreateObject(name);
        chair.localPosition = at;
        chair.localRotation = Quat::euler(0, yaw, 0);
        auto& kursi = chair.AddComponent<KursiHelper>();
        kursi.dudukPos = &chair.AddChild("DudukPos");
        kursi.berdiriPos = &chair.AddChild("BerdiriPos");
        kursi.berdiriPos->localPosition = {0, 0, 1};
        engine.FlushPending();
        return kursi;
    }
};

TEST_F(Seats, SittingSetsTheExitPointAndPlacesTheBodyAfterAMoment) {
    KursiHelper& chair = seat("Kursi", {4, 0, 4}, 90);
    spawnPlayer({0, 0, 0});
    becomeLocal();
    // The seated flag and the exit point are set within the call, while the body follows later:
    // still at the origin after 10 frames (0.167 s), on the chair after 13 (0.217 s).
    chair.Duduk();
    EXPECT_TRUE(input->Duduk);
    EXPECT_EQ(input->_kursiOutPos, chair.berdiriPos);
    engine.Advance(0.2 - 2 * kFrame, kFrame);
    EXPECT_TRUE(near(player->position(), {0, 0, 0}));
    engine.Advance(3 * kFrame, kFrame);
    EXPECT_TRUE(near(player->position(), {4, 0, 4}));
    EXPECT_TRUE(near(player->rotation(), Quat::euler(0, 90, 0)));
}

TEST_F(Seats, ASecondSeatWhileSeatedDoesNothing) {
    KursiHelper& first = seat("Kursi1", {4, 0, 4}, 0);
    KursiHelper& second = seat("Kursi2", {-4, 0, 8}, 180);
    spawnPlayer({0, 0, 0});
    becomeLocal();
    first.Duduk();
    engine.Advance(0.1, kFrame);
    // Comes 0.1 s after the first call, before that seat has placed the body at about 0.2 s. The
    // refusal must therefore rest on the seated state set at once, not on where the body is.
    second.Duduk();
    engine.Advance(0.5, kFrame);
    EXPECT_EQ(input->_kursiOutPos, first.berdiriPos);
    EXPECT_TRUE(near(player->position(), {4, 0, 4}));
}

TEST_F(Seats, ASeatWithoutALocalPlayerDoesNothing) {
    KursiHelper& chair = seat("Kursi", {4, 0, 4}, 0);
    spawnPlayer({0, 0, 0});
    chair.Duduk();
    // Longer than the 0.2 s a seat waits before placing a body, so a delayed move would be seen.
    engine.Advance(0.5, kFrame);
    EXPECT_FALSE(input->Duduk);
    EXPECT_TRUE(near(player->position(), {0, 0, 0}));
}

}  // namespace
}  // namespace kampus::test
