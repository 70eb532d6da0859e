/*
 * Checks that values held per engine stay apart, both between engines that live at the same time
 * and between one engine and its successor at the same address. A component stores itself on Awake
 * without naming an engine, so each test makes its engine current before running the frame that
 * wakes the component.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineStatic.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

struct Singleton : Component {
    static inline EngineStatic<Singleton*> instance;
    void Awake() override { instance = this; }
};
EngineStatic<std::vector<std::string>> keptNames;

// A later engine made in the same storage has the same address as the one before it: what the first
// one kept must not leak into it.
TEST(EngineStaticTest, ValuesEndWithTheirEngineEvenWhenTheNextOneTakesItsAddress) {
    test::TempDir dir;
    // Destroying and emplacing in the same optional reuses its storage, which gives the second
    // engine the first one's address.
    std::optional<Engine> engine;
    engine.emplace(test::testConfig(dir));
    const Engine* firstAddress = &*engine;
    engine->MakeCurrent();
    engine->CreateObject("one").AddComponent<Singleton>();
    engine->Frame(0);
    keptNames.of(*engine).push_back("Music");
    ASSERT_NE(Singleton::instance.of(*engine), nullptr);

    engine.reset();
    engine.emplace(test::testConfig(dir));
    // If the addresses differed, the checks below would pass without testing anything.
    ASSERT_EQ(&*engine, firstAddress) << "the fixture relies on the storage being reused";
    engine->MakeCurrent();
    // get() reads the value of the current engine, whereas of() names the engine explicitly.
    EXPECT_EQ(Singleton::instance.get(), nullptr);
    EXPECT_TRUE(keptNames.get().empty());
}

TEST(EngineStaticTest, TwoLiveEnginesKeepTheirOwnValues) {
    test::TempDir a, b;
    Engine server{test::testConfig(a)}, client{test::testConfig(b)};
    server.MakeCurrent();
    auto& s = server.CreateObject("s").AddComponent<Singleton>();
    server.Frame(0);
    client.MakeCurrent();
    auto& c = client.CreateObject("c").AddComponent<Singleton>();
    client.Frame(0);
    // Read only after both components have woken, so a value shared by the engines would show up
    // as the client's component here.
    EXPECT_EQ(Singleton::instance.of(server), &s);
    EXPECT_EQ(Singleton::instance.of(client), &c);
}

}  // namespace
}  // namespace kampus
