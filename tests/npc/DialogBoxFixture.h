// A small scene with one dialogue box, stepped in frames of exactly 1/64 s so that typing times
// land on whole frames.
#pragma once

#include <string>

#include "npc/DialogManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

struct DialogBoxFixture {
    static constexpr double kDt = 1.0 / 64;

    DialogBoxFixture() {
        auto& root = engine.CreateObject("DialogManager");
        box = &root.AddComponent<DialogManager>();
        box->dialogUI = &root.AddChild("DialogUI");
        box->tName = &box->dialogUI->AddChild("Name").AddComponent<ui::Text>();
        box->tDialog = &box->dialogUI->AddChild("Dialog").AddComponent<ui::Text>();
        box->mainUI = &engine.CreateObject("MainUI");
        box->btn = {&engine.CreateObject("Yes"), &engine.CreateObject("No")};
        for (GameObject* b : box->btn) b->SetActive(false);
        box->dialogUI->SetActive(false);
        engine.Frame(0);
    }

    // Runs frames until the engine clock reaches `t` seconds.
    void runUntil(double t) {
        while (engine.time().time + 1e-9 < t) engine.Frame(kDt);
    }
    double now() const { return engine.time().time; }
    const std::string& typed() const { return box->tDialog->text; }
    bool boxShown() const { return box->dialogUI->activeSelf(); }
    bool linesShown() const { return box->tName->gameObject().activeSelf() && box->tDialog->gameObject().activeSelf(); }

    TempDir dir;
    Engine engine{testConfig(dir)};
    DialogManager* box = nullptr;
};

}  // namespace kampus::test
