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
    Http::GetText(server.url("/slow")).Then(detached, [&](const std::string& s) { order.push_back(s); });
    Http::GetText(server.url("/fast")).Then(detached, [&](const std::string&) { order.push_back("fast"); });
    ASSERT_TRUE(pumpUntil(engine, [&] { return !order.empty(); }));
    EXPECT_EQ(order, std::vector<std::string>{"fast"});

    Http::GetText(server.url("/third")).Then(detached, [&](const std::string&) { order.push_back("third"); });
    ASSERT_TRUE(pumpUntil(engine, [&] { return order.size() == 3; }));
    EXPECT_EQ(order[0], "fast");
    EXPECT_NE(std::find(order.begin(), order.end(), "slow"), order.end());
}

// A screen and a service that survives scene loads, as the session service is: the screen's button
// asks the service, and the service makes the call in its own code.
struct Service : Component {
    int answers = 0;
    void Ask(const std::string& uri) {
        Api::PostRaw(uri, {{"a", "b"}}).Then(*this, [this](const HttpResponse&) { ++answers; },
                                             [this](const HttpError&) { ++answers; });
    }
};
struct Screen : Component {
    Service* service = nullptr;
    int answers = 0;
    void AskOwn(const std::string& uri) {
        Api::PostRaw(uri, {}).Then(*this, [this](const HttpResponse&) { ++answers; }, [this](const HttpError&) { ++answers; });
    }
    void Press(const std::string& uri) { service->Ask(uri); }
};

struct OwnerCase {
    const char* name;
    bool reachable;
    bool leaveScreenBeforeAnswer;
    int screenAnswers, serviceAnswers;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnedCall : public HttpTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnedCall, AnAnswerReachesTheComponentWhoseCodeAskedWhileItExists) {
    const OwnerCase& c = GetParam();
    const std::string uri = c.reachable ? server.url("/p") : "http://127.0.0.1:" + std::to_string(freePort()) + "/p";
    SceneRegistry::add("delivery-next-scene", [](Engine&) {});
    auto& serviceObject = engine.CreateObject("service");
    serviceObject.DontDestroyOnLoad();
    auto& service = serviceObject.AddComponent<Service>();
    auto& screen = engine.CreateObject("screen").AddComponent<Screen>();
    screen.service = &service;
    const std::weak_ptr<void> screenAlive = screen.lifetime();
    engine.Frame(0);

    screen.AskOwn(uri);
    screen.Press(uri);  // the service's call, started from the screen's button
    if (c.leaveScreenBeforeAnswer) engine.scenes().LoadScene("delivery-next-scene");
    engine.Frame(0);
    ASSERT_EQ(screenAlive.expired(), c.leaveScreenBeforeAnswer);

    drain();
    EXPECT_EQ(service.answers, c.serviceAnswers) << "the service hears its answer whatever became of the screen";
    if (!c.leaveScreenBeforeAnswer) {
        EXPECT_EQ(screen.answers, c.screenAnswers);
    }
    if (c.reachable) {
        EXPECT_EQ(server.requestCount(), 2u);  // both calls were made either way
    }
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, OwnedCall,
                         ::testing::Values(OwnerCase{"answer_screen_stays", true, false, 1, 1},
                                           OwnerCase{"answer_screen_left", true, true, 0, 1},
                                           OwnerCase{"failure_screen_stays", false, false, 1, 1},
                                           OwnerCase{"failure_screen_left", false, true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kampus::test
