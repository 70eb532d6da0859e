// Keeps a headless scene server listed in the API's server directory: it announces the scene, its
// address and port with the shared secret at once and then every 5 s, well within the 15 s expiry.
// A class room's server announces its room instead, with how many players it holds.
#pragma once

#include <functional>
#include <string>

#include "core/ApiRequest.h"
#include "platform/engine/Component.h"

namespace kampus {

class ServerHeartbeat : public Component {
public:
    std::string registerUrl;  // directory base + "registerserver.php" (a room: "registerroomserver.php")
    std::string scene;
    std::string room;         // the meeting code of a class room's server; empty for a scene's server
    std::function<int()> players;  // a room's connected players, read at each announcement
    std::string ip;           // what clients are told to connect to
    std::string port;         // decimal
    std::string secret;       // shared with kampus-api; never logged
    double interval = 5.0;    // seconds of unscaled engine time

    // Announcements answered so far (a successful outcome word).
    int accepted() const { return accepted_; }

    // The shared secret (environment KAMPUS_SERVER_SECRET, or "server_secret" in the settings) and the
    // address this machine's clients reach (KAMPUS_SERVER_HOST / "server_host", default 127.0.0.1).
    static std::string configuredSecret();
    static std::string configuredHost();

protected:
    void Start() override;

    // What the next announcement posts: the scene form, or the room form when `room` is set.
    Form form() const;

private:
    Routine Beat();
    void announce();
    std::string listedAs() const;

    ApiRequest currentRequest;
    int accepted_ = 0;
    bool lastFailed_ = false;
};

}  // namespace kampus
