// A small world for the physics tests: an engine and builders for boxes and a character.
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

struct PhysicsScene {
    TempDir dir;
    Engine engine{testConfig(dir)};

    Physics& physics() { return engine.service<Physics>(); }

    BoxCollider& box(const std::string& name, Vec3 center, Vec3 size, Quat rotation = Quat::identity()) {
        GameObject& o = engine.CreateObject(name);
        o.localPosition = center;
        o.localRotation = rotation;
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        engine.FlushPending();
        return c;
    }
    // A floor whose top is at height `top`.
    BoxCollider& floor(float top = 0) { return box("floor", {0, top - 0.5f, 0}, {40, 1, 40}); }

    // A 2 m tall, 0.5 m radius character standing with its feet at `feet` (its centre 1 m above).
    CharacterController& character(Vec3 feet) {
        GameObject& o = engine.CreateObject("player");
        o.tag = "Player";
        auto& cc = o.AddComponent<CharacterController>();
        o.localPosition = feet + Vec3{0, 1 + cc.skinWidth, 0};
        engine.FlushPending();
        return cc;
    }
};

}  // namespace kampus::test
