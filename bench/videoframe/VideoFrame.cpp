// The client's frame time with two video screens playing in view, against the same view with the
// screens idle (no decoder behind them), measured in the same run: "Dalam Gedung" drawn in a
// 1280 x 720 window from a camera facing the hall's east wall, where the streaming screen and the
// first of the paging screens play the project's clips (silent audio output). Prints the mean, p95
// and p99 of the frame times and their ratios against the idle run.
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_videoframe [--frames 300] [--quick]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/media/MpvVideoSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSources.h"
#include "platform/render/Window.h"
#include "scenes/SceneBuilders.h"

namespace {

using namespace kampus;
using Clock = std::chrono::steady_clock;

struct Figures {
    double mean = 0, p95 = 0, p99 = 0;
    long pictures = 0;  // drawn into the two screens' textures while timing
};

double percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    const std::size_t at = std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())));
    return sorted[at];
}

long picturesOf(Engine& engine) {
    long n = 0;
    for (const char* name : {"LayarOnline", "LayarBerganti1"})
        if (GameObject* o = engine.Find(name)) n += o->GetComponent<VideoPlayer>()->framesShown();
    return n;
}

// Frame times over `frames` frames after `warmUp` frames (and, with videos, until both screens have
// drawn pictures); a negative mean when no window opens.
Figures measure(bool videos, int frames, int warmUp, const std::filesystem::path& prefs) {
    EngineConfig config;
    config.headless = false;
    config.prefsPath = (prefs / "prefs.json").string();
    Engine engine(config);
    if (videos)
        engine.service<VideoSources>().make = [] {
            return std::make_unique<MpvVideoSource>(MpvVideoSource::Options{"null", 640});
        };
    else
        engine.service<VideoSources>().make = nullptr;
    engine.scenes().LoadSceneNow("Dalam Gedung");
    // The 3D view is what is measured: the connection screen would cover it.
    if (GameObject* status = engine.Find("ConnectionStatus")) status->SetActive(false);
    // Between the streaming screen and the paging screen, 7 m out from the wall.
    const Vec3 a = engine.Find("LayarOnline")->position(), b = engine.Find("LayarBerganti1")->position();
    const Vec3 middle = (a + b) * 0.5f;
    GameObject& eye = engine.CreateObject("BenchCamera");
    eye.localPosition = middle + Vec3{-7, 0, 0};
    eye.localRotation = Quat::lookRotation(middle - eye.localPosition);
    eye.AddComponent<Camera>().depth = 100;

    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    auto window = render::Window::open(engine, options);
    if (!window) return {-1, 0, 0, 0};
    auto last = Clock::now();
    auto frame = [&] {
        const auto now = Clock::now();
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-3, 0.1);
        last = now;
        window->frame(dt);
    };
    for (int i = 0; i < warmUp || (videos && picturesOf(engine) < 4 && i < 3000); ++i) frame();
    const long before = picturesOf(engine);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        frame();
        window->captureFrame();  // waits until the frame is drawn
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    Figures f;
    for (double x : ms) f.mean += x;
    f.mean /= double(ms.size());
    f.p95 = percentile(ms, 0.95);
    f.p99 = percentile(ms, 0.99);
    f.pictures = picturesOf(engine) - before;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, warmUp = 30;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") quick = true, frames = 10, warmUp = 5;
        else if (a == "--frames" && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
    }
    Log::setQuiet(true);
    const auto prefs = std::filesystem::temp_directory_path() / ("bench_videoframe_" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    scenes::registerAll();

    const Figures idle = measure(false, frames, warmUp, prefs);
    const Figures playing = measure(true, frames, warmUp, prefs);
    std::filesystem::remove_all(prefs);
    if (idle.mean < 0 || playing.mean < 0) {
        std::fprintf(stderr, "no window (run under xvfb-run)\n");
        return 1;
    }
    std::printf("Dalam Gedung, east wall, 1280 x 720, %d frames each\n", frames);
    std::printf("  %-28s %8s %8s %8s %10s\n", "", "mean ms", "p95 ms", "p99 ms", "pictures");
    std::printf("  %-28s %8.2f %8.2f %8.2f %10ld\n", "screens idle (baseline)", idle.mean, idle.p95, idle.p99,
                idle.pictures);
    std::printf("  %-28s %8.2f %8.2f %8.2f %10ld\n", "two screens playing", playing.mean, playing.p95, playing.p99,
                playing.pictures);
    std::printf("  %-28s %8.2f %8.2f %8.2f\n", "ratio", playing.mean / idle.mean, playing.p95 / idle.p95,
                playing.p99 / idle.p99);
    // The smoke run only checks that the screens played while they were timed.
    if (quick && playing.pictures < 2) {
        std::fprintf(stderr, "the video screens drew no pictures\n");
        return 1;
    }
    return 0;
}
