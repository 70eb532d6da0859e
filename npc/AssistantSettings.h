// Where the assistant's deployment values come from: the chat-completions address, the secret API
// key and the system prompt. The key is read here and handed to the assistant only; it is never logged.
#pragma once

#include <string>

namespace kampus {

struct AssistantSettings {
    static constexpr const char* kDefaultApiUrl = "https://api.openai.com/v1/chat/completions";
    static constexpr const char* kKeyEnvironment = "KAMPUS_LLM_API_KEY";
    static constexpr const char* kPromptFileName = "assistant-prompt.txt";

    std::string apiUrl;
    std::string apiKey;
    std::string systemPrompt;

    // From the settings: llm_api_url; the key from $KAMPUS_LLM_API_KEY, else the file named by
    // llm_api_key_file; the prompt from the file named by llm_prompt_file, else the shipped
    // assistant-prompt.txt (next to the program, in its config/ folder, or in the source tree's
    // config/). Relative file names are read from the settings file's folder. A missing key or
    // prompt is logged (never the key itself) and left empty.
    static AssistantSettings fromSettings();
};

}  // namespace kampus
