/*
 * Loads the fixed server list from JSON and checks every entry by the same host and port rules
 * that announcements must pass. The first bad entry ends the load with a message naming the file
 * and the scene.
 */
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "api/directory/ServerDirectory.h"

namespace kampus::api {

bool loadServersFile(const std::string& path, SceneServers& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The `false` turns parse exceptions off; broken JSON comes back as a discarded value instead.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + ": expected a JSON object of scene name to server list";
        return false;
    }
    // Filled apart from `out`, so a failed load leaves the caller's list as it was.
    SceneServers servers;
    for (const auto& [scene, list] : json.items()) {
        if (!list.is_array()) {
            error = path + ": the servers of \"" + scene + "\" are not a list";
            return false;
        }
        for (const auto& entry : list) {
            const auto where = path + ": a server of \"" + scene + "\"";
            // `contains` has to come before `[]`, because reading a missing key of a const JSON
            // object is undefined.
            if (!entry.is_object() || !entry.contains("ip") || !entry["ip"].is_string() || !entry.contains("port")) {
                error = where + " needs \"ip\" (text) and \"port\"";
                return false;
            }
            protocol::AddressList address{entry["ip"].get<std::string>(), ""};
            const auto& port = entry["port"];
            if (port.is_string()) {
                address.port = port.get<std::string>();
            } else if (port.is_number_integer()) {
                // The number 7777 becomes "7777", and -1 becomes "-1", which the port check
                // refuses. A port of another type leaves the text empty and is refused there too.
                address.port = std::to_string(port.get<long long>());
            }
            if (!isValidHost(address.ip)) {
                error = where + " has an address that is not valid: " + address.ip;
                return false;
            }
            if (!isValidPort(address.port)) {
                error = where + " has a port that is not 1 to 65535";
                return false;
            }
            servers[scene].push_back(std::move(address));
        }
    }
    out = std::move(servers);
    return true;
}

}  // namespace kampus::api
