// A promised value with one success and one error continuation. Answers are resolved by the HTTP
// client on the main thread between frames, after the caller has attached its continuations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kampus {

struct HttpError {
    std::string message;  // transport error text, "HTTP 500", or "undecodable answer: …"
    long status = 0;      // HTTP status when one was received, else 0
    std::string body;     // the answer body when one was received
};

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<State>()) {}

    // Attaches the continuations; either may be empty. Runs at once if already settled.
    void Then(std::function<void(const T&)> onValue, std::function<void(const HttpError&)> onError = {}) {
        state_->onValue = std::move(onValue);
        state_->onError = std::move(onError);
        flush();
    }
    void Catch(std::function<void(const HttpError&)> onError) { Then({}, std::move(onError)); }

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
        bool delivered = false;
        std::optional<T> value;
        std::optional<HttpError> error;
        std::function<void(const T&)> onValue;
        std::function<void(const HttpError&)> onError;
    };
    void flush() const {
        auto& s = *state_;
        if (!s.settled || s.delivered || (!s.onValue && !s.onError)) return;
        s.delivered = true;
        if (s.value && s.onValue) s.onValue(*s.value);
        else if (s.error && s.onError) s.onError(*s.error);
    }
    std::shared_ptr<State> state_;
};

}  // namespace kampus
