// A small world scene for the picture components: a game state with a local player (so windows
// can take the controls and give them back) and a screen canvas for the windows.
#pragma once

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

struct FrameScene {
    explicit FrameScene(bool headless = true) : engine(config(headless)) {
        engine.MakeCurrent();
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        game->_currentPlayer = &engine.CreateObject("Player");
        canvas = &engine.CreateObject("Canvas");
        engine.FlushPending();
    }
    EngineConfig config(bool headless) {
        EngineConfig c = testConfig(dir);
        c.headless = headless;
        return c;
    }
    void frame() { engine.Advance(1.0 / 60.0); }

    TempDir dir;
    Engine engine;
    GameManager* game = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace kampus::test
