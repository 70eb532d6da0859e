// kampus-bot: many simulated players against one scene server, for load and soak tests.
//   kampus-bot --server HOST:PORT --players N --seconds S [--chat-every S] [--tokens FILE]
// Ends with one line: bots=… connected=… player_count_min=… rtt_ms_p50=… … disconnects=…
#include <CLI/CLI.hpp>

#include <iostream>

#include "bot/BotOptions.h"
#include "bot/BotRunner.h"

int main(int argc, char** argv) {
    using namespace kampus::bot;
    CLI::App app{"kampus-bot: simulated players against a kampus scene server"};
    BotOptions options;
    std::string server = "127.0.0.1:7770", tokensFile;
    app.add_option("--server", server, "Scene server as HOST:PORT")->capture_default_str();
    app.add_option("--players", options.players, "Simulated players")->check(CLI::Range(0, 2000))->capture_default_str();
    app.add_option("--seconds", options.seconds, "How long they play")->check(CLI::Range(0.0, 86400.0))->capture_default_str();
    app.add_option("--chat-every", options.chatEvery, "Seconds between one bot's chat lines")->check(CLI::NonNegativeNumber);
    app.add_option("--tokens", tokensFile, "Login tokens, one per line: bot i plays the account of line i")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", options.scene, "The scene the server serves")->capture_default_str();
    app.add_flag("--verbose", options.verbose, "Show the bots' log lines");
    CLI11_PARSE(app, argc, argv);

    if (!ParseServerAddress(server, options.host, options.port)) {
        std::cerr << "kampus-bot: --server needs HOST:PORT with a port from 1 to 65535\n";
        return 2;
    }
    if (!tokensFile.empty() && !ReadTokens(tokensFile, options.tokens)) {
        std::cerr << "kampus-bot: cannot read " << tokensFile << "\n";
        return 2;
    }
    std::cout << RunBots(options).line() << std::endl;
    return 0;
}
