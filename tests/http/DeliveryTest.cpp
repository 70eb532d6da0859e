#include <functional>
#include <string>
#include <vector>

#include "tests/http/HttpFixture.h"

namespace kampus::test {
namespace {

TEST_F(HttpTest, TwoCallsAreInFlightTogetherAndBothAnswered) {
    // Each answer is held until both requests reached the server: a client that sent one at a time
    // would get 504s instead.
    server.answer("/together", CannedAnswer::of(200, "both here", "text/plain").heldUntilRequests(2));
    auto first = collect(Http::GetText(server.url("/together")));
    auto second = collect(Api::PostRaw(server.url("/together"), {{"n", "2"}}));
    ASSERT_TRUE(pumpUntil(engine, [&] { return first->settled() && second->settled(); }));
    ASSERT_TRUE(first->value) << first->error->message;
    ASSERT_TRUE(second->value) << second->error->message;
    EXPECT_EQ(*first->value, "both here");
    EXPECT_EQ(second->value->body, "both here");
}

TEST_F(HttpTest, ContinuationsRunInTheOrderAnswersArriveNotTheOrderOfCalls) {
    std::vector<std::string> order;
    // "slow" is answered only after a third request, which is made once "fast" was delivered.
    server.answer("/slow", CannedAnswer::of(200, "slow", "text/plain").heldUntilRequests(3));
    Http::GetText(server.url("/slow")).Then([&](const std::string& s) { order.push_back(s); });
    Http::GetText(server.url("/fast")).Then([&](const std::string&) { order.push_back("fast"); });
    ASSERT_TRUE(pumpUntil(engine, [&] { return !order.empty(); }));
    EXPECT_EQ(order, std::vector<std::string>{"fast"});

    Http::GetText(server.url("/third")).Then([&](const std::string&) { order.push_back("third"); });
    ASSERT_TRUE(pumpUntil(engine, [&] { return order.size() == 3; }));
    EXPECT_EQ(order[0], "fast");
    EXPECT_NE(std::find(order.begin(), order.end(), "slow"), order.end());
}

// Makes one call from its Update (so the call is bound to it) and can destroy itself in the same frame.
struct Caller : Component {
    std::function<void(Caller&)> onFirstUpdate;
    void Update() override {
        if (auto f = std::exchange(onFirstUpdate, nullptr)) f(*this);
    }
};

struct OwnerCase {
    const char* name;
    bool reachable;
    bool destroyBeforeAnswer;
    int expectedRuns;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnedCall : public HttpTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnedCall, ContinuationRunsOnlyWhileItsComponentExists) {
    const OwnerCase& c = GetParam();
    const std::string uri = c.reachable ? server.url("/p") : "http://127.0.0.1:" + std::to_string(freePort()) + "/p";
    int runs = 0;
    bool ranAsItsComponent = false;
    auto& caller = engine.CreateObject("caller").AddComponent<Caller>();
    const std::weak_ptr<void> token = caller.lifetime();
    caller.onFirstUpdate = [&](Caller& self) {
        const auto run = [&] {
            ++runs;
            const auto current = engine.currentOwner();
            ranAsItsComponent = !current.owner_before(token) && !token.owner_before(current) && !token.expired();
        };
        Api::PostRaw(uri, {{"a", "b"}}).Then([=](const HttpResponse&) { run(); }, [=](const HttpError&) { run(); });
        if (c.destroyBeforeAnswer) self.gameObject().Destroy();
    };
    engine.Frame(0);  // Update makes the call; a destroy takes effect at the end of this frame
    ASSERT_EQ(token.expired(), c.destroyBeforeAnswer);

    drain();
    EXPECT_EQ(runs, c.expectedRuns);
    if (c.expectedRuns > 0) {
        EXPECT_TRUE(ranAsItsComponent);
    }
    if (c.reachable) {
        EXPECT_EQ(server.requestCount(), 1u);  // the call itself was made either way
    }
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, OwnedCall,
                         ::testing::Values(OwnerCase{"answer_component_alive", true, false, 1},
                                           OwnerCase{"answer_component_destroyed", true, true, 0},
                                           OwnerCase{"failure_component_alive", false, false, 1},
                                           OwnerCase{"failure_component_destroyed", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, ACallMadeWithoutALiveOwnerAlwaysDelivers) {
    auto& obj = engine.CreateObject("gone");
    const std::weak_ptr<void> token = obj.AddComponent<Caller>().lifetime();
    obj.Destroy();
    engine.Frame(0);
    ASSERT_TRUE(token.expired());

    std::shared_ptr<Outcome<HttpResponse>> out;
    engine.runAs(token, [&] { out = collect(Api::PostRaw(server.url("/p"), {})); });
    ASSERT_TRUE(pumpUntil(engine, [&] { return out->settled(); }));
    EXPECT_TRUE(out->value);
}

}  // namespace
}  // namespace kampus::test
