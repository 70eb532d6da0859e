// Calls whose arguments name network objects: the receiving side finds the object before the
// handler runs, and the server drops (and counts against the caller) a call naming an object it
// does not hold or, where the call asks it, one the caller does not own.
#include <gtest/gtest.h>

#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Rpc.h"
#include "tests/support/MemoryWorld.h"

namespace kampus::test {
namespace {

// A scene object used by players: sitting needs the caller's own body, pointing any body.
class Bench : public net::NetworkBehaviour {
public:
    net::ServerRpc<net::ObjectRef> SitOn{this, &Bench::OnSitOn, net::RequireOwnership::No, net::ObjectArgs::OwnedByCaller};
    net::ServerRpc<net::ObjectRef, std::string> PointAt{this, &Bench::OnPointAt, net::RequireOwnership::No};
    net::ObserversRpc<net::ObjectRef> Seated{this, &Bench::OnSeated};

    std::vector<net::NetworkObject*> sitters, pointedAt;  // server: what the handlers were given
    std::vector<std::string> notes;
    net::NetworkObject* seatedHere = nullptr;  // client: the object the server named

private:
    void OnSitOn(net::ObjectRef body) {
        sitters.push_back(body.get());
        Seated(body);
    }
    void OnPointAt(net::ObjectRef body, std::string note) {
        pointedAt.push_back(body.get());
        notes.push_back(note);
    }
    void OnSeated(net::ObjectRef body) { seatedHere = body.get(); }
};

GameObject& bodyOnly(Engine& e) {
    GameObject& root = e.CreateObject("Player");
    root.AddComponent<net::NetworkObject>();
    return root;
}

void benchScene(Engine& e) {
    GameObject& bench = e.CreateObject("Bench");
    bench.AddComponent<net::NetworkObject>();
    bench.AddComponent<Bench>();
}

class ObjectRefTest : public ::testing::Test {
protected:
    ObjectRefTest() : world(2, benchScene, bodyOnly) {
        EXPECT_TRUE(world.connect(0));
        EXPECT_TRUE(world.connect(1));
    }
    Bench& bench(Engine& e) { return *e.Find("Bench")->GetComponent<Bench>(); }
    // The object of client `i`'s player as client `from` names it.
    net::ObjectRef bodyOf(int i, int from) { return net::ObjectRef(*world.playerIn(world.client(from), i)); }
    bool connected(int i) { return world.managerOf(world.client(i)).client().started(); }

    MemoryWorld world;
};

TEST_F(ObjectRefTest, TheHandlerGetsTheServersCopyOfTheNamedObjectAndObserversGetTheirs) {
    bench(world.client(0)).SitOn(bodyOf(0, 0));
    bench(world.client(1)).PointAt(bodyOf(0, 1), "there");
    world.step(0.2);
    Bench& onServer = bench(world.server());
    ASSERT_EQ(onServer.sitters.size(), 1u);
    EXPECT_EQ(onServer.sitters[0], world.playerIn(world.server(), 0));
    ASSERT_EQ(onServer.pointedAt.size(), 1u) << "any existing object will do for a call that does not ask for ownership";
    EXPECT_EQ(onServer.pointedAt[0], world.playerIn(world.server(), 0));
    EXPECT_EQ(onServer.notes, std::vector<std::string>{"there"});
    EXPECT_EQ(bench(world.client(1)).seatedHere, world.playerIn(world.client(1), 0));
}

TEST_F(ObjectRefTest, ACallNamingAnotherClientsObjectOrNoObjectIsDroppedAndCounted) {
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"sitting on somebody else's body", [&] { bench(world.client(0)).SitOn(bodyOf(1, 0)); }},
        {"pointing at an object nobody has", [&] {
             net::ObjectRef nothing;
             nothing.id = 12345;
             bench(world.client(0)).PointAt(nothing, "x");
         }},
    };
    const int allowed = world.managerOf(world.server()).server().maxForeignCalls;
    for (int i = 0; i < allowed; ++i) cases[i % 2].call();
    world.step(0.2);
    Bench& onServer = bench(world.server());
    EXPECT_TRUE(onServer.sitters.empty()) << cases[0].name;
    EXPECT_TRUE(onServer.pointedAt.empty()) << cases[1].name;
    EXPECT_TRUE(connected(0)) << "a few are forgiven";

    cases[0].call();
    world.step(0.2);
    EXPECT_FALSE(connected(0)) << "one more than allowed ends the connection";
    EXPECT_TRUE(connected(1));
}

}  // namespace
}  // namespace kampus::test
