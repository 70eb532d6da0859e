#include "core/AuthManager.h"
#include "net/ServerCommandLine.h"
#include "net/ServerScenePicker.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneBuilders.h"

namespace kampus::scenes {

// The headless server's first scene: its own session service (the server has no login screen, yet
// looks up roles and names through the API) and the picker that loads the scene to serve.
void BuildServerStart(Engine& engine) {
    auto& session = engine.CreateObject("AuthManager").AddComponent<AuthManager>();
    session.domainSetting = ServerDomainSetting(ServerCommandLine::parse(engine.config().commandLine));
    engine.CreateObject("ServerScenePicker").AddComponent<ServerScenePicker>();
}

}  // namespace kampus::scenes
