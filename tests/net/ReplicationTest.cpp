// What travels once clients stand: synchronised variables, server and observers calls, transforms
// and animator parameters, over UDP and WebSocket alike.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/net/Messages.h"
#include "tests/net/NetFixture.h"

namespace kampus::test {
namespace {

using net::TransportKind;

class ReplicationTest : public NetFixture {};

TEST_F(ReplicationTest, SyncVarsReachAllAtMostEveryTenthAndLateJoinersGetCurrentValues) {
    connect(*c1);
    connect(*c2);
    board(*server).count.Set(5);
    ASSERT_TRUE(pump([&] { return board(*c1).count == 5 && board(*c2).count == 5; }));

    // A second change within the interval waits for it.
    board(*server).count.Set(6);
    board(*server).title.Set("lecture");
    EXPECT_FALSE(pump([&] { return board(*c1).count == 6; }, 50));
    advanceAll(0.1);
    ASSERT_TRUE(pump([&] { return board(*c1).count == 6 && board(*c2).title.value() == "lecture"; }));

    playerOf(*server, *c1)->playerName.Set("Ann");
    ASSERT_TRUE(pump([&] { return playerOf(*c2, *c1)->playerName.value() == "Ann"; }));

    connect(*c3);  // the late joiner has the values with the objects, no change needed
    EXPECT_EQ(board(*c3).count.value(), 6);
    EXPECT_EQ(board(*c3).title.value(), "lecture");
    EXPECT_EQ(playerOf(*c3, *c1)->playerName.value(), "Ann");
}

TEST_F(ReplicationTest, SceneObjectsOnInactiveObjectsAreNetworkedToo) {
    connect(*c1);
    auto notice = [](Engine& e) { return e.FindObjectOfType<Notice>(true); };
    ASSERT_TRUE(notice(*c1)->IsClient());
    EXPECT_EQ(notice(*c1)->networkObject()->objectId(), notice(*server)->networkObject()->objectId());
    notice(*server)->text.Set("exam moved");
    ASSERT_TRUE(pump([&] { return notice(*c1)->text.value() == "exam moved"; }));
    EXPECT_NE(board(*c1).networkObject()->objectId(), notice(*c1)->networkObject()->objectId());
}

TEST_F(ReplicationTest, ClientsCannotWriteSyncVars) {
    connect(*c1);
    Log::Capture log;
    board(*c1).count.Set(42);
    EXPECT_EQ(board(*c1).count.value(), 0);
    EXPECT_TRUE(log.contains("only the server writes it"));
}

TEST_F(ReplicationTest, ObserversCallsReachEveryObserverButNotLateJoiners) {
    connect(*c1);
    connect(*c2);
    board(*c1).Post("ann", "hello");
    ASSERT_TRUE(pump([&] { return board(*c1).lines.size() == 1 && board(*c2).lines.size() == 1; }));
    EXPECT_EQ(board(*c2).lines[0], "ann:hello");
    EXPECT_EQ(board(*server).lastCaller, managerOf(*c1).client().connectionId());
    EXPECT_TRUE(board(*server).lines.empty());  // the server's copy does not run observers calls

    connect(*c3);
    board(*c2).Post("bob", "again");
    ASSERT_TRUE(pump([&] { return board(*c3).lines.size() == 1 && board(*c1).lines.size() == 2; }));
    EXPECT_EQ(board(*c3).lines, std::vector<std::string>{"bob:again"});
    EXPECT_EQ(board(*server).lastCaller, managerOf(*c2).client().connectionId());
}

TEST_F(ReplicationTest, ServerCallsHonourOwnership) {
    connect(*c1);
    connect(*c2);
    const int id1 = managerOf(*c1).client().connectionId();

    // The owner's call runs on the server with the owner as caller, and its effect reaches all.
    playerOf(*c1, *c1)->ChangeName("Ann");
    ASSERT_TRUE(pump([&] { return playerOf(*c2, *c1)->playerName.value() == "Ann"; }));
    EXPECT_EQ(playerOf(*server, *c1)->lastCaller, id1);

    // Calling an owned-only call on somebody else's copy is not even sent.
    Log::Capture log;
    playerOf(*c1, *c2)->ChangeName("Mallory");
    EXPECT_TRUE(log.contains("does not own it"));
    advanceAll(0.2);
    EXPECT_EQ(playerOf(*server, *c2)->playerName.value(), "");

    // A call that needs no ownership is accepted from anybody, with that caller.
    playerOf(*c1, *c2)->Poke(3);
    ASSERT_TRUE(pump([&] { return playerOf(*c2, *c2)->pokes == 3; }));
    EXPECT_EQ(playerOf(*server, *c2)->lastCaller, id1);
}

TEST_F(ReplicationTest, OwnerTransformsAreRelayedAndServerTransformsSent) {
    connect(*c1);
    connect(*c2);
    const Vec3 walked{3, 0, 4};
    const Quat turned = Quat::euler(0, 90, 0);
    GameObject& mine = playerOf(*c1, *c1)->gameObject();
    mine.localPosition = walked;
    mine.localRotation = turned;
    ASSERT_TRUE(advanceUntil([&] { return playerOf(*c2, *c1)->gameObject().localPosition == walked; }));
    EXPECT_EQ(playerOf(*server, *c1)->gameObject().localPosition, walked);
    auto r = playerOf(*c2, *c1)->gameObject().localRotation;
    EXPECT_NEAR(r.y, turned.y, 1e-5);
    EXPECT_NEAR(r.w, turned.w, 1e-5);

    // An observer's own change of someone else's body is not sent: the owner's state wins.
    playerOf(*c2, *c1)->gameObject().localPosition = Vec3{9, 9, 9};
    advanceAll(0.1);
    EXPECT_EQ(playerOf(*server, *c1)->gameObject().localPosition, walked);

    lift(*server).localPosition = Vec3{0, 6, 0};
    ASSERT_TRUE(advanceUntil([&] { return lift(*c1).localPosition == Vec3(0, 6, 0) && lift(*c2).localPosition == Vec3(0, 6, 0); }));

    connect(*c3);  // joiners place bodies and lifts where they are now
    EXPECT_EQ(playerOf(*c3, *c1)->gameObject().localPosition, walked);
    EXPECT_EQ(lift(*c3).localPosition, Vec3(0, 6, 0));
}

TEST_F(ReplicationTest, ObserversGlideToNewTransforms) {
    connect(*c1);
    connect(*c2);
    GameObject& mine = playerOf(*c1, *c1)->gameObject();
    mine.localPosition = Vec3{2, 0, 0};
    // Send one tick from the owner, relay it through the server, then look before any c2 frame time.
    c1->Advance(1.0 / 30);
    ASSERT_TRUE(pump([&] { return managerOf(*server).server().playerObject(managerOf(*c1).client().connectionId())
                                      ->gameObject().localPosition == Vec3(2, 0, 0); }));
    GameObject& seen = playerOf(*c2, *c1)->gameObject();
    pump([&] { return false; }, 20);
    EXPECT_EQ(seen.localPosition, Vec3(0, 0, 0));  // received, not yet moved: zero-length frames
    c2->Frame(1.0 / 60);
    EXPECT_GT(seen.localPosition.x, 0.f);
    EXPECT_LT(seen.localPosition.x, 2.f);
    c2->Advance(0.1);
    EXPECT_EQ(seen.localPosition, Vec3(2, 0, 0));
}

TEST_F(ReplicationTest, AnimatorTriggersAndBoolsReplicate) {
    connect(*c1);
    connect(*c2);
    auto body = [](Player* p) -> GameObject& { return *p->gameObject().FindChild("Body"); };
    auto animatorOf = [&](Player* p) { return body(p).GetComponent<Animator>(); };
    auto* netAnimator = body(playerOf(*c1, *c1)).GetComponent<net::NetworkAnimator>();

    netAnimator->SetTrigger("Wave");
    animatorOf(playerOf(*c1, *c1))->SetBool("Walk", true);  // bools of the animator itself travel too
    ASSERT_TRUE(pump([&] { return animatorOf(playerOf(*c2, *c1))->GetBool("Walk"); }));
    EXPECT_EQ(animatorOf(playerOf(*c2, *c1))->pendingTriggers(), std::vector<std::string>{"Wave"});
    EXPECT_EQ(animatorOf(playerOf(*server, *c1))->pendingTriggers(), std::vector<std::string>{"Wave"});
    EXPECT_EQ(animatorOf(playerOf(*c1, *c1))->pendingTriggers(), std::vector<std::string>{"Wave"});  // once

    // An observer copy has no say.
    body(playerOf(*c2, *c1)).GetComponent<net::NetworkAnimator>()->SetTrigger("Dance");
    advanceAll(0.1);
    EXPECT_EQ(animatorOf(playerOf(*c1, *c1))->pendingTriggers(), std::vector<std::string>{"Wave"});

    // The server drives scene animators (the lift door).
    lift(*server).FindChild("Door")->GetComponent<Animator>()->SetBool("Open", true);
    ASSERT_TRUE(pump([&] { return lift(*c1).FindChild("Door")->GetComponent<Animator>()->GetBool("Open"); }));

    connect(*c3);  // bools are state: joiners get them; triggers were moments: they do not
    EXPECT_TRUE(animatorOf(playerOf(*c3, *c1))->GetBool("Walk"));
    EXPECT_TRUE(animatorOf(playerOf(*c3, *c1))->pendingTriggers().empty());
    EXPECT_TRUE(lift(*c3).FindChild("Door")->GetComponent<Animator>()->GetBool("Open"));
}

TEST_F(ReplicationTest, OnlyTheAnimatorParametersABodyDeclaresTravelOrAreKept) {
    connect(*c1);
    auto animatorOf = [](Player* p) { return p->gameObject().FindChild("Body")->GetComponent<Animator>(); };
    // An honest owner's own undeclared bool stays with it.
    animatorOf(playerOf(*c1, *c1))->SetBool("Crouch", true);
    // A peer that sends names without end for its own body.
    auto peer = joinRaw();
    Player* peerOnServer = nullptr;
    for (Player* p : players(*server))
        if (p->OwnerId() != managerOf(*c1).client().connectionId()) peerOnServer = p;
    ASSERT_NE(peerOnServer, nullptr);
    auto boolMessage = [&](const std::string& name) {
        std::vector<std::uint8_t> payload;
        net::WriteStream s(payload);
        bool isTrigger = false, value = true;
        std::string n = name;
        net::serializeBool(s, isTrigger) && net::serializeString(s, n, 64) && net::serializeBool(s, value);
        // Player behaviours: Player 0, NetworkTransform 1, NetworkAnimator 2.
        return net::encode(net::BehaviourDataMessage{peerOnServer->networkObject()->objectId(), 2, 0, payload});
    };
    for (int i = 0; i < 300; ++i) peer->send(boolMessage("junk" + std::to_string(i)));
    peer->send(boolMessage("Walk"));
    Player* peerOnC1 = nullptr;
    ASSERT_TRUE(pump([&] {
        peer->service();
        for (Player* p : players(*c1))
            if (p->OwnerId() == peerOnServer->OwnerId()) peerOnC1 = p;
        return peerOnC1 && animatorOf(peerOnC1)->GetBool("Walk");
    }));
    for (int i = 0; i < 300; i += 37) {
        EXPECT_FALSE(animatorOf(peerOnServer)->GetBool("junk" + std::to_string(i)));
        EXPECT_FALSE(animatorOf(peerOnC1)->GetBool("junk" + std::to_string(i)));
    }
    EXPECT_FALSE(animatorOf(playerOf(*server, *c1))->GetBool("Crouch"));
    EXPECT_FALSE(peer->disconnected);
}

TEST_F(ReplicationTest, WebSocketClientsPlayWithUdpClients) {
    connect(*c1, TransportKind::Udp);
    connect(*c2, TransportKind::WebSocket);
    board(*c2).Post("web", "hi");
    ASSERT_TRUE(pump([&] { return board(*c1).lines.size() == 1 && board(*c2).lines.size() == 1; }));
    playerOf(*c2, *c2)->ChangeName("Webby");
    ASSERT_TRUE(pump([&] { return playerOf(*c1, *c2)->playerName.value() == "Webby"; }));
    playerOf(*c2, *c2)->gameObject().localPosition = Vec3{1, 2, 3};
    ASSERT_TRUE(advanceUntil([&] { return playerOf(*c1, *c2)->gameObject().localPosition == Vec3(1, 2, 3); }));
    disconnect(*c2);
    ASSERT_TRUE(pump([&] { return players(*c1).size() == 1; }));
}

}  // namespace
}  // namespace kampus::test
