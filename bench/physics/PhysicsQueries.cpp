// What a scene's size costs the physics queries a client makes every frame: a look-at ray and a
// character's moves, in a town of boxes, with the town marked static and with it left movable.
//   bench_physics [--boxes N] [--queries N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace {

using namespace kampus;

// Mean microseconds per query: the elapsed time of a whole loop divided by its number of queries.
struct Figures {
    double rayMicros = 0, moveMicros = 0;
};

// Builds a fresh engine and town for each call, then times the rays and the moves in two separate
// loops. The building stays outside both timings. `queries` has to be above zero, since both means
// divide by it.
Figures measure(int boxes, int queries, bool markStatic) {
    const auto prefs = std::filesystem::temp_directory_path() / ("bench_physics_" + std::to_string(::getpid()) + ".json");
    EngineConfig config;
    config.prefsPath = prefs.string();
    Engine engine(config);
    engine.MakeCurrent();
    GameObject& town = engine.CreateObject("Town");
    // Rounding down and adding one gives a square grid with room for all the boxes: 3000 boxes
    // give 1 + 54 = 55 per row, and the last one, i = 2999, lands in column 29 of row 54.
    const int side = 1 + int(std::sqrt(double(boxes)));
    for (int i = 0; i < boxes; ++i) {
        // Nested one level down, as buildings' walls and windows are.
        GameObject& b = town.AddChild("Box");
        b.localPosition = {float(i % side) * 3.f, 0.5f, float(i / side) * 3.f};
        auto& c = b.AddComponent<BoxCollider>();
        c.size = {1, 1, 1};
        c.isStatic = markStatic;
    }
    GameObject& floor = engine.CreateObject("Floor");
    floor.localPosition = {0, -0.5f, 0};
    auto& f = floor.AddComponent<BoxCollider>();
    f.size = {10000, 1, 10000};
    f.isStatic = markStatic;
    GameObject& body = engine.CreateObject("Player");
    body.localPosition = {1.5f, 1.01f, 1.5f};
    auto& cc = body.AddComponent<CharacterController>();
    // Comes after the last object is added and before the clock starts, so its cost is in neither
    // figure.
    engine.FlushPending();
    Physics& physics = engine.service<Physics>();

    using Clock = std::chrono::steady_clock;
    Figures out;
    int hits = 0;
    auto t0 = Clock::now();
    // The x direction cycles through -3 to 3, so the rays fan out over seven directions instead of
    // repeating one.
    for (int i = 0; i < queries; ++i)
        hits += physics.Raycast({1.5f, 1.6f, 1.5f}, {float(i % 7) - 3, -0.2f, 1}, 3).has_value();
    out.rayMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / queries;
    t0 = Clock::now();
    // Asks for 50 steps towards negative x, then 50 back (2.5 units each way), while z creeps on
    // by 0.01 a step: 5000 queries ask for 50 units along z, past many rows of boxes.
    for (int i = 0; i < queries; ++i) cc.Move({(i / 50) % 2 ? 0.05f : -0.05f, -0.02f, 0.01f});
    out.moveMicros = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / queries;
    std::filesystem::remove(prefs);
    if (hits < 0) std::puts("");  // keeps the rays from being optimised away
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int boxes = 3000, queries = 5000;
    // Options are read as flag and value pairs, so a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--boxes")) boxes = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--queries")) queries = std::atoi(argv[i + 1]);
    }
    const Figures movable = measure(boxes, queries, false);
    const Figures fixed = measure(boxes, queries, true);
    std::printf("%-26s %12s %12s\n", "colliders", "ray us", "move us");
    std::printf("%-26s %12.2f %12.2f\n", (std::to_string(boxes) + " movable").c_str(), movable.rayMicros, movable.moveMicros);
    std::printf("%-26s %12.2f %12.2f\n", (std::to_string(boxes) + " static").c_str(), fixed.rayMicros, fixed.moveMicros);
    // Above 1 means the movable town is slower: 12 us against 3 us prints 4.0.
    std::printf("%-26s %12.1f %12.1f\n", "movable / static", movable.rayMicros / fixed.rayMicros,
                movable.moveMicros / fixed.moveMicros);
}
