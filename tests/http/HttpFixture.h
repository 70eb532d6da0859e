// The common ground of the HTTP client tests: an engine with its own stored values, an echo server
// on loopback, and a way to wait for a promise by pumping the engine (never by sleeping).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/http/HttpClient.h"
#include "tests/http/EchoServer.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// What one call ended with: exactly one of the two is set once the call settled.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::optional<HttpError> error;
    int continuations = 0;
    bool settled() const { return continuations > 0; }
};

// Shared, so that an answer arriving after a failed wait still has somewhere to land.
template <class T>
std::shared_ptr<Outcome<T>> collect(Promise<T> promise) {
    auto out = std::make_shared<Outcome<T>>();
    promise.Then(
        detached,
        [out](const T& v) {
            out->value = v;
            ++out->continuations;
        },
        [out](const HttpError& e) {
            out->error = e;
            ++out->continuations;
        });
    return out;
}

class HttpTest : public ::testing::Test {
protected:
    HttpTest() { engine.MakeCurrent(); }

    HttpClient& client() { return engine.service<HttpClient>(); }

    // Attaches both continuations and pumps until the call settled (or the rounds ran out).
    template <class T>
    Outcome<T> await(Promise<T> promise) {
        auto out = collect(std::move(promise));
        EXPECT_TRUE(pumpUntil(engine, [&] { return out->settled(); })) << "no answer arrived";
        return *out;
    }

    // Pumps until no call is in flight, so that a skipped continuation has had its chance to run.
    void drain() { EXPECT_TRUE(pumpUntil(engine, [&] { return client().inFlight() == 0; })); }

    // The server outlives the engine: the engine closes its kept-alive connections first, so the
    // server's workers are not left waiting on them when it stops.
    EchoServer server;
    TempDir dir;
    Engine engine{testConfig(dir)};
};

}  // namespace kampus::test
