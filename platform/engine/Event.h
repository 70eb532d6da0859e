// Multicast callback lists. Raising copies the listener list first, so a listener that unsubscribes
// (or destroys the sender) while the event runs cannot break the loop. Raising with no subscriber
// does nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kampus {

using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    // `owner` (optional) is a lifetime token: once it has expired the handler is skipped and dropped,
    // so a handler of a destroyed component is never called.
    EventHandle Subscribe(std::function<void(Args...)> fn, std::weak_ptr<void> owner = {}) {
        const EventHandle h = ++next_;
        const bool owned = !owner.expired();
        listeners_.push_back({h, std::move(fn), std::move(owner), owned});
        return h;
    }
    void Unsubscribe(EventHandle h) {
        std::erase_if(listeners_, [h](const Listener& l) { return l.handle == h; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& l : copy) {
            if (l.owned && l.owner.expired()) {
                Unsubscribe(l.handle);
                continue;
            }
            if (!isSubscribed(l.handle)) continue;
            l.fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    struct Listener {
        EventHandle handle;
        std::function<void(Args...)> fn;
        std::weak_ptr<void> owner;
        bool owned;
    };
    bool isSubscribed(EventHandle h) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [h](const Listener& l) { return l.handle == h; });
    }
    std::vector<Listener> listeners_;
    EventHandle next_ = 0;
};

}  // namespace kampus
