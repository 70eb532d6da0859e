// A promised value with one success and one error continuation. Answers are resolved by the HTTP
// client on the main thread between frames, after the caller has attached its continuations.
//
// Every continuation names the component it belongs to, and runs only while that component exists:
//
//   Api::Post<UserInfo>(uri, form).Then(*this, [this](const UserInfo& info) { … }, [this](const HttpError& e) { … });
//
// Inside a component's code `*this` is the right owner: a screen's own request dies with the screen,
// and a request made inside a service that outlives scene changes belongs to that service, whichever
// screen's button led to the call. Code that is no component (tools, tests) passes `detached`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Component.h"

namespace kampus {

struct HttpError {
    std::string message;  // transport error text, "HTTP 500", or "undecodable answer: …"
    long status = 0;      // HTTP status when one was received, else 0
    std::string body;     // the answer body when one was received
};

// The owner of a continuation that always runs: for code outside any component.
struct Detached {};
inline constexpr Detached detached{};

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<State>()) {}

    // Attaches the continuations (either may be empty), bound to `owner`: they are skipped once
    // `owner` has been destroyed. Runs at once if already settled.
    void Then(const Component& owner, std::function<void(const T&)> onValue,
              std::function<void(const HttpError&)> onError = {}) const {
        attach(owner.lifetime(), true, std::move(onValue), std::move(onError));
    }
    void Then(Detached, std::function<void(const T&)> onValue, std::function<void(const HttpError&)> onError = {}) const {
        attach({}, false, std::move(onValue), std::move(onError));
    }
    void Catch(const Component& owner, std::function<void(const HttpError&)> onError) const {
        Then(owner, {}, std::move(onError));
    }

    // --- for the producer ---
    void resolve(T value) const {
        if (state_->settled) return;
        state_->settled = true;
        state_->value = std::move(value);
        flush();
    }
    void reject(HttpError error) const {
        if (state_->settled) return;
        state_->settled = true;
        state_->error = std::move(error);
        flush();
    }
    bool settled() const { return state_->settled; }

private:
    struct State {
        bool settled = false;
        bool attached = false;
        bool delivered = false;
        bool bound = false;
        std::weak_ptr<void> owner;
        std::optional<T> value;
        std::optional<HttpError> error;
        std::function<void(const T&)> onValue;
        std::function<void(const HttpError&)> onError;
    };
    void attach(std::weak_ptr<void> owner, bool bound, std::function<void(const T&)> onValue,
                std::function<void(const HttpError&)> onError) const {
        auto& s = *state_;
        s.owner = std::move(owner);
        s.bound = bound;
        s.onValue = std::move(onValue);
        s.onError = std::move(onError);
        s.attached = true;
        flush();
    }
    void flush() const {
        auto& s = *state_;
        if (!s.settled || !s.attached || s.delivered) return;
        s.delivered = true;
        if (s.bound && s.owner.expired()) return;  // the component that asked is gone: nobody to tell
        if (s.value && s.onValue) s.onValue(*s.value);
        else if (s.error && s.onError) s.onError(*s.error);
    }
    std::shared_ptr<State> state_;
};

}  // namespace kampus
