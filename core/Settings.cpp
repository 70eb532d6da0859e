/*
 * Keeps one process-wide settings object, loaded on the first get() and replaced as a whole by
 * reload(). Lookups go through text(), which treats empty environment variables as unset.
 */
#include "core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/engine/AtomicFile.h"
#include "platform/log/Log.h"

namespace kampus {
namespace {
std::unique_ptr<Settings>& slot() {
    static std::unique_ptr<Settings> s;
    return s;
}
}  // namespace

// The first non-empty variable wins: with just HOME=/home/user set, the result is
// /home/user/.config/kampus/kampus.json. With none set, the file is sought in the working
// directory.
std::string Settings::defaultPath() {
    if (const char* p = std::getenv("KAMPUS_CONFIG"); p && *p) return p;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/kampus/kampus.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/kampus/kampus.json";
    return "kampus.json";
}

// The reference is good until the next reload(), which destroys the object behind it; fetch it
// anew rather than keeping it.
const Settings& Settings::get() {
    if (!slot()) reload(defaultPath());
    return *slot();
}

void Settings::reload(const std::string& path) {
    auto s = std::make_unique<Settings>();
    if (!path.empty()) {
        // Set even when the file cannot be read, so relative paths still have their folder.
        s->folder_ = std::filesystem::path(path).parent_path().string();
        if (auto text = readWholeFile(path)) {
            // With exceptions turned off, malformed JSON comes back as a discarded value, which
            // fails the is_object() test below.
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object()) s->values_ = std::move(j);
            else Log::Warn("settings file is not a JSON object, using defaults: " + path);
        }
    }
    slot() = std::move(s);
}

std::string Settings::text(const std::string& key, const std::string& fallback, const char* envVar) const {
    if (envVar)
        if (const char* v = std::getenv(envVar); v && *v) return v;
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // A number or a flag written without quotes means the same as with them.
    if (it->is_number() || it->is_boolean()) return it->dump();
    // Null, arrays and objects have no plain text form here and count as unset.
    return fallback;
}

}  // namespace kampus
