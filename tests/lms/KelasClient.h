// A client engine with the class screen as Buanamain lays it out: the session service, the game
// state with a current player of a given role, the feedback panels and the class room marker.
// Requests go to `root` (a real kampus-api, or a fake server for failure cases).
#pragma once

#include <string>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "player/PlayerStat.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/KelasScreenPrefab.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

inline const Vec3 kStandingAt{-20, 8, 4};
inline const Vec3 kClassRoomAt{24, 8.05f, 17.5f};

struct KelasClient {
    explicit KelasClient(const std::string& root, const std::string& role = "Murid") {
        engine.MakeCurrent();
        auto& session = engine.CreateObject("AuthManager");
        auth = &session.AddComponent<AuthManager>();
        auth->domainSetting = DomainSetting::forRoots({root, root, root});
        game = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        feedback = &scenes::FeedbackPrefabs(engine).loading;
        screen = scenes::KelasScreenPrefab(engine);
        kelas = screen.kelas;
        kelas->domainSetting = auth->domainSetting;
        kelas->PositionRk = &engine.CreateObject("PositionRk");
        kelas->PositionRk->SetPosition(kClassRoomAt);
        kelas->PositionRk->SetRotation(Quat::euler(0, 180, 0));
        kelas->tclassName = &engine.CreateObject("NameSign").AddComponent<ui::Text>();
        player = &engine.CreateObject("Player");
        player->SetPosition(kStandingAt);
        stat = &player->AddComponent<PlayerStat>();
        stat->_playerRoleClient = role;
        game->_currentPlayer = player;
        engine.Frame(0);
    }

    void signIn(const std::string& token, const std::string& userId, const std::string& fullName) {
        engine.prefs().SetString("token", token);
        engine.prefs().SetString("id", userId);
        auth->fullname = fullName;
    }

    bool loading() const { return feedback->panel->activeSelf(); }
    // Until every request has been answered and its continuation has run.
    bool waitIdle() {
        return pumpUntil(engine, [&] { return engine.service<HttpClient>().inFlight() == 0; });
    }
    // Opens the class list and joins entry `index`; false when the list did not arrive.
    bool join(int index) {
        kelas->OpenJoinPanel();
        if (!waitIdle()) return false;
        kelas->dropdownkelas->SetValue(index);
        kelas->btnJoin->Click();
        engine.Advance(4.1);
        return true;
    }

    TempDir dir;
    Engine engine{testConfig(dir)};
    AuthManager* auth = nullptr;
    GameManager* game = nullptr;
    LoadingApi* feedback = nullptr;
    scenes::KelasScreen screen;
    KelasManager* kelas = nullptr;
    GameObject* player = nullptr;
    PlayerStat* stat = nullptr;
};

}  // namespace kampus::test
