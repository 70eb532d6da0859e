// An API lookup that one connection may ask for as often as it likes without making the scene
// server flood kampus-api: at most one request runs at a time, the outcome for the last key looked
// up is kept and answers repeats at once, and of the keys asked for while a request runs only the
// newest is looked up next (older waiting askers are dropped: their answer would be stale anyway).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/http/Api.h"

namespace kampus {

template <class Answer>
class BoundedLookup {
public:
    using OnAnswer = std::function<void(const Answer&)>;
    using OnError = std::function<void(const HttpError&)>;

    // Requests post `field` = key to the address `uri()` gives at the time of the request; their
    // continuations belong to `owner` (the lookup is a member of it).
    BoundedLookup(Component& owner, std::string field, std::function<std::string()> uri)
        : owner_(owner), field_(std::move(field)), uri_(std::move(uri)) {}

    void Ask(const std::string& key, OnAnswer onAnswer, OnError onError) {
        Asker asker{key, std::move(onAnswer), std::move(onError)};
        if (running_) {
            // The newest ask decides what the caller ends up with: a repeat of the running key takes
            // over its answer, any other key waits in the single slot.
            if (running_->key == key) {
                running_ = std::move(asker);
                waiting_.reset();
            } else {
                waiting_ = std::move(asker);
            }
            return;
        }
        if (known_ && known_->key == key) return deliver(*known_, asker);
        start(std::move(asker));
    }

private:
    struct Asker {
        std::string key;
        OnAnswer onAnswer;
        OnError onError;
    };
    struct Outcome {
        std::string key;
        std::optional<Answer> answer;
        HttpError error;
    };

    void start(Asker asker) {
        running_ = std::move(asker);
        Api::Post<Answer>(uri_(), {{field_, running_->key}})
            .Then(
                owner_, [this](const Answer& a) { finish({running_->key, a, {}}); },
                [this](const HttpError& e) { finish({running_->key, std::nullopt, e}); });
    }

    // Transport failures are kept like answers: a client repeating its call must not turn an
    // unreachable API into a stream of retries.
    void finish(Outcome outcome) {
        Asker done = std::move(*running_);
        running_.reset();
        known_ = std::move(outcome);
        std::optional<Asker> next = std::move(waiting_);
        waiting_.reset();
        deliver(*known_, done);
        if (next) Ask(next->key, std::move(next->onAnswer), std::move(next->onError));
    }

    static void deliver(const Outcome& o, const Asker& asker) {
        if (o.answer) {
            if (asker.onAnswer) asker.onAnswer(*o.answer);
        } else if (asker.onError) {
            asker.onError(o.error);
        }
    }

    Component& owner_;
    std::string field_;
    std::function<std::string()> uri_;
    std::optional<Asker> running_;
    std::optional<Asker> waiting_;
    std::optional<Outcome> known_;
};

}  // namespace kampus
