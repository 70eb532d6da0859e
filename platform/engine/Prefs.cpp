/*
 * Loads a JSON object into a map once, answers reads from that map, and rewrites the whole file
 * after a change. A failed write leaves the map ahead of the file until a later save succeeds. An
 * empty path turns off both loading and saving.
 */
#include "platform/engine/Prefs.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/log/Log.h"

namespace kampus {

Prefs::Prefs(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    auto text = readWholeFile(path_);
    if (!text) return;
    // The last argument turns parse exceptions off: bad text gives a discarded value, which fails
    // the is_object() test just as an array or a number does.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warn("stored values unreadable, starting empty: " + path_);
        return;
    }
    // Values of other types, such as booleans or fractions, are skipped, so the next save drops
    // them from the file.
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_number_integer()) values_[key] = value.get<int>();
    }
}

std::string Prefs::defaultPath() {
    // A variable that is set but empty counts as unset; otherwise the path would start at the
    // root.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/kampus/prefs.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/kampus/prefs.json";
    return "kampus-prefs.json";
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Nothing is converted: a key that holds an integer gives the fallback here, as a text does in
    // GetInt.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Prefs::DeleteKey(const std::string& key) {
    // erase() returns how many entries went, so deleting an absent key costs no write.
    if (values_.erase(key)) save();
}

void Prefs::DeleteAll() {
    values_.clear();
    save();
}

void Prefs::save() {
    if (path_.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : values_) {
        if (auto* s = std::get_if<std::string>(&value)) j[key] = *s;
        else j[key] = std::get<int>(value);
    }
    // dump() throws on invalid UTF-8 by default; the replace handler writes U+FFFD for the bad
    // bytes, so one broken text can't stop the save.
    lastWriteOk_ = writeFileAtomically(path_, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!lastWriteOk_) Log::Warn("could not write the stored values to " + path_);
}

}  // namespace kampus
