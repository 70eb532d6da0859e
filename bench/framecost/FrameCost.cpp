// A client's frame time with remote avatars in view, against the same scene with nobody else. One
// process holds a scene server, an observing client whose players carry their dressed avatars (as
// the window's do) and the walking bots. No window can be opened here, so what is measured is the
// client engine's whole frame without drawing, plus the draw list: gathering the active mesh
// renderers and their world transforms, the part of drawing that grows with the crowd before GL.
//   bench_framecost [--avatars 50] [--seconds 4] [--scene Buanamain]
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FreePort.h"
#include "bot/BotPlayer.h"
#include "bot/BotReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldNetworking.h"

namespace {

using namespace kampus;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Timing {
    std::vector<double> frameMs, drawListMs;
    std::size_t renderers = 0;
    double mean(const std::vector<double>& v) const {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / double(v.size());
    }
};

// What the renderer collects each frame before it issues a draw call.
std::size_t buildDrawList(Engine& engine) {
    std::size_t n = 0;
    float guard = 0;
    for (MeshRenderer* m : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        const Vec3 p = m->gameObject().position();
        const Quat r = m->gameObject().rotation();
        guard += p.x + r.w;
        ++n;
    }
    return guard == 12345.678f ? 0 : n;  // keeps the loop from being optimised away
}

class World {
public:
    World(const std::string& scene, const std::filesystem::path& dir) : dir_(dir) {
        port_ = bench::freeLoopbackPort(SOCK_DGRAM);
        EngineConfig config;
        config.prefsPath = (dir / "server.json").string();
        config.commandLine = {"kampus", "-batchmode", "-scene", scene, "-port", std::to_string(port_)};
        server_ = std::make_unique<Engine>(config);
        server_->MakeCurrent();
        server_->scenes().LoadSceneNow(scenes::kServerFirstScene);
        options_.host = "127.0.0.1";
        options_.port = std::uint16_t(port_);
        options_.scene = scene;
        options_.stand = true;
        observer_ = makeBot(0, true);
    }

    std::unique_ptr<bot::BotPlayer> makeBot(int index, bool dressed) {
        bot::BotOptions o = options_;
        o.stand = dressed;  // the observer stands and looks; the others walk
        auto b = std::make_unique<bot::BotPlayer>(index, o, (dir_ / ("bot-" + std::to_string(index) + ".json")).string(), "");
        if (dressed) b->manager()->playerPrefab = scenes::ChoosePlayerPrefab();
        return b;
    }

    void addWalkers(int n) {
        for (int i = 0; i < n; ++i) walkers_.push_back(makeBot(1 + int(walkers_.size()), false));
    }

    // Runs frames of everybody for `seconds`; the observer's frames are timed when `timing` is given.
    void run(double seconds, Timing* timing) {
        const auto start = Clock::now();
        auto last = start;
        while (msSince(start) < seconds * 1000) {
            const auto now = Clock::now();
            const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-3, 0.1);
            last = now;
            server_->Frame(dt);
            for (auto& w : walkers_) w->Frame(dt);
            const auto t0 = Clock::now();
            observer_->Frame(dt);
            const double frame = msSince(t0);
            const auto t1 = Clock::now();
            const std::size_t drawn = buildDrawList(observer_->engine());
            const double drawList = msSince(t1);
            if (timing) {
                timing->frameMs.push_back(frame);
                timing->drawListMs.push_back(drawList);
                timing->renderers = drawn;
            }
        }
    }

    bool everybodyIn() const {
        if (!observer_->connected()) return false;
        for (auto& w : walkers_)
            if (!w->connected()) return false;
        return observer_->shownPlayerCount() == int(walkers_.size()) + 1;
    }
    void waitForEverybody() {
        for (int i = 0; i < 600 && !everybodyIn(); ++i) run(0.05, nullptr);
    }

private:
    std::filesystem::path dir_;
    int port_ = 0;
    bot::BotOptions options_;
    std::unique_ptr<Engine> server_;
    std::unique_ptr<bot::BotPlayer> observer_;
    std::vector<std::unique_ptr<bot::BotPlayer>> walkers_;
};

}  // namespace

int main(int argc, char** argv) {
    int avatars = 50;
    double seconds = 4;
    std::string scene = "Buanamain";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--avatars") avatars = std::atoi(argv[i + 1]);
        else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--scene") scene = argv[i + 1];
    }
    Log::setQuiet(true);
    scenes::registerAll();
    std::string pattern = (std::filesystem::temp_directory_path() / "kampus-framecost-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path dir = pattern;
    int rc = 0;
    {
        World world(scene, dir);
        world.waitForEverybody();
        Timing empty, crowd;
        world.run(1, nullptr);  // settle
        world.run(seconds, &empty);
        world.addWalkers(avatars);
        world.waitForEverybody();
        if (!world.everybodyIn()) {
            std::fprintf(stderr, "not everybody joined\n");
            rc = 1;
        }
        world.run(2, nullptr);  // the spawn transfers end and everybody walks
        world.run(seconds, &crowd);
        const double e = empty.mean(empty.frameMs), c = crowd.mean(crowd.frameMs);
        const double ed = empty.mean(empty.drawListMs), cd = crowd.mean(crowd.drawListMs);
        std::printf("| client frame (no drawing) | empty scene | %d remote avatars | ratio |\n|---|---|---|---|\n", avatars);
        std::printf("| engine frame, mean ms | %.3f | %.3f | %.2f |\n", e, c, e > 0 ? c / e : 0.0);
        std::printf("| engine frame, p99 ms | %.3f | %.3f | %.2f |\n", bot::Percentile(empty.frameMs, 99),
                    bot::Percentile(crowd.frameMs, 99),
                    bot::Percentile(empty.frameMs, 99) > 0 ? bot::Percentile(crowd.frameMs, 99) / bot::Percentile(empty.frameMs, 99) : 0.0);
        std::printf("| draw list, mean ms | %.3f | %.3f | %.2f |\n", ed, cd, ed > 0 ? cd / ed : 0.0);
        std::printf("| frame + draw list, mean ms | %.3f | %.3f | %.2f |\n", e + ed, c + cd, e + ed > 0 ? (c + cd) / (e + ed) : 0.0);
        std::printf("| mesh renderers drawn | %zu | %zu | |\n", empty.renderers, crowd.renderers);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
