// The persistent key-value store: text and integer values under text keys, in one file written
// atomically (temporary file, fsync, rename) so that a crash never leaves a half-written store.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace kampus {

class Prefs {
public:
    // Loads the store from `path` (missing or unreadable file: empty store). An empty path keeps the
    // values in memory only.
    explicit Prefs(std::string path);

    // The default location: $XDG_CONFIG_HOME/kampus/prefs.json (or ~/.config/kampus/prefs.json).
    static std::string defaultPath();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    bool HasKey(const std::string& key) const;
    // Each write reaches the file before it returns.
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& path() const { return path_; }
    // False when the last write could not reach the disk (the value is kept in memory).
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    void save();

    std::string path_;
    std::map<std::string, std::variant<std::string, int>> values_;
    bool lastWriteOk_ = true;
};


}  // namespace kampus
