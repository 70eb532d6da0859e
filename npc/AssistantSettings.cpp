/*
 * Collects the assistant's address, key and prompt into one value. fromSettings reads the address
 * directly, while loadKey and loadPrompt go through their sources in order and trim trailing white
 * space. Neither treats a missing source as fatal: they warn and return an empty string, so the
 * user of the value has to check for one.
 */
#include "npc/AssistantSettings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/Settings.h"
#include "platform/engine/AtomicFile.h"
#include "platform/log/Log.h"

#ifndef KAMPUS_SOURCE_CONFIG_DIR
// Used when the build defines no folder; being relative, it then depends on the working directory.
#define KAMPUS_SOURCE_CONFIG_DIR "config"
#endif

namespace kampus {
namespace {

namespace fs = std::filesystem;

// A configured file name, relative ones read from the settings file's folder.
fs::path settingPath(const Settings& s, const std::string& value) {
    fs::path p(value);
    // With the folder /srv/app, "key.txt" becomes /srv/app/key.txt; with no folder it stays
    // relative to the working directory.
    if (p.is_relative() && !s.folder().empty()) p = fs::path(s.folder()) / p;
    return p;
}

// Editors add a final line break (and key files often carry one); the value ends before it.
std::string trimEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::vector<fs::path> shippedPromptPlaces() {
    std::vector<fs::path> places;
    std::error_code ec;
    // With ec passed in, a failure does not throw; the two places beside the program are then left
    // out.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back(exe.parent_path() / AssistantSettings::kPromptFileName);
        places.push_back(exe.parent_path() / "config" / AssistantSettings::kPromptFileName);
    }
    places.push_back(fs::path(KAMPUS_SOURCE_CONFIG_DIR) / AssistantSettings::kPromptFileName);
    return places;
}

std::string loadKey(const Settings& s) {
    // A variable that is set but empty counts as unset, so the file is tried next.
    if (const char* env = std::getenv(AssistantSettings::kKeyEnvironment); env && *env) return trimEnd(env);
    const std::string file = s.text("llm_api_key_file", "");
    if (file.empty()) {
        Log::Warn("assistant: no API key configured (set KAMPUS_LLM_API_KEY or llm_api_key_file)");
        return {};
    }
    const fs::path path = settingPath(s, file);
    auto text = readWholeFile(path.string());
    if (!text) {
        Log::Warn("assistant: the API key file cannot be read: " + path.string());
        return {};
    }
    return trimEnd(*text);
}

std::string loadPrompt(const Settings& s) {
    const std::string file = s.text("llm_prompt_file", "");
    std::vector<fs::path> places;
    // A configured file is the only place tried: if it cannot be read, the shipped prompt does not
    // step in.
    if (!file.empty()) places.push_back(settingPath(s, file));
    else places = shippedPromptPlaces();
    for (const auto& p : places)
        if (auto text = readWholeFile(p.string())) return trimEnd(*text);
    Log::Warn("assistant: no system prompt file found" + (file.empty() ? std::string() : ": " + file));
    return {};
}

}  // namespace

AssistantSettings AssistantSettings::fromSettings() {
    const Settings& s = Settings::get();
    AssistantSettings a;
    a.apiUrl = s.text("llm_api_url", kDefaultApiUrl);
    a.apiKey = loadKey(s);
    a.systemPrompt = loadPrompt(s);
    return a;
}

}  // namespace kampus
