// What the command line asks of a headless scene server: whether this engine serves its scene, on
// which port, and which API host root it announces itself to. Read by the world scene's networking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DomainSetting.h"

namespace kampus {

class Engine;

inline constexpr std::uint16_t kDefaultServerPort = 7770;

struct ServerCommandLine {
    bool batchmode = false;
    std::uint16_t port = kDefaultServerPort;  // UDP; WebSocket listens on port + 1
    std::string registerRoot;                 // API host root after "-register" (ending in "/"), or empty
    int maxPerAddress = 0;                    // "-maxperaddress N": connections one address may hold; 0: default
    int maxConnections = 0;                   // "-maxconnections N": clients at once, 1 to 4095; 0: default
    std::string room;                         // "-room CODE": the class room this server serves, or empty
    // Why the command line cannot run, for a flag without a default to fall back on ("-room"); empty
    // when it can.
    std::string error;

    // Reads "-batchmode", "-port N", "-register URL", "-maxperaddress N", "-maxconnections N" and
    // "-room CODE"; a bad number is logged and the default kept, a bad room code sets `error`.
    static ServerCommandLine parse(const std::vector<std::string>& args);
};

// Longest meeting code a room server accepts.
inline constexpr std::size_t kMaxRoomCodeLength = 32;
// A meeting code: 1 to kMaxRoomCodeLength ASCII letters, digits and '-', not starting with '-'.
// Nothing else reaches the server's reports, logs or the API's forms.
bool IsRoomCode(const std::string& text);

// True for the engine of a "-batchmode" program without a window: it serves the scene instead of
// joining a server. Test and bot engines without "-batchmode" are clients.
bool RunsAsSceneServer(const Engine& engine);

// The server's own endpoint record (it has no login screen): the settings' record, with the API
// host root of "-register" when one is given, so role and name lookups go to the same API.
DomainSetting ServerDomainSetting(const ServerCommandLine& line);

// A port given as decimal text (0 to 65535, nothing else); false when the text is not one.
bool ParsePort(const std::string& text, std::uint16_t& port);

}  // namespace kampus
