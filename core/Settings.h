// Deployment settings, changeable without rebuilding: the settings file (kampus.json in the
// configuration folder, or the file named by KAMPUS_CONFIG) and a few environment variables.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kampus {

class Settings {
public:
    // Reads the settings file once per process (a missing file means built-in defaults).
    static const Settings& get();
    // Tests and tools load a specific file (empty path: defaults only).
    static void reload(const std::string& path);
    static std::string defaultPath();

    // A text setting: the environment variable (when given and set), else the file's value, else `fallback`.
    std::string text(const std::string& key, const std::string& fallback, const char* envVar = nullptr) const;
    // The folder of the settings file (relative file settings are read from there).
    const std::string& folder() const { return folder_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
    std::string folder_;
};

}  // namespace kampus
