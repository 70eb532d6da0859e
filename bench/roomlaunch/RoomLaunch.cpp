// Class rooms launched for real: kampus-api as its own process starts one "RuangKelas" server per
// room. Prints the time from "create" to Ready (the first status answer with a port) for one room
// alone and for many lecturers creating theirs at once, the memory of an idle room server (Rss and
// Pss) with how many such rooms fit in 8 GiB, and checks that deleting the rooms ends every server
// launched. The one-room figures are the baseline the crowd's are set against.
// Exits with 1 when a room never became Ready or a server process outlived its room.
//   bench_roomlaunch [--quick] [--rooms N] [--single-runs N] [--idle-seconds S] [--poll-ms MS]
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/roomlaunch/ProcessMemory.h"
#include "bench/roomlaunch/RoomApi.h"
#include "tests/support/RoomServers.h"

namespace {

using namespace kampus::bench;
using kampus::test::roomServerPid;
using kampus::test::roomServersOf;
using kampus::test::waitForRoomServerExit;
using Clock = std::chrono::steady_clock;

constexpr double kBudgetKiB = 8.0 * 1024 * 1024;  // 8 GiB
constexpr auto kReadyLimit = std::chrono::seconds(120);
constexpr int kExitSeconds = 20;

struct Settings {
    int rooms = 20;
    int singleRuns = 5;
    int idleSeconds = 5;
    int pollMs = 20;
};

struct Launched {
    std::string code;
    pid_t pid = 0;
    double readyMs = 0;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Creates the lecturer's room and asks for its status every `pollMs` until it answers a port.
std::optional<Launched> launchAndWait(const RoomApi& api, const Lecturer& who, int pollMs) {
    const auto start = Clock::now();
    if (!api.create(who)) {
        std::fprintf(stderr, "%s could not create a room\n", who.username.c_str());
        return std::nullopt;
    }
    while (Clock::now() - start < kReadyLimit) {
        const auto info = api.mine(who);
        if (!info.port.empty()) {
            Launched room{info.room_meet_code, 0, msSince(start)};
            room.pid = roomServerPid(room.code, api.root());
            if (room.pid == 0) std::fprintf(stderr, "no process serves room %s\n", room.code.c_str());
            return room;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    std::fprintf(stderr, "the room of %s was not Ready within %lld s\n", who.username.c_str(),
                 static_cast<long long>(kReadyLimit.count()));
    return std::nullopt;
}

// The servers of `rooms` that have not exited within kExitSeconds each.
std::vector<Launched> stillRunning(const std::vector<Launched>& rooms) {
    std::vector<Launched> left;
    for (const auto& r : rooms) {
        if (!waitForRoomServerExit(r.pid, r.code, kExitSeconds)) left.push_back(r);
    }
    return left;
}

// Deletes each lecturer's room; false when a delete was refused or a server outlived its room.
bool removeRooms(const RoomApi& api, const std::vector<Lecturer>& lecturers, const std::vector<Launched>& rooms) {
    bool sound = true;
    for (const auto& who : lecturers) {
        if (!api.remove(who)) {
            std::fprintf(stderr, "the room of %s could not be deleted\n", who.username.c_str());
            sound = false;
        }
    }
    for (const auto& r : stillRunning(rooms)) {
        std::fprintf(stderr, "the server of deleted room %s (pid %d) is still running\n", r.code.c_str(), int(r.pid));
        sound = false;
    }
    return sound;
}

struct Spread {
    double min = 0, median = 0, p95 = 0, max = 0;
};

Spread spreadOf(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double p) { return ms[std::min(ms.size() - 1, std::size_t(p * double(ms.size() - 1) + 0.5))]; };
    return {ms.front(), at(0.5), at(0.95), ms.back()};
}

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

void printTimeHeader() {
    std::printf("time to Ready (create -> first status answer with a port; total: until the last was Ready)\n");
    std::printf("%-20s %6s %9s %9s %9s %9s %9s %13s\n", "case", "rooms", "min_ms", "median_ms", "p95_ms", "max_ms",
                "total_ms", "median_vs_one");
}

void printTimeRow(const char* label, int rooms, const Spread& s, double totalMs, double baselineMedian) {
    std::printf("%-20s %6d %9.0f %9.0f %9.0f %9.0f %9.0f %13.2f\n", label, rooms, s.min, s.median, s.p95, s.max,
                totalMs, ratio(s.median, baselineMedian));
    std::fflush(stdout);
}

void printMemoryHeader(int idleSeconds) {
    std::printf("memory of an idle room server (smaps_rollup, %d s after it registered)\n", idleSeconds);
    std::printf("%-20s %8s %8s %14s %14s %10s\n", "case", "rss_mib", "pss_mib", "in_8GiB_by_pss", "in_8GiB_by_rss",
                "pss_vs_one");
}

void printMemoryRow(const char* label, const Memory& m, double baselinePss) {
    std::printf("%-20s %8.1f %8.1f %14.0f %14.0f %10.2f\n", label, m.rssKiB / 1024, m.pssKiB / 1024,
                kBudgetKiB / m.pssKiB, kBudgetKiB / m.rssKiB, ratio(m.pssKiB, baselinePss));
    std::fflush(stdout);
}

// The memory of each room's server summed, divided by the number of rooms.
std::optional<Memory> memoryPerRoom(const std::vector<Launched>& rooms) {
    Memory sum;
    for (const auto& r : rooms) {
        const auto m = memoryOf(r.pid);
        if (!m) return std::nullopt;
        sum.rssKiB += m->rssKiB;
        sum.pssKiB += m->pssKiB;
    }
    const double n = double(rooms.size());
    return Memory{sum.rssKiB / n, sum.pssKiB / n};
}

// One room at a time, `runs` times; the time of each and the memory of the first once idle.
bool runAlone(const RoomApi& api, const Settings& s, std::vector<Launched>& everyRoom, Spread& spread,
              std::optional<Memory>& memory) {
    const Lecturer& who = api.lecturers().front();
    std::vector<double> times;
    for (int run = 0; run < s.singleRuns; ++run) {
        const auto room = launchAndWait(api, who, s.pollMs);
        if (!room || room->pid == 0) return false;
        everyRoom.push_back(*room);
        times.push_back(room->readyMs);
        if (run == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(s.idleSeconds));
            memory = memoryOf(room->pid);
        }
        if (!removeRooms(api, {who}, {*room})) return false;
    }
    spread = spreadOf(times);
    return memory.has_value();
}

// Every lecturer creates a room at the same moment; the time of each, the time until the last was
// Ready, and the memory per room with all of them up and idle.
bool runTogether(const RoomApi& api, const Settings& s, std::vector<Launched>& everyRoom, Spread& spread,
                 double& totalMs, std::optional<Memory>& memory) {
    const auto& lecturers = api.lecturers();
    std::vector<std::optional<Launched>> rooms(lecturers.size());
    std::vector<std::thread> creators;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < lecturers.size(); ++i) {
        creators.emplace_back([&, i] { rooms[i] = launchAndWait(api, lecturers[i], s.pollMs); });
    }
    for (auto& c : creators) c.join();
    totalMs = msSince(start);
    std::vector<Launched> up;
    std::vector<double> times;
    for (const auto& r : rooms) {
        if (r && r->pid != 0) {
            up.push_back(*r);
            times.push_back(r->readyMs);
        }
    }
    everyRoom.insert(everyRoom.end(), up.begin(), up.end());
    spread = spreadOf(times);
    bool sound = up.size() == lecturers.size();
    if (sound) {
        std::this_thread::sleep_for(std::chrono::seconds(s.idleSeconds));
        memory = memoryPerRoom(up);
        sound = memory.has_value();
    }
    return removeRooms(api, lecturers, up) && sound;
}

// The errors and warnings kampus-api and the room servers printed, for a run that went wrong.
void printProblems(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("error") != std::string::npos || line.find("warning") != std::string::npos) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
}

Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--quick") {
            s.rooms = 3;
            s.singleRuns = 1;
            s.idleSeconds = 1;
        } else if (hasValue && flag == "--rooms") {
            s.rooms = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--single-runs") {
            s.singleRuns = std::max(1, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--idle-seconds") {
            s.idleSeconds = std::max(0, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--poll-ms") {
            s.pollMs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            std::exit(2);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings s = parse(argc, argv);
    std::printf("rooms_at_once=%d single_runs=%d idle_s=%d poll_ms=%d cores=%u\n", s.rooms, s.singleRuns,
                s.idleSeconds, s.pollMs, std::thread::hardware_concurrency());
    std::fflush(stdout);
    bool sound = true;
    std::vector<Launched> everyRoom;
    std::string apiRoot;
    try {
        RoomApi api(s.rooms);
        apiRoot = api.root();
        Spread alone, together;
        double togetherMs = 0;
        std::optional<Memory> aloneMemory, togetherMemory;
        sound = runAlone(api, s, everyRoom, alone, aloneMemory);
        sound = runTogether(api, s, everyRoom, together, togetherMs, togetherMemory) && sound;
        api.stop();
        if (!sound) printProblems(api.output());

        printTimeHeader();
        const std::string aloneLabel = "one room, " + std::to_string(s.singleRuns) + " runs";
        printTimeRow(aloneLabel.c_str(), 1, alone, alone.median, alone.median);
        const std::string label = std::to_string(s.rooms) + " at once";
        printTimeRow(label.c_str(), s.rooms, together, togetherMs, alone.median);
        if (aloneMemory) {
            printMemoryHeader(s.idleSeconds);
            printMemoryRow("one room alone", *aloneMemory, aloneMemory->pssKiB);
            if (togetherMemory) {
                const std::string each = "each of " + std::to_string(s.rooms) + " up";
                printMemoryRow(each.c_str(), *togetherMemory, aloneMemory->pssKiB);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_roomlaunch: %s\n", e.what());
        sound = false;
    }
    // With kampus-api gone too, nothing it launched may be left: neither a server of the rooms
    // measured nor any other started for this API.
    auto left = stillRunning(everyRoom);
    for (const auto& server : apiRoot.empty() ? std::vector<kampus::test::RoomServer>() : roomServersOf(apiRoot)) {
        const bool known = std::any_of(left.begin(), left.end(), [&](const Launched& r) { return r.pid == server.pid; });
        if (!known && !waitForRoomServerExit(server.pid, server.code, kExitSeconds)) {
            left.push_back({server.code, server.pid, 0});
        }
    }
    for (const auto& r : left) {
        std::fprintf(stderr, "left behind: the server of room %s (pid %d), killed now\n", r.code.c_str(), int(r.pid));
        ::kill(r.pid, SIGKILL);
    }
    std::printf("cleanup: servers_launched=%zu servers_left=%zu\n", everyRoom.size(), left.size());
    return sound && left.empty() ? 0 : 1;
}
