// A "static" value that each engine keeps on its own: the singletons screens reach through a class
// field (AuthManager::instance, GameManager::_instace, …) read like plain statics, yet a server and
// several clients can run in one process (tests) without overwriting each other's.
//
//   static inline EngineStatic<AuthManager*> instance;   // instance = this; if (instance) instance->…
#pragma once

#include <map>
#include <type_traits>

#include "platform/engine/Engine.h"

namespace kampus {

template <class T>
class EngineStatic {
public:
    // The value of the running engine (a default value when none has been set for it).
    T& get() const { return slot(Engine::CurrentOrNull()); }
    T& of(const Engine& engine) const { return slot(&engine); }

    EngineStatic& operator=(const T& v) {
        store(v);
        return *this;
    }
    operator T&() const { return get(); }

    // Pointer conveniences for singletons.
    auto operator->() const requires std::is_pointer_v<T> { return get(); }
    explicit operator bool() const requires std::is_pointer_v<T> { return get() != nullptr; }
    bool operator==(std::nullptr_t) const requires std::is_pointer_v<T> { return get() == nullptr; }

private:
    void store(const T& v) {
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
            // A component registers under its own engine, whichever engine is running.
            if (v) {
                slot(&v->engine()) = v;
                return;
            }
        }
        slot(Engine::CurrentOrNull()) = v;
    }
    // The engine's value, made on first use and removed when that engine ends.
    T& slot(const Engine* engine) const {
        auto found = values_.find(engine);
        if (found != values_.end()) return found->second;
        if (engine) const_cast<Engine*>(engine)->atEnd([this, engine] { values_.erase(engine); });
        return values_[engine];
    }
    mutable std::map<const Engine*, T> values_;
};

}  // namespace kampus
