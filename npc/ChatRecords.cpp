/*
 * Builds the JSON chat request from two texts; ordered_json keeps members as inserted, so the
 * order of the statements is the order sent.
 */
#include "npc/ChatRecords.h"

namespace kampus {

std::string chatRequestBody(const std::string& systemPrompt, const std::string& question) {
    using Json = nlohmann::ordered_json;
    Json system = Json::object();
    system["role"] = "system";
    system["content"] = systemPrompt;
    Json user = Json::object();
    user["role"] = "user";
    user["content"] = question;

    Json body = Json::object();
    body["model"] = "gpt-3.5-turbo-16k";
    body["messages"] = Json::array({std::move(system), std::move(user)});
    body["temperature"] = 1;
    body["max_tokens"] = 256;
    body["top_p"] = 1;
    body["frequency_penalty"] = 0;
    body["presence_penalty"] = 0;
    // -1 gives compact output and false leaves non-ASCII letters unescaped; the default strict
    // handler would throw on malformed UTF-8.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kampus
