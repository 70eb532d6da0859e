/*
 * Requests a scene load for the argument after "-scene" as the component awakes.
 */
#include "net/ServerScenePicker.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {

void ServerScenePicker::Awake() {
    Log::Info("geting server??");
    const auto& args = engine().config().commandLine;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing "-scene" has no name after it and is skipped.
        if (args[i] != "-scene" || i + 1 >= args.size()) continue;
        Log::Info("loading scene:" + args[i + 1]);
        engine().scenes().LoadScene(args[i + 1]);
    }
}

}  // namespace kampus
