// kampus: the client window, or with -batchmode the headless server of one scene.
//   kampus [--verbose] [--screenshot FILE --quit-after SECONDS] [--start-scene NAME]
//          [--msaa SAMPLES] [--shadow-map TEXELS]
//   kampus -batchmode -scene NAME -port N [-register URL] [-room CODE]
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "net/ServerCommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessLoop.h"
#include "platform/log/Log.h"
#include "platform/media/FileDialog.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"

namespace {

struct Options {
    bool batchmode = false;
    std::string screenshot;
    double quitAfter = 0;
    std::string startScene;
    bool verbose = false;
    int msaa = 4, shadowMap = 2048;
};

bool parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "-batchmode") o.batchmode = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--quit-after") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.quitAfter = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || o.quitAfter < 0) return false;
        } else if (a == "--msaa" || a == "--shadow-map") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 0 || n > 8192) return false;
            (a == "--msaa" ? o.msaa : o.shadowMap) = int(n);
        } else if (a == "--start-scene") {
            if (!value(o.startScene)) return false;
        } else if (a == "-h" || a == "--help") {
            return false;
        }
        // Everything else (-scene, -port, -register, …) is read by the scenes from the command line.
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    Options options;
    if (!parse(args, options)) {
        std::cerr << "usage: kampus [--verbose] [--screenshot FILE --quit-after SECONDS] [--start-scene NAME]\n"
                     "              [--msaa SAMPLES] [--shadow-map TEXELS]\n"
                     "       kampus -batchmode -scene NAME -port N [-register URL] [-room CODE]\n";
        return 2;
    }
    if (const std::string refused = kampus::ServerCommandLine::parse(args).error; !refused.empty()) {
        std::cerr << "kampus: " << refused << "\n";
        return 2;
    }
    kampus::EngineConfig config;
    config.headless = options.batchmode;
    config.commandLine = args;
    kampus::Engine engine(config);
    kampus::scenes::registerAll();

    if (options.batchmode) {
        engine.scenes().LoadSceneNow(kampus::scenes::kServerFirstScene);
        return kampus::runHeadless(engine, 60);
    }
    const std::string logFile = kampus::Log::defaultFilePath();
    kampus::Log::setFile(logFile);
    if (!options.verbose && !logFile.empty()) {
        // The window's informal lines are for the log file; warnings and errors still reach the terminal.
        kampus::Log::setTerminalLevel(kampus::Log::Level::Warn);
        std::cerr << "kampus: log in " << logFile << " (--verbose prints it here too)\n";
    }
    engine.service<kampus::FileDialog>().setKind(kampus::fileDialogKindNamed(
        kampus::Settings::get().text("file_dialog", "auto", "KAMPUS_FILE_DIALOG")));
    // Another first scene than "Menu Utama" still finds the session service with the stored login.
    if (!options.startScene.empty()) kampus::scenes::BuildSessionService(engine);
    // Loaded at the end of the first frame, once the window has told the engine its display modes.
    engine.scenes().LoadScene(options.startScene.empty() ? "Menu Utama" : options.startScene);
    kampus::WindowOptions window;
    window.screenshotPath = options.screenshot;
    window.quitAfterSeconds = options.quitAfter;
    window.msaaSamples = options.msaa;
    window.shadowMapSize = options.shadowMap;
    return kampus::runWindow(engine, window);
}
