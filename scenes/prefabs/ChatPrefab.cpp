/*
 * Creates the chat as a root object of its own and its widgets under the HUD, then gives the
 * ChatSystem pointers to those widgets. The chat button goes to SwitchChat and the send button to
 * sendMsg, while new lines are made by the function stored as lineTemplate. Since the system is
 * not a child of the HUD or of the panel, hiding either one leaves its object active.
 */
#include "scenes/prefabs/ChatPrefab.h"

#include "platform/net/NetworkObject.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {
namespace {

constexpr float kLineHeight = 22;

// Puts the text and its ConversationManager on one object, so a line is a single unit, and starts
// it empty.
ConversationManager& makeLine(GameObject& list) {
    auto& text = MakeText(list, "ChatLine", At(0, 0, 340, kLineHeight), "", 15);
    auto& line = text.gameObject().AddComponent<ConversationManager>();
    line._msg = &text;
    return line;
}

}  // namespace

ChatSystem& ChatPrefab(Engine& engine, GameObject& hud) {
    auto& chatObj = engine.CreateObject("Chat");
    chatObj.AddComponent<net::NetworkObject>();
    auto& chat = chatObj.AddComponent<ChatSystem>();

    auto& button = MakeButton(hud, "ChatButton", {12, -12, 110, 40, ui::Anchor::BottomLeft}, "Chat");
    chat.text_unread = &MakeText(button.gameObject(), "Unread", {-4, 2, 30, 20, ui::Anchor::TopRight}, "0", 13);
    OnClick(button, chat, &ChatSystem::SwitchChat);

    auto& panel = MakePanel(hud, "ChatPanel", {12, -60, 360, 320, ui::Anchor::BottomLeft},
                            ui::Color::rgb(0x101826, 0.75f));
    auto& listBox = MakePanel(panel.gameObject(), "ChatList", At(10, 10, 340, 250), ui::Color::rgb(0x000000, 0.0f));
    GameObject& scrollObj = listBox.gameObject().AddChild("Scroll");
    auto& scroll = scrollObj.AddComponent<ui::ScrollRect>();
    scroll.rect = Fill();
    scroll.content = &scrollObj.AddChild("Content");
    scroll.spacing = 2;
    chat._scrollRect = &scroll;
    // The spawn root and the scroll's content are the same object, so a line parented there
    // belongs to the scrolled list.
    chat._chatRootSpawn = scroll.content;
    chat.lineTemplate = makeLine;

    chat._textChat = &MakeInput(panel.gameObject(), "ChatInput", At(10, 270, 260, 40), "Ketik pesan...");
    auto& send = MakeButton(panel.gameObject(), "Send", At(280, 270, 70, 40), "Kirim");
    OnClick(send, chat, &ChatSystem::sendMsg);
    panel.gameObject().SetActive(false);
    chat.chatPanel = &panel.gameObject();
    return chat;
}

}  // namespace kampus::scenes
