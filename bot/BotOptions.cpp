/*
 * Text parsing behind the bot's command line: splitting a server address and loading login tokens.
 */
#include "bot/BotOptions.h"

#include <fstream>

#include "net/ServerCommandLine.h"

namespace kampus::bot {

bool ParseServerAddress(const std::string& text, std::string& host, std::uint16_t& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::uint16_t p = 0;
    if (!ParsePort(text.substr(colon + 1), p) || p == 0) return false;
    // Written only once both parts have passed, so a rejected text leaves the caller's host and
    // port unchanged.
    host = text.substr(0, colon);
    port = p;
    return true;
}

bool ReadTokens(const std::string& path, std::vector<std::string>& tokens) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Appends after tokens already present; the position becomes the bot's index.
        if (!line.empty()) tokens.push_back(line);
    }
    return true;
}

}  // namespace kampus::bot
