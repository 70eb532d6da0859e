// The real "Menu Utama" scene in a test engine: its session service pointed at `apiRoot`, the
// scenes it leads to replaced by empty ones, and lookups of its widgets by object name.
#pragma once

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AuthManager.h"
#include "core/Settings.h"
#include "entry/GantiNamaLengkapManager.h"
#include "entry/LoginRegisUI.h"
#include "entry/MainMenuManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "scenes/SceneBuilders.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

struct MenuSceneFixture {
    // The menu's update check reads the web root, not the API: by default it goes to a closed port,
    // so the API under test sees only the requests of the screens.
    explicit MenuSceneFixture(const std::string& apiRoot, const std::string& webRoot = "http://127.0.0.1:9/") {
        for (const char* env : {"KAMPUS_API_ROOT", "KAMPUS_BUCKET_ROOT", "KAMPUS_WEB_ROOT"}) ::unsetenv(env);
        std::ofstream(configDir / "kampus.json") << nlohmann::json{{"api_root", apiRoot}, {"web_root", webRoot}}.dump();
        Settings::reload((configDir / "kampus.json").string());
        SceneRegistry::add("Menu Utama", scenes::BuildMenuUtama);
        for (const char* next : {"LoaderScene", "CharacterCustomisations2", "Dalam Gedung", "MiniGame1"})
            SceneRegistry::add(next, [](Engine&) {});
    }
    ~MenuSceneFixture() {
        Settings::reload("");
        Platform::ClearOverride();
    }

    // Loads the scene and runs its first frame.
    void open() {
        engine.scenes().LoadSceneNow("Menu Utama");
        engine.Frame(0);
    }

    template <class T>
    T& the() {
        if (T* t = engine.FindObjectOfType<T>(true)) return *t;
        throw std::runtime_error("the scene has no such component");
    }
    LoginRegisUI& login() { return the<LoginRegisUI>(); }
    GantiNamaLengkapManager& rename() { return the<GantiNamaLengkapManager>(); }
    MainMenuManager& menu() { return the<MainMenuManager>(); }
    AuthManager& auth() { return *AuthManager::instance.of(engine); }

    GameObject& object(const std::string& name) {
        for (auto& root : engine.roots())
            if (!root->destroyed())
                if (GameObject* o = root->FindDescendant(name)) return *o;
        throw std::runtime_error("no object named " + name);
    }
    ui::Button& button(const std::string& name) { return *object(name).GetComponent<ui::Button>(); }
    ui::InputField& field(const std::string& name) { return *object(name).GetComponent<ui::InputField>(); }
    // Types into a field as the user would.
    void type(const std::string& name, const std::string& text) { field(name).SetTextFromUser(text); }
    // Presses a button, which must be on screen.
    void press(const std::string& name) {
        if (!button(name).Click()) throw std::runtime_error(name + " is not on screen");
    }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    bool waitIdle() { return pumpUntil(engine, [&] { return !auth().LoadingAnim->activeSelf(); }); }
    bool waitFor(const std::function<bool()>& condition) { return pumpUntil(engine, condition); }
    std::string stored(const std::string& key) { return engine.prefs().GetString(key, "<unset>"); }

    TempDir configDir;
    TempDir prefsDir;
    Engine engine{testConfig(prefsDir)};
};

}  // namespace kampus::test
