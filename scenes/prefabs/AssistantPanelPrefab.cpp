/*
 * Builds a canvas whose hidden panel collects a question and hands it to the GPTManager sitting on
 * that same panel. The send button and Enter in the field both end in GPTManager::Send, and the
 * manager is given the dialogue manager and a PlayDialogSimple as its dialogue for when it is
 * done. The widgets are made first and wired afterwards, because the handlers bind to pointers
 * that the manager already holds.
 */
#include "scenes/prefabs/AssistantPanelPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {
constexpr int kAssistantOrder = 45;  // under the dialogue box, which speaks the reply
}

AssistantPanel AssistantPanelPrefab(Engine& engine, DialogManager& dialog) {
    auto& root = engine.CreateObject("Assistant");
    root.AddComponent<ui::Canvas>().sortOrder = kAssistantOrder;

    // The speech hangs on the root and not on the panel, so hiding the panel with the close button
    // leaves the speech object active.
    auto& speechObject = root.AddChild("AssistantSpeech");
    auto& speech = speechObject.AddComponent<PlayDialogSimple>();
    speech.caller = "Asisten";
    speech.dialog.clear();
    speech.dialogManager = &dialog;

    auto& panel = MakePanel(root, "AssistantPanel", Centered(0, -40, 620, 250), style::kCard);
    auto& gpt = panel.gameObject().AddComponent<GPTManager>();
    gpt.dialogManager = &dialog;
    gpt.dialogWhenDone = &speech;
    MakeText(panel.gameObject(), "Title", At(24, 16, 560, 32), "<b>Tanya Asisten</b>", 22);
    gpt.tInput = &MakeInput(panel.gameObject(), "Question", At(24, 70, 572, 48), "Tulis pertanyaanmu di sini...");
    gpt.tSend = &MakeButton(panel.gameObject(), "SendButton", At(436, 176, 160, 48), "Kirim", style::kAccent);
    auto& spinner = MakeText(panel.gameObject(), "Spinner", At(24, 184, 380, 32), "Menunggu jawaban...", 19);
    spinner.color = style::kInfo;
    gpt.spinerLoading = &spinner.gameObject();
    gpt.spinerLoading->SetActive(false);
    gpt.errorLine = &MakeText(panel.gameObject(), "ErrorLine", At(24, 128, 572, 40), "", 17);
    gpt.errorLine->color = style::kInfo;
    auto& close = MakeButton(panel.gameObject(), "CloseButton", At(556, 12, 44, 36), "X", style::kQuiet);

    OnClick(*gpt.tSend, gpt, &GPTManager::Send);
    // The submitted text is ignored, since the manager has its own pointer to the field. The
    // subscription takes the manager's lifetime because the lambda holds a reference to it.
    gpt.tInput->onSubmit.Subscribe([&gpt](const std::string&) { gpt.Send(); }, gpt.lifetime());
    close.onClick.Subscribe([&panel] { panel.gameObject().SetActive(false); }, close.lifetime());
    panel.gameObject().SetActive(false);
    return {gpt, panel.gameObject(), speech};
}

}  // namespace kampus::scenes
