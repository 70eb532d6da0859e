// The avatar screen on a small fixture: two kit models, the manager with a default record, two
// sliding panels, one preview and one enter button object, a name tag, and the session service.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/AuthManager.h"
#include "entry/CharacterCustomisationManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/record/Record.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

// A male default look that the male model reads back unchanged (no female-only weights).
inline protocol::PlayerAvatarData defaultAvatar() {
    protocol::PlayerAvatarData d;
    d.Head = 1;
    d.Hair = 2;
    d.Accessory = 1;
    d.Shirt = 3;
    d.Shoes = 1;
    d.Height = 0.25f;
    d.Fat = 0.5f;
    d.Muscle = 0.25f;
    return d;
}

// Replaces a scene's builder with a stub that leaves a marker object, and restores it afterwards.
class StubScene {
public:
    explicit StubScene(std::string name) : name_(std::move(name)) {
        if (const SceneBuilder* b = SceneRegistry::find(name_)) previous_ = *b;
        SceneRegistry::add(name_, [n = name_](Engine& e) { e.CreateObject("Stub " + n); });
    }
    ~StubScene() {
        if (previous_) SceneRegistry::add(name_, previous_);
    }

private:
    std::string name_;
    SceneBuilder previous_;
};

// One screen in its own engine and store (a table of cases makes one per case).
struct AvatarScreen {
    // The session service as the menu leaves it: a guest, or an account with this full name.
    AuthManager& makeSession(bool guest, const std::string& root = "http://127.0.0.1:9/") {
        auto& go = engine.CreateObject("AuthManager");
        auth = &go.AddComponent<AuthManager>();
        auth->domainSetting = DomainSetting::forRoots({root, root, root});
        auth->LoadingAnim = &go.AddChild("LoadingAnim");
        auth->LoadingAnim->SetActive(false);
        auth->isGuest = guest;
        engine.FlushPending();
        return *auth;
    }

    // Builds the screen and runs its first frame (the screen loads the avatar when it starts).
    void openScreen(const protocol::PlayerAvatarData& defaults = defaultAvatar()) {
        auto& characters = engine.CreateObject("Characters");
        maleObj = &kit::BuildCharacter(characters, kit::BodyKind::Male, "Male");
        femaleObj = &kit::BuildCharacter(characters, kit::BodyKind::Female, "Female");
        auto& ui = engine.CreateObject("Screen");
        manager = &engine.CreateObject("Manager").AddComponent<CharacterCustomisationManager>();
        manager->data = defaults;
        manager->male = maleObj->GetComponent<kit::CharacterModel>();
        manager->female = femaleObj->GetComponent<kit::CharacterModel>();
        manager->maleObj = maleObj;
        manager->femaleObj = femaleObj;
        manager->nameTag = &ui.AddChild("NameTag").AddComponent<ui::Text>();
        for (const char* panel : {"Controls", "Title"})
            manager->animationUI.push_back(&ui.AddChild(panel).AddComponent<Animator>());
        manager->PreviewButton.push_back(&ui.AddChild("Preview"));
        manager->EnterButton.push_back(&ui.AddChild("Enter"));
        manager->EnterButton.back()->SetActive(false);
        engine.Frame(0);
    }

    kit::CharacterModel& male() { return *manager->male; }
    kit::CharacterModel& female() { return *manager->female; }
    std::string stored(const std::string& key) { return engine.prefs().GetString(key, "<absent>"); }
    static std::string text(const protocol::PlayerAvatarData& d) { return record::encode(d); }
    static protocol::PlayerAvatarData decoded(const std::string& t) {
        auto d = record::decode<protocol::PlayerAvatarData>(t);
        EXPECT_TRUE(d) << t;
        return d.value_or(protocol::PlayerAvatarData{});
    }

    TempDir dir;
    Engine engine{testConfig(dir)};
    AuthManager* auth = nullptr;
    CharacterCustomisationManager* manager = nullptr;
    GameObject* maleObj = nullptr;
    GameObject* femaleObj = nullptr;
};

}  // namespace kampus::test
