// kampus-bot: many simulated players against one scene server, for load and soak tests.
//   kampus-bot --server HOST:PORT --players N --seconds S [--processes P] [--chat-every S] [--tokens FILE]
// Ends with one line: bots=… connected=… player_count_min=… rtt_ms_p50=… … disconnects=…
#include <iostream>

#include "bot/BotOptions.h"
#include "bot/BotProcesses.h"

int main(int argc, char** argv) {
    using namespace kampus::bot;
    BotOptions options;
    std::string output;
    int exitCode = 0;
    if (!ParseBotCommandLine(argc, argv, options, output, exitCode)) {
        (exitCode == 0 ? std::cout : std::cerr) << output;
        return exitCode;
    }
    std::cout << RunBotProcesses(options).line() << std::endl;
    return 0;
}
