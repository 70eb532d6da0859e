/*
 * Turns the argument list into a ServerCommandLine in one pass and derives from it the endpoint
 * record and the decision whether to serve. ParsePort and IsRoomCode check single values and
 * change nothing on a bad one. Parsing does not stop at a mistake: numbers fall back to their
 * defaults, while a bad room code is left in error for the caller to act on.
 */
#include "net/ServerCommandLine.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/ServerManager.h"

namespace kampus {

bool ParsePort(const std::string& text, std::uint16_t& port) {
    // Five digits at most keep value below 100000, so it cannot overflow. "70000" passes here and
    // fails the range test below, and "00080" gives 80.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    if (value > 65535) return false;
    // Written only on success, so the caller's variable keeps its value when false is returned.
    port = std::uint16_t(value);
    return true;
}

bool IsRoomCode(const std::string& text) {
    // A leading '-' would read like the next flag.
    if (text.empty() || text.size() > kMaxRoomCodeLength || text.front() == '-') return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

ServerCommandLine ServerCommandLine::parse(const std::vector<std::string>& args) {
    ServerCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "-batchmode") {
            line.batchmode = true;
        } else if (args[i] == "-port" && hasValue) {
            std::uint16_t port = 0;
            // ParsePort accepts 0, so it is refused here.
            if (ParsePort(args[i + 1], port) && port != 0) line.port = port;
            else Log::Error("-port needs a number from 1 to 65535, not \"" + args[i + 1] + "\"; using " +
                            std::to_string(kDefaultServerPort));
            // The value is skipped even when it is bad, so it is not read as a flag itself.
            ++i;
        } else if (args[i] == "-maxperaddress" && hasValue) {
            std::uint16_t count = 0;
            if (ParsePort(args[i + 1], count) && count != 0) line.maxPerAddress = count;
            else Log::Error("-maxperaddress needs a number from 1 to 65535, not \"" + args[i + 1] + "\"");
            ++i;
        } else if (args[i] == "-maxconnections" && hasValue) {
            std::uint16_t count = 0;
            // ParsePort limits the number to 65535, and the second bound brings it down to what
            // the server can hold: 5000 is a number but is refused.
            if (ParsePort(args[i + 1], count) && count != 0 && count <= net::kMaxServerConnections)
                line.maxConnections = count;
            else Log::Error("-maxconnections needs a number from 1 to " + std::to_string(net::kMaxServerConnections) +
                            ", not \"" + args[i + 1] + "\"");
            ++i;
        } else if (args[i] == "-room") {
            // A room server with a wrong code would serve and report for nobody: refuse to start.
            if (hasValue && IsRoomCode(args[i + 1])) line.room = args[i + 1];
            else if (line.error.empty())
                line.error = "-room needs a meeting code of 1 to " + std::to_string(kMaxRoomCodeLength) +
                             " letters, digits or '-' (not first)" + (hasValue ? ", not \"" + args[i + 1] + "\"" : "");
            if (hasValue) ++i;
        } else if (args[i] == "-register" && hasValue) {
            line.registerRoot = args[++i];
            // Later code appends paths to the root, so the slash is added when it is missing.
            if (!line.registerRoot.empty() && line.registerRoot.back() != '/') line.registerRoot += '/';
        }
    }
    return line;
}

DomainSetting ServerDomainSetting(const ServerCommandLine& line) {
    DomainSetting d = DomainSetting::fromSettings();
    if (line.registerRoot.empty()) return d;
    const DomainSetting atRoot = DomainSetting::forRoots({line.registerRoot, line.registerRoot, line.registerRoot});
    // Only these two bases move to the given root; the rest of the record stays as the settings
    // have it.
    d.ApiBase = atRoot.ApiBase;
    d.BucketBase = atRoot.BucketBase;
    return d;
}

bool RunsAsSceneServer(const Engine& engine) {
    // The command line is parsed only for a headless engine, since && stops at the first false.
    return engine.config().headless && ServerCommandLine::parse(engine.config().commandLine).batchmode;
}

}  // namespace kampus
