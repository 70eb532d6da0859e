// The assistant's panel wired to a dialogue box, with its settings pointing at a fake
// chat-completions service: address, key file and prompt file in a temporary settings folder.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Settings.h"
#include "npc/GPTManager.h"
#include "tests/npc/DialogBoxFixture.h"
#include "tests/npc/FakeChatServer.h"
#include "tests/support/Pump.h"

namespace kampus::test {

// The stream is a temporary that closes at the end of the statement, so the text is written out by
// the time the function returns. An existing file is replaced.
inline void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

struct AssistantFixture : DialogBoxFixture {
    static constexpr const char* kKey = "sk-test-SECRET-7f3a9c";
    static constexpr const char* kPrompt = "Kamu asisten kampus.\n\ndan kamu juga akan aku berikan sebuah data: a, b";

    // The variable is removed first, so that the key can come only from the file written below.
    // The settings are then written and reloaded before the panel is built, because GPTManager
    // already holds its key once it has been added.
    AssistantFixture() {
        ::unsetenv("KAMPUS_LLM_API_KEY");
        writeFile(configDir / "kampus.json", nlohmann::json{{"llm_api_url", chat.url()},
                                                            {"llm_api_key_file", "llm.key"},
                                                            {"llm_prompt_file", "prompt.txt"}}.dump());
        // The newline at the end of the key and prompt files must not reach the request: the tests
        // compare against the constants without it.
        writeFile(configDir / "llm.key", std::string(kKey) + "\n");
        writeFile(configDir / "prompt.txt", std::string(kPrompt) + "\n");
        Settings::reload((configDir / "kampus.json").string());

        panel = &engine.CreateObject("AssistantPanel");
        gpt = &panel->AddComponent<GPTManager>();
        gpt->tInput = &panel->AddChild("Question").AddComponent<ui::InputField>();
        gpt->tSend = &panel->AddChild("Send").AddComponent<ui::Button>();
        gpt->spinerLoading = &panel->AddChild("Spinner");
        gpt->spinerLoading->SetActive(false);
        speech = &engine.CreateObject("AssistantSpeech").AddComponent<PlayDialogSimple>();
        speech->caller = "Asisten";
        // Starts empty, so that a test can tell whether a reply was handed over to be spoken.
        speech->dialog.clear();
        speech->dialogManager = box;
        gpt->dialogManager = box;
        gpt->dialogWhenDone = speech;
        // One letter per kDt step lets tests work out the typing time from the length of the
        // reply.
        box->dialogRateSpeed = float(kDt);
        engine.Frame(0);
    }
    // Settings are shared by the whole process, so they are not left on this fixture's file. The
    // destructor body runs before configDir is destroyed.
    ~AssistantFixture() { Settings::reload(""); }

    // Asks `question` and waits until the panel is ready again.
    bool ask(const std::string& question) {
        gpt->tInput->text = question;
        gpt->Send();
        // True says only that canSend came back, which happens after a failed request too. Callers
        // check the log and the panel for the outcome.
        return waitReady();
    }
    // Returns at once if the panel is already ready, so it is of use only after Send.
    bool waitReady() { return pumpUntil(engine, [&] { return gpt->canSend; }); }
    bool sendShown() const { return gpt->tSend->gameObject().activeSelf(); }
    bool spinnerShown() const { return gpt->spinerLoading->activeSelf(); }

    // These two are built before the constructor body, which needs the service's address and the
    // folder's path.
    FakeChatServer chat;
    TempDir configDir;
    GameObject* panel = nullptr;
    GPTManager* gpt = nullptr;
    PlayDialogSimple* speech = nullptr;
};

}  // namespace kampus::test
