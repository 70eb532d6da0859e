/*
 * Keeps the program-wide scene builders and build list, and notes a requested scene in pending_
 * for the engine to load. A name is stored unchecked, while an index is first resolved through the
 * build list.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

// Built on first use, so registering from another file's static initializer doesn't depend on
// initialization order.
std::map<std::string, SceneBuilder>& SceneRegistry::builders() {
    static std::map<std::string, SceneBuilder> b;
    return b;
}

std::vector<std::string>& SceneRegistry::list() {
    static std::vector<std::string> l;
    return l;
}

// Adding a name again replaces its builder.
void SceneRegistry::add(const std::string& name, SceneBuilder builder) { builders()[name] = std::move(builder); }

const SceneBuilder* SceneRegistry::find(const std::string& name) {
    auto it = builders().find(name);
    return it == builders().end() ? nullptr : &it->second;
}

void SceneRegistry::setBuildList(std::vector<std::string> names) { list() = std::move(names); }

const std::vector<std::string>& SceneRegistry::buildList() { return list(); }

// Requests don't queue: a second one before the load overwrites the first.
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::LoadScene(int buildIndex) {
    const auto& l = SceneRegistry::buildList();
    // With two scenes listed, 0 and 1 pass; -1 and 2 are logged and leave an earlier request in
    // place.
    if (buildIndex < 0 || std::size_t(buildIndex) >= l.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    pending_ = l[std::size_t(buildIndex)];
}

void SceneManager::LoadSceneNow(const std::string& name) {
    pending_ = name;
    // Must come before the load, so that code run by it finds this engine through
    // Engine::Current().
    engine_.MakeCurrent();
    engine_.applySceneLoad();
}

}  // namespace kampus
