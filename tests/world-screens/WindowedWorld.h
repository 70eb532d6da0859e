// What every picture of the world starts from: a scene server and a kampus-api in this process,
// guests joined to it, and the first of them seen through a 1280x720 window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Window.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {

class WindowedWorld {
public:
    WindowedWorld(const std::string& scene, const std::vector<std::string>& guests)
        : scene_(scene),
          port_((registerNetGameScenes(), freeServerPort())),
          api_({"--password-cost", "minimal", "--servers", writeServersFile(dir_, scene, {port_})}),
          server(scene, port_) {
        engines.push_back(&server.engine());
        for (const std::string& name : guests) {
            clients_.push_back(std::make_unique<GameClient>());
            clients_.back()->asGuest(name);
            engines.push_back(&clients_.back()->engine());
        }
    }

    // Opens the window on the first guest and enters every guest; true once each shows them all.
    bool open() {
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        window = render::Window::open(viewer().engine(), options);
        if (!window) return false;
        for (auto& c : clients_) c->enter(scene_);
        const std::string count = std::to_string(clients_.size());
        return stepUntil(engines, [&] {
            for (auto& c : clients_)
                if (c->shownPlayerCount() != count) return false;
            return true;
        }, kPatience);
    }

    GameClient& viewer() { return *clients_.front(); }
    GameClient& guest(std::size_t i) { return *clients_.at(i); }

private:
    TempDir dir_;
    std::string scene_;
    int port_;
    GameApi api_;

public:
    SceneServer server;

private:
    std::vector<std::unique_ptr<GameClient>> clients_;

public:
    std::vector<Engine*> engines;  // the server's, then each guest's
    // Declared last: it goes before the engine it draws.
    std::unique_ptr<render::Window> window;
};

}  // namespace kampus::test
