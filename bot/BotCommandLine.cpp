/*
 * Turns the kampus-bot arguments into a BotOptions in two stages: CLI11 fills and range-checks the
 * single fields, then the server address, the token file and the bot numbering are checked by
 * hand. Each failure returns false with a text in `output` and a code in `exitCode`.
 */
#include <CLI/CLI.hpp>

#include <sstream>

#include "bot/BotOptions.h"

namespace kampus::bot {

bool ParseBotCommandLine(int argc, const char* const* argv, BotOptions& options, std::string& output, int& exitCode) {
    CLI::App app{"kampus-bot: simulated players against a kampus scene server"};
    std::string server = options.host + ":" + std::to_string(options.port), tokensFile;
    app.add_option("--server", server, "Scene server as HOST:PORT")->capture_default_str();
    app.add_option("--players", options.players, "Simulated players")->check(CLI::Range(0, 5000))->capture_default_str();
    app.add_option("--seconds", options.seconds, "How long they play")->check(CLI::Range(0.0, 86400.0))->capture_default_str();
    app.add_option("--chat-every", options.chatEvery, "Seconds between one bot's chat lines (0: no chat)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--tokens", tokensFile, "Login tokens, one per line: bot i plays the account of line i")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", options.scene, "The scene the server serves")->capture_default_str();
    app.add_option("--processes", options.processes, "Processes the players are split over")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--first-index", options.firstIndex, "Number of the first bot (names and loopback addresses)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--stand", options.stand, "Join and stand still instead of walking");
    app.add_flag("--verbose", options.verbose, "Show the bots' log lines");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // CLI11 reports --help as a ParseError too: exit() then writes the help to `out` and
        // returns 0, so a false result can come with exit code 0.
        exitCode = app.exit(e, out, err);
        output = out.str() + err.str();
        return false;
    }
    // Shared by the failing checks below; only the end resets it to 0.
    exitCode = 2;
    if (!ParseServerAddress(server, options.host, options.port)) {
        output = "kampus-bot: --server needs HOST:PORT with a port from 1 to 65535\n";
        return false;
    }
    if (!tokensFile.empty() && !ReadTokens(tokensFile, options.tokens)) {
        output = "kampus-bot: cannot read " + tokensFile + "\n";
        return false;
    }
    // Loopback addresses 127.1.x.y give each bot its own; 250 a block, 250 blocks.
    if (options.firstIndex + options.players > 250 * 250) {
        // Numbers end at firstIndex + players - 1, so the highest is 62499, which BotPlayer maps
        // to 127.1.249.250.
        output = "kampus-bot: at most 62500 bots in one run\n";
        return false;
    }
    exitCode = 0;
    return true;
}

}  // namespace kampus::bot
