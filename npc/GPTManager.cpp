/*
 * Sends the typed question to the chat service and turns the reply into a dialogue or an app
 * launch. Send blocks further sending through canSend until OnChatAnswer or OnChatFailed has run.
 * Success passes through finishRequest, which empties the input and hides the panel; failure
 * leaves both as they are, so the question can be sent again.
 */
#include "npc/GPTManager.h"

#include <algorithm>

#include "npc/AssistantSettings.h"
#include "npc/ChatRecords.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/media/Browser.h"

namespace kampus {
namespace {

// Searches on from the cut, so neighbours go too: removing "ab" from "xababy" gives "xaby", then
// "xy". The part must not be empty, since an empty match would repeat without end.
void eraseAll(std::string& text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

GPTManager::GPTManager() {
    auto settings = AssistantSettings::fromSettings();
    apiKey = std::move(settings.apiKey);
    apiUrl = std::move(settings.apiUrl);
    systemPrompt = std::move(settings.systemPrompt);
}

void GPTManager::Send() {
    if (!canSend) return;
    // Without a key the provider can only refuse: the question stays here, nothing leaves the machine.
    if (apiKey.empty()) {
        Log::Info("Error: the assistant has no API key configured");
        if (errorLine) errorLine->text = kNoKeyMessage;
        return;
    }
    if (errorLine) errorLine->text.clear();
    SendChatRequest();
    Log::Info("Waiting..");
    canSend = false;
    if (tSend) tSend->gameObject().SetActive(false);
    if (spinerLoading) spinerLoading->SetActive(true);
}

void GPTManager::SendChatRequest() {
    const std::string body = chatRequestBody(systemPrompt, tInput ? tInput->text : std::string());
    const Headers headers = {{"Authorization", "Bearer " + apiKey}, {"Content-Type", "application/json"}};
    // An answer that arrives after the panel's scene is gone is dropped with the panel.
    Http::PostJson(apiUrl, body, headers)
        .Then(*this, [this](const HttpResponse& r) { OnChatAnswer(r.body); },
              [this](const HttpError& e) { OnChatFailed(e.message); });
}

void GPTManager::OnChatAnswer(const std::string& body) {
    const auto answer = record::decode<ChatResponse>(body);
    if (!answer) return OnChatFailed("the answer is not a chat completion");
    // front() below needs a choice; an empty list is handled as a failure, which makes sending
    // possible again.
    if (answer->choices.empty()) return OnChatFailed("the answer holds no choice");
    std::string reply = answer->choices.front().message.content;

    if (reply.find(kOpenMarker) != std::string::npos) {
        eraseAll(reply, kOpenMarker);
        // With the marker cut out, spaces beside it would still be part of the id: "
        // com.example.app" becomes "com.example.app".
        std::erase(reply, ' ');
        Log::Info("Opening App:" + reply);
        OpenAPP(reply);
        return;
    }
    Log::Info("Assistant's Message: " + reply);
    if (dialogWhenDone) {
        // The text is set first because PlayDialog takes no arguments here.
        dialogWhenDone->dialog = reply;
        dialogWhenDone->PlayDialog();
    }
    finishRequest();
}

void GPTManager::OnChatFailed(const std::string& error) {
    if (spinerLoading) spinerLoading->SetActive(false);
    Log::Info("Error: " + withoutKey(error));
    if (tSend) tSend->gameObject().SetActive(true);
    canSend = true;
}

void GPTManager::OpenAPP(const std::string& buildID) {
    // The panel is made ready and hidden before the launch, so a failed launch leaves nothing
    // waiting.
    finishRequest();
    if (dialogManager) dialogManager->ForceCloseDialog();
    const std::string error = Browser::LaunchAndroidApp(buildID);
    if (!error.empty()) Log::Info("Error opening app: " + error);
}

void GPTManager::finishRequest() {
    canSend = true;
    if (tInput) tInput->text.clear();
    if (tSend) tSend->gameObject().SetActive(true);
    if (spinerLoading) spinerLoading->SetActive(false);
    gameObject().SetActive(false);
}

std::string GPTManager::withoutKey(std::string text) const {
    // An empty key would match at once in every search, and the loop below would never end.
    if (apiKey.empty()) return text;
    for (auto at = text.find(apiKey); at != std::string::npos; at = text.find(apiKey, at)) text.replace(at, apiKey.size(), "***");
    return text;
}

}  // namespace kampus
