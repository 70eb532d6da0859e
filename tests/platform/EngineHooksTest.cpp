/*
 * Pins down when the engine calls component hooks and in which order, across creation, activation,
 * disabling, reparenting and destruction. Recorder components append a line for each hook to one
 * global list, which the tests clear before the part they care about and then compare with the
 * exact sequence expected. Frames are stepped by hand, so what happens at once can be told from
 * what waits for the next frame. A last test covers events whose listeners change during a call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// Global because recorders on different objects must share one ordered list. It is cleared in
// SetUp and not after a test, since tearing down the fixture's engine may still record hooks.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class EngineHooks : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
};

// Adding a component calls nothing by itself; the first frame runs the whole sequence from Awake
// to LateUpdate.
TEST_F(EngineHooks, RunInOrderAndFieldsCanBeWiredBeforeAwake) {
    auto& go = engine.CreateObject("a");
    auto& r = go.AddComponent<Recorder>();
    r.id = "wired";  // a builder sets fields after AddComponent; Awake must see them
    EXPECT_TRUE(g_calls.empty());
    engine.Frame(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"wired.Awake", "wired.OnEnable", "wired.Start", "wired.Update",
                                                 "wired.LateUpdate"}));
}

TEST_F(EngineHooks, InactiveObjectsGetNoHooksUntilActivated) {
    auto& go = engine.CreateObject("a");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    engine.Advance(0.1);
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    // Activation runs Awake and OnEnable at once, without a frame, while Start still waits for
    // one. Switching off again before that frame therefore gives OnDisable alone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    go.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineHooks, DisabledComponentSkipsUpdatesButObjectStaysActive) {
    auto& r = engine.CreateObject("a").AddComponent<Recorder>();
    engine.Frame(0.016);
    g_calls.clear();
    r.SetEnabled(false);
    engine.Frame(0.016);
    // One OnDisable and nothing else: the frame after the switch adds neither Update nor
    // LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineHooks, DestroyTakesEffectAtEndOfFrame) {
    auto& go = engine.CreateObject("a");
    // The recorder sits on a child, to show that destroying a parent takes its whole branch along.
    go.AddChild("child").AddComponent<Recorder>("child");
    engine.Frame(0.016);
    g_calls.clear();
    go.Destroy();
    EXPECT_EQ(engine.Find("a"), nullptr) << "a destroyed object is no longer found";
    EXPECT_TRUE(g_calls.empty()) << "hooks wait for the end of the frame";
    engine.Frame(0.016);
    // The destroyed branch still gets its updates in this frame; OnDisable and OnDestroy follow
    // after LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(EngineHooks, HandlerBoundToDestroyedComponentIsSkipped) {
    Event<int> ev;
    int calls = 0;
    auto& r = engine.CreateObject("a").AddComponent<Recorder>();
    // The subscription is tied to the component's lifetime, so no explicit Unsubscribe is needed
    // when the component goes.
    ev.Subscribe([&](int) { ++calls; }, r.lifetime());
    ev.Invoke(1);
    r.gameObject().Destroy();
    engine.Frame(0.016);
    ev.Invoke(2);
    EXPECT_EQ(calls, 1);
    // The dead handler is not merely skipped but also removed from the event.
    EXPECT_TRUE(ev.empty());
}

// Counts its own updates; the base versions of the other hooks run (and mark themselves unused).
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// A crowd that comes and goes leaves the survivors updating once a frame each, in creation order,
// however the engine keeps its lists; so do those that join after.
TEST_F(EngineHooks, ACrowdThatComesAndGoesKeepsTheOthersUpdatingOnceAFrame) {
    std::vector<GameObject*> crowd;
    std::vector<Counter*> counters;
    for (int i = 0; i < 3000; ++i) {
        crowd.push_back(&engine.CreateObject("p" + std::to_string(i)));
        counters.push_back(&crowd.back()->AddComponent<Counter>());
        // Every object has a counter but only each tenth a recorder, which makes 300 recorders
        // among 3000 objects.
        if (i % 10 == 0) crowd.back()->AddComponent<Recorder>("keep" + std::to_string(i));
    }
    engine.Frame(0.016);
    // The other 2700 are destroyed, and after the next frame their pointers in both vectors must
    // not be used; the last loop reads only multiples of ten.
    for (int i = 0; i < 3000; ++i)
        if (i % 10 != 0) crowd[std::size_t(i)]->Destroy();
    engine.Frame(0.016);
    auto& late = engine.CreateObject("late").AddComponent<Recorder>("late");
    (void)late;
    g_calls.clear();
    engine.Frame(0.016);
    std::vector<std::string> updates;
    for (auto& c : g_calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    // The 300 survivors plus the late one.
    ASSERT_EQ(updates.size(), 301u);
    // Creation order must survive the removals: place 7, for example, belongs to "keep70".
    for (int k = 0; k < 300; ++k) EXPECT_EQ(updates[std::size_t(k)], "keep" + std::to_string(k * 10) + ".Update");
    EXPECT_EQ(updates.back(), "late.Update");
    // Three frames have run since creation, including the one in which the crowd was destroyed.
    for (int i = 0; i < 3000; i += 10) EXPECT_EQ(counters[std::size_t(i)]->updates, 3) << i;
}

// A component made inside another's Update starts and updates from the next frame on, and one
// destroyed finishes its frame and never runs again.
TEST_F(EngineHooks, ComponentsAddedOrDestroyedDuringAFrameJoinOrLeaveCleanly) {
    struct Spawner : Component {
        GameObject* made = nullptr;
        void Update() override {
            // Without this check each frame would spawn another child.
            if (!made) {
                made = &engine().CreateObject("child");
                made->AddComponent<Recorder>("child");
            }
        }
    };
    auto& spawner = engine.CreateObject("s").AddComponent<Spawner>();
    engine.Frame(0.016);
    // Not even Awake runs in the frame that made the child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{}));
    engine.Frame(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start", "child.Update",
                                                 "child.LateUpdate"}));
    g_calls.clear();
    // Called between frames, so the child still goes through one full frame of updates before it
    // leaves.
    spawner.made->Destroy();
    engine.Frame(0.016);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
    g_calls.clear();
    engine.Frame(0.016);
    EXPECT_TRUE(g_calls.empty());
}

// The hierarchy flag is kept rather than walked: every way of changing the tree must keep it true.
TEST_F(EngineHooks, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    auto& a = engine.CreateObject("a");
    auto& b = a.AddChild("b");
    auto& c = b.AddChild("c");
    auto& other = engine.CreateObject("other");
    auto& r = c.AddComponent<Recorder>("c");
    // Lets the recorder wake up now, so that the last check sees only the OnDisable.
    engine.Frame(0.016);
    auto state = [&] { return std::vector<bool>{a.activeInHierarchy(), b.activeInHierarchy(), c.activeInHierarchy()}; };
    using V = std::vector<bool>;

    a.SetActive(false);
    EXPECT_EQ(state(), (V{false, false, false}));
    // Switched off while its parent is already off: the hierarchy flag does not change, but the
    // object's own setting must be remembered for when the parent returns.
    c.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(state(), (V{true, true, false})) << "a child switched off stays off when its parent comes back";
    c.SetActive(true);
    EXPECT_EQ(state(), (V{true, true, true}));

    other.SetActive(false);
    // The object's own setting is still on; only the new parent makes it inactive, and that must
    // reach its child as well.
    b.SetParent(&other);
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy()) << "moved under a switched-off parent";
    auto& d = c.AddChild("d");
    EXPECT_FALSE(d.activeInHierarchy()) << "a child made under a switched-off branch";
    // Becoming a root frees the branch of the inactive parent, including the child that was made
    // while it was off.
    b.SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_TRUE(d.activeInHierarchy());

    // The switches above have recorded hooks of their own, which would spoil the exact comparison
    // below.
    g_calls.clear();
    b.SetActive(false);
    EXPECT_FALSE(r.isActiveAndEnabled());
    engine.Frame(0.016);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"})) << "no update while its grandparent is off";
}

// Switched-off components leave the hook lists; coming back they must take their old place in the
// order, once, whether they had started or not, and also when switched on from inside a hook.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    void Update() override {
        // Clearing the target afterwards makes this fire once, so later frames do not switch the
        // object on again.
        if (target) target->SetActive(true);
        target = nullptr;
    }
};

TEST_F(EngineHooks, ComponentsSwitchedOffAndOnKeepTheirPlaceAndRunOnce) {
    auto& a = engine.CreateObject("a");
    a.AddComponent<Recorder>("a");
    auto& b = engine.CreateObject("b");
    b.AddComponent<Recorder>("b");
    auto& late = engine.CreateObject("late");
    late.SetActive(false);  // switched off before it ever started
    late.AddComponent<Recorder>("late");
    auto& c = engine.CreateObject("c");
    c.AddComponent<Recorder>("c");
    engine.Frame(0.016);
    b.SetActive(false);
    engine.Frame(0.016);
    g_calls.clear();

    b.SetActive(true);
    late.SetActive(true);
    engine.Frame(0.016);
    std::vector<std::string> updates;
    for (auto& call : g_calls)
        if (call.ends_with(".Update")) updates.push_back(call);
    // The order is that of creation, not of switching on: both returning objects come before "c",
    // which never left.
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update", "late.Update", "c.Update"}));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Start"), 1);

    // Switched on by a hook during the update pass: from the next frame on, once a frame.
    b.SetActive(false);
    // Lets a frame pass with the object off, so that the switcher brings back a component that has
    // really left the update pass.
    engine.Frame(0.016);
    // The switcher sits on the first object, so it runs before the place of its target in the same
    // update pass.
    a.AddComponent<Switcher>().target = &b;
    engine.Frame(0.016);
    g_calls.clear();
    // Three frames of 0.016, so exactly three updates; a component listed twice would give six.
    engine.Advance(0.048, 0.016);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "b.Update"), 3);
}

TEST(EventTest, ListenerThatUnsubscribesAnotherDuringInvokeIsSafe) {
    Event<> ev;
    std::vector<int> order;
    // Declared before the first listener, which captures it by reference, because the handle is
    // only known after the second Subscribe.
    EventHandle second = 0;
    ev.Subscribe([&] {
        order.push_back(1);
        ev.Unsubscribe(second);
    });
    second = ev.Subscribe([&] { order.push_back(2); });
    ev.Invoke();
    ev.Invoke();
    // The second listener is removed before its turn in the first call and must not run even then.
    // The second call unsubscribes the same handle again, which must do no harm.
    EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace kampus
