// Scenes by name: each scene is a builder function that makes its objects. A load replaces the
// scene at the end of the frame; objects marked to survive stay. The build list fixes the indexes
// (index 0 is the first scene of the program).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace kampus {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

class SceneRegistry {
public:
    // Registers a builder under a name (done once per program, before the first load).
    static void add(const std::string& name, SceneBuilder builder);
    static const SceneBuilder* find(const std::string& name);
    // The build list: scene names by index.
    static void setBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();

private:
    static std::map<std::string, SceneBuilder>& builders();
    static std::vector<std::string>& list();
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Requests a load; it happens at the end of the current frame (or the next, outside a frame).
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads right away (program start and tests).
    void LoadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    bool hasPendingLoad() const { return pending_.has_value(); }

    Event<const std::string&> sceneLoaded;

private:
    friend class Engine;
    Engine& engine_;
    std::string active_;
    std::optional<std::string> pending_;
};

}  // namespace kampus
