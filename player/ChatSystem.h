// The scene's shared text chat: a client sends a line, the server relays it under the sender's own
// player name to every client, and each client keeps the newest lines in its chat list.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/RateLimiter.h"
#include "platform/net/Rpc.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace kampus {

// One chat line: the sender in bold, then the message, both shown exactly as typed.
class ConversationManager : public Component {
public:
    ui::Text* _msg = nullptr;
    void init(const std::string& sender, const std::string& msg);
};

// How long and how often a player may chat; read from the settings file.
struct ChatLimits {
    int maxCharacters = 200;   // code points per line; longer lines are refused
    int linesPerWindow = 5;    // lines a player may send within `windowSeconds`
    double windowSeconds = 10;
    static ChatLimits fromSettings();
};

class ChatSystem : public net::NetworkBehaviour {
public:
    ui::InputField* _textChat = nullptr;
    // Makes one line object (carrying a ConversationManager) inside the given list.
    std::function<ConversationManager&(GameObject& list)> lineTemplate;
    GameObject* _chatRootSpawn = nullptr;
    ui::ScrollRect* _scrollRect = nullptr;
    GameObject* _lastChat = nullptr;
    std::deque<GameObject*> _chatQuee;
    int _maxNumerMessage = 15;
    bool isUserTyping = false;
    int chat_notread = 0;
    ui::Text* text_unread = nullptr;
    Animator* chatAnimator = nullptr;
    GameObject* chatPanel = nullptr;  // shown while the chat is open
    ChatLimits limits = ChatLimits::fromSettings();

    // Any client may send a line; the server relays it under the sender's own name.
    net::ServerRpc<std::string, std::string> RpcSend{this, &ChatSystem::OnRpcSend, net::RequireOwnership::No};
    net::ObserversRpc<std::string, std::string> GetMessage{this, &ChatSystem::OnGetMessage};

    void sendMsg();
    void SwitchChat();

protected:
    void OnStartServer() override;
    void Update() override;

private:
    void OnRpcSend(std::string name, std::string message);
    void OnGetMessage(std::string name, std::string message);
    std::string senderName() const;
    bool withinRate(int connection);
    void focusInput();

    std::map<int, net::RateLimiter> rates_;
    std::set<int> floodLogged_;
};

}  // namespace kampus
