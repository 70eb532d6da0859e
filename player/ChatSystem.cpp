#include "player/ChatSystem.h"

#include <charconv>

#include "core/AuthManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/ui/RichText.h"
#include "player/PlayerName.h"
#include "player/PlayerStat.h"

namespace kampus {
namespace {

int positiveSetting(const std::string& key, int fallback) {
    const std::string text = Settings::get().text(key, std::to_string(fallback));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        Log::Info("setting " + key + " is not a positive whole number; using " + std::to_string(fallback));
        return fallback;
    }
    return value;
}

}  // namespace

void ConversationManager::init(const std::string& sender, const std::string& msg) {
    if (!_msg) return;
    // Typed text is escaped so that no tag in a name or a message changes how the line looks.
    _msg->text = "<b>" + ui::escapeRichText(sender) + " :</b>" + ui::escapeRichText(msg);
}

ChatLimits ChatLimits::fromSettings() {
    ChatLimits limits;
    limits.maxCharacters = positiveSetting("chat_max_characters", limits.maxCharacters);
    limits.linesPerWindow = positiveSetting("chat_lines_per_10s", limits.linesPerWindow);
    return limits;
}

// --- server ---------------------------------------------------------------------------------------

void ChatSystem::OnStartServer() {
    // A connection id is given out again later: its next holder starts with a full allowance.
    networkManager()->server().onClientDisconnected.Subscribe(
        [this](int connection) {
            rates_.erase(connection);
            floodLogged_.erase(connection);
        },
        lifetime());
}

void ChatSystem::OnRpcSend(std::string /*name*/, std::string message) {
    // The name a client sends is never trusted: the line goes out under the name the server holds
    // for the sender's own player.
    const int sender = CallerId();
    net::NetworkObject* player = networkManager() ? networkManager()->server().playerObject(sender) : nullptr;
    PlayerStat* stat = player ? player->gameObject().GetComponent<PlayerStat>() : nullptr;
    if (!stat || stat->_playerName.value().empty()) {
        Log::Info("dropped a chat line from connection " + std::to_string(sender) + ": it has no named player");
        return;
    }
    // The rate comes first, so that a flood of refused lines cannot flood the log either.
    if (!withinRate(sender)) return;
    if (!IsAcceptableTextLine(message, limits.maxCharacters)) {
        Log::Info("refused a chat line from " + stat->_playerName.value() + ": it must be 1 to " +
                  std::to_string(limits.maxCharacters) + " characters without control characters");
        return;
    }
    GetMessage(stat->_playerName.value(), message);
}

bool ChatSystem::withinRate(int connection) {
    const double now = engine().time().unscaledTime;
    auto it = rates_.find(connection);
    if (it == rates_.end()) {
        const double perSecond = limits.linesPerWindow / limits.windowSeconds;
        it = rates_.emplace(connection, net::RateLimiter(perSecond, limits.linesPerWindow, now)).first;
    }
    if (it->second.take(now)) return true;
    // One line in the log per flooding connection, not one per refused line.
    if (floodLogged_.insert(connection).second)
        Log::Info("connection " + std::to_string(connection) + " sends chat lines too fast; the excess is dropped");
    return false;
}

// --- clients --------------------------------------------------------------------------------------

void ChatSystem::OnGetMessage(std::string name, std::string message) {
    if (isUserTyping) {
        chat_notread = 0;
    } else {
        ++chat_notread;
    }
    if (!lineTemplate || !_chatRootSpawn) return;
    ConversationManager& line = lineTemplate(*_chatRootSpawn);
    _lastChat = &line.gameObject();
    line.init(name, message);
    _chatQuee.push_back(_lastChat);
    if (int(_chatQuee.size()) > _maxNumerMessage) {
        _chatQuee.front()->Destroy();
        _chatQuee.pop_front();
    }
    if (_scrollRect) _scrollRect->scroll = 1;  // newest line in view
}

std::string ChatSystem::senderName() const {
    AuthManager* auth = AuthManager::instance;
    if (!auth || auth->isGuest) return engine().prefs().GetString("player_name", "");
    return auth->fullname;
}

void ChatSystem::sendMsg() {
    if (!_textChat || _textChat->text.empty()) return;
    RpcSend(senderName(), _textChat->text);
    _textChat->text.clear();
}

// The interface gives the keyboard to a field asked to be focused (and takes it back on close).
void ChatSystem::focusInput() {
    if (_textChat) _textChat->focused = true;
}

void ChatSystem::SwitchChat() {
    const bool mouseAndKeyboard = engine().prefs().GetInt("InputOption", 1) == 1;
    GameManager* game = GameManager::_instace.get();
    if (isUserTyping) {
        if (mouseAndKeyboard) {
            if (_textChat) _textChat->focused = false;
            if (game) game->EnableControll();
        }
        isUserTyping = false;
    } else {
        if (mouseAndKeyboard) {
            if (game) game->DisableControll(false, CursorLockMode::Locked);
            focusInput();
        }
        isUserTyping = true;
    }
    if (chatAnimator) chatAnimator->SetBool("Open", isUserTyping);
    if (chatPanel) chatPanel->SetActive(isUserTyping);
}

void ChatSystem::Update() {
    if (IsServer()) return;
    if (isUserTyping) {
        chat_notread = 0;
    } else if (text_unread) {
        text_unread->text = std::to_string(chat_notread);
    }
    const auto& input = engine().input();
    GameManager* game = GameManager::_instace.get();
    if (input.GetKeyDown(Key::Tab) && !(game && game->_playerDisableControl)) SwitchChat();
    if (input.GetKeyDown(Key::Return)) {
        sendMsg();
        if (_textChat) _textChat->text.clear();
        focusInput();
    }
}

}  // namespace kampus
