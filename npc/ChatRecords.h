// The chat-completions answer as the assistant reads it, and the request body it sends. Only the
// first choice's message content is used; the other members are kept for diagnostics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus {

struct ChatMessage {
    std::string role, content;
};
KAMPUS_RECORD(ChatMessage, role, content)

struct ChatChoice {
    std::int32_t index = 0;
    ChatMessage message;
    std::string finish_reason;
};
KAMPUS_RECORD(ChatChoice, index, message, finish_reason)

struct ChatUsage {
    std::int32_t prompt_tokens = 0, completion_tokens = 0, total_tokens = 0;
};
KAMPUS_RECORD(ChatUsage, prompt_tokens, completion_tokens, total_tokens)

struct ChatResponse {
    std::string id, objectName;
    std::int64_t created = 0;
    std::string model;
    std::vector<ChatChoice> choices;
    ChatUsage usage;
};
KAMPUS_RECORD(ChatResponse, id, objectName, created, model, choices, usage)

// The request body: the model, the system prompt and the user's question, and the sampling values,
// members in the order the provider documents them. Text that is not valid UTF-8 is replaced, not refused.
std::string chatRequestBody(const std::string& systemPrompt, const std::string& question);

}  // namespace kampus
