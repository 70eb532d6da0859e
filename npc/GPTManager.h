// The assistant's input panel (it sits on the panel and hides it when done): sends the typed question to
// a hosted chat-completions service and speaks the reply in the dialogue box, or starts a "[buka]" app.
#pragma once

#include <string>

#include "npc/DialogManager.h"
#include "npc/PlayDialogSimple.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kampus {

class GPTManager : public Component {
public:
    // The deployment's values (AssistantSettings): the key is a secret and goes only into the
    // Authorization header of the request, never into a log line.
    GPTManager();

    std::string apiKey;
    std::string apiUrl;
    ui::InputField* tInput = nullptr;
    ui::Button* tSend = nullptr;
    GameObject* spinerLoading = nullptr;
    DialogManager* dialogManager = nullptr;
    PlayDialogSimple* dialogWhenDone = nullptr;
    bool canSend = true;
    std::string systemPrompt;
    // Where the panel says at once that a question cannot be asked (no API key configured).
    ui::Text* errorLine = nullptr;

    // Bound to the send button and to Enter in the input field; one request at a time.
    void Send();
    // Posts the question; the answer is handled when it arrives.
    void SendChatRequest();
    void OpenAPP(const std::string& buildID);

    static constexpr const char* kOpenMarker = "[buka]";
    static constexpr const char* kNoKeyMessage = "Asisten belum aktif: kunci API belum diatur.";

private:
    void OnChatAnswer(const std::string& body);
    void OnChatFailed(const std::string& error);
    // Back to ready after a reply or an app launch: the question is used up and the panel closes.
    void finishRequest();
    // The error text as it may be logged: a provider that echoes the key gets it masked.
    std::string withoutKey(std::string text) const;
};

}  // namespace kampus
