// Frame time of the main world scene's view: the window draws "Buanamain" from its overview camera
// (the connection screen hidden) with each renderer setting in turn, and prints milliseconds per
// frame against the baseline of no shadows and no multisampling, measured in the same run.
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render [--frames 60]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace kampus;
using Clock = std::chrono::steady_clock;

struct Setting {
    const char* name;
    int msaa, shadowMap;
};

// Milliseconds per frame over `frames` frames after a warm-up, or a negative number without a window.
double msPerFrame(const Setting& setting, int frames, const std::filesystem::path& prefs) {
    EngineConfig config;
    config.headless = false;
    config.prefsPath = (prefs / "prefs.json").string();
    Engine engine(config);
    engine.scenes().LoadSceneNow("Buanamain");
    // The 3D view is what is measured: the connection screen would cover it.
    if (GameObject* status = engine.Find("ConnectionStatus")) status->SetActive(false);
    WindowOptions options;
    options.msaaSamples = setting.msaa;
    options.shadowMapSize = setting.shadowMap;
    auto window = render::Window::open(engine, options);
    if (!window) return -1;
    for (int i = 0; i < 10; ++i) window->frame(1.0 / 60);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) window->frame(1.0 / 60);
    window->captureFrame();  // waits for the last frame to be drawn
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames") frames = std::max(1, std::atoi(argv[++i]));
    Log::setQuiet(true);
    const auto prefs = std::filesystem::temp_directory_path() / ("bench_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    scenes::registerAll();

    const Setting settings[] = {{"baseline: no shadows, no MSAA", 0, 0},
                                {"shadows 1024, no MSAA", 0, 1024},
                                {"shadows 2048, no MSAA", 0, 2048},
                                {"MSAA 4, no shadows", 4, 0},
                                {"shadows 1024 + MSAA 2", 2, 1024},
                                {"shadows 2048 + MSAA 4 (default)", 4, 2048}};
    double baseline = 0;
    std::printf("Buanamain overview, 1280 x 720, %d frames each\n", frames);
    for (const Setting& s : settings) {
        const double ms = msPerFrame(s, frames, prefs);
        if (ms < 0) {
            std::fprintf(stderr, "no window (run under xvfb-run)\n");
            return 1;
        }
        if (baseline == 0) baseline = ms;
        std::printf("  %-34s %7.2f ms/frame  %6.1f fps  x%.2f of baseline\n", s.name, ms, 1000 / ms, ms / baseline);
    }
    std::filesystem::remove_all(prefs);
    return 0;
}
