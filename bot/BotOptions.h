// What one kampus-bot run is asked to do: which server, how many simulated players, for how long,
// and the login tokens some of them play with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kampus::bot {

struct BotOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7770;
    int players = 1;
    double seconds = 10;
    double chatEvery = 0;           // seconds between chat lines of one bot; 0: no chat
    std::vector<std::string> tokens;  // bot i logs in with tokens[i] when there is one
    std::string scene = "Buanamain";  // the scene the server serves (both sides build it alike)
    bool verbose = false;
    bool stand = false;     // join and stay put: connection capacity without the walking traffic
    int processes = 1;      // the players split over this many processes (one saturates a core near 200)
    int firstIndex = 0;     // number of the first bot: its name and loopback address (set per process)
};

// Reads kampus-bot's command line into `options`. False with `error` set (and `exitCode` for CLI11's
// own answers such as --help, which are not errors) when the run should not start.
bool ParseBotCommandLine(int argc, const char* const* argv, BotOptions& options, std::string& output, int& exitCode);

// "HOST:PORT" (the port 1 to 65535); false when it is not one.
bool ParseServerAddress(const std::string& text, std::string& host, std::uint16_t& port);
// One token per line; blank lines are skipped. False when the file cannot be read.
bool ReadTokens(const std::string& path, std::vector<std::string>& tokens);

}  // namespace kampus::bot
