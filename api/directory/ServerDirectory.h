// Which game servers serve which scene: the fixed list of the servers file, followed by the servers
// that announced themselves with the shared secret and have been heard from within the heartbeat time.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "protocol/Accounts.h"
#include "protocol/Directory.h"

namespace kampus::api {

using SceneServers = std::map<std::string, std::vector<protocol::AddressList>, std::less<>>;

class ServerDirectory {
public:
    // An empty `secret` turns announcements off.
    ServerDirectory(const Clock& clock, SceneServers fixed, std::string secret);

    // "failed" when the scene has no server at all.
    protocol::ServerListInfo list(std::string_view scene);
    // Adds the server, or refreshes it when it is already listed.
    protocol::ServerResponds announce(std::string_view scene, std::string_view ip, std::string_view port,
                                      std::string_view secret);

private:
    struct Announced {
        std::string scene;
        protocol::AddressList address;
        Clock::TimePoint lastHeard;
    };
    void dropSilent(Clock::TimePoint now);

    const Clock& clock_;
    const SceneServers fixed_;
    const std::string secret_;
    std::mutex mutex_;
    std::vector<Announced> announced_;  // in the order they first announced
};

// Reads the servers file: a JSON object from scene name to a list of {"ip": text, "port": text or
// number}. Returns false with `error` set when it cannot be read or an entry is not valid.
bool loadServersFile(const std::string& path, SceneServers& out, std::string& error);

// A host name or an IP address (v4 or v6) that can be handed to a client as it is.
bool isValidHost(std::string_view host);
// Decimal 1 to 65535 without sign or blanks.
bool isValidPort(std::string_view port);

// Whether `given` is the servers' shared secret, compared in constant time; never with an empty one.
bool sharedSecretMatches(std::string_view secret, std::string_view given);

}  // namespace kampus::api
