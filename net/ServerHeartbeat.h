// Keeps a headless scene server listed in the API's server directory: it announces the scene, its
// address and port with the shared secret at once and then every 5 s, well within the 15 s expiry.
#pragma once

#include <string>

#include "core/ApiRequest.h"
#include "platform/engine/Component.h"

namespace kampus {

class ServerHeartbeat : public Component {
public:
    std::string registerUrl;  // directory base + "registerserver.php"
    std::string scene;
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

private:
    Routine Beat();
    void announce();

    ApiRequest currentRequest;
    int accepted_ = 0;
    bool lastFailed_ = false;
};

}  // namespace kampus
