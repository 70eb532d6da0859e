#include "platform/render/UiKeyFeed.h"

#include <set>

namespace kampus::render {
namespace {

constexpr struct {
    ImGuiKey key;
    SDL_Scancode code;
} kKeyMap[] = {
    {ImGuiKey_Tab, SDL_SCANCODE_TAB},       {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
    {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
    {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
    {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
    {ImGuiKey_End, SDL_SCANCODE_END},       {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
    {ImGuiKey_Delete, SDL_SCANCODE_DELETE}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
    {ImGuiKey_Space, SDL_SCANCODE_SPACE},   {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE}, {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
    {ImGuiKey_A, SDL_SCANCODE_A},           {ImGuiKey_C, SDL_SCANCODE_C},
    {ImGuiKey_V, SDL_SCANCODE_V},           {ImGuiKey_X, SDL_SCANCODE_X},
    {ImGuiKey_Y, SDL_SCANCODE_Y},           {ImGuiKey_Z, SDL_SCANCODE_Z},
};

bool isLetter(SDL_Scancode code) { return code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z; }

}  // namespace

void UiKeyFeed::mapKeys(ImGuiIO& io) {
    for (const auto& m : kKeyMap) io.KeyMap[m.key] = m.code;
}

bool UiKeyFeed::editingKey(SDL_Scancode code, Uint16 mod) {
    for (const auto& m : kKeyMap)
        if (m.code == code)
            // A letter is a shortcut only with Ctrl (or the command key); alone it is typing, which
            // arrives as text.
            return !isLetter(code) || (mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    return false;
}

bool UiKeyFeed::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        queue_.push_back({e.type == SDL_KEYDOWN ? KeyEvent::Kind::Down : KeyEvent::Kind::Up, e.key.keysym.scancode,
                          e.key.keysym.mod, {}});
        return true;
    case SDL_TEXTINPUT:
        queue_.push_back({KeyEvent::Kind::Text, SDL_SCANCODE_UNKNOWN, 0, e.text.text});
        return true;
    default:
        return false;
    }
}

void UiKeyFeed::applyModifiers(ImGuiIO& io, Uint16 mod) {
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
}

void UiKeyFeed::beginFrame(ImGuiIO& io, bool focusMoving) {
    // ImGui handles a frame's text before its editing keys, so text typed after a key waits for the
    // next frame. ImGui sees a press only as a change between frames: a key released in the frame
    // it went down is released in the next one, and pressed again only a frame after its release.
    std::set<SDL_Scancode> pressedNow, releasedNow;
    bool keyPressed = false;
    while (!queue_.empty()) {
        const KeyEvent& e = queue_.front();
        // Keys typed while the focus moves to another field belong to that field: they wait until it
        // has it. Releases go on, or the key that moved the focus would stay down and repeat.
        if (focusMoving && (e.kind == KeyEvent::Kind::Text || e.kind == KeyEvent::Kind::Down)) break;
        const auto code = std::size_t(e.scancode);
        const bool tracked = code < IM_ARRAYSIZE(io.KeysDown);
        if (e.kind == KeyEvent::Kind::AllUp) {
            if (keyPressed) break;
            for (bool& down : io.KeysDown) down = false;
            applyModifiers(io, 0);
        } else if (e.kind == KeyEvent::Kind::Text) {
            if (keyPressed) break;
            io.AddInputCharactersUTF8(e.text.c_str());
        } else if (e.kind == KeyEvent::Kind::Down) {
            if (tracked && editingKey(e.scancode, e.mod)) {
                if (io.KeysDown[code]) {
                    // Down again while down: a held key's repeat, or a quick second press whose
                    // release the X server folded into a repeat. Up for a frame, so the press counts.
                    if (pressedNow.count(e.scancode)) break;
                    io.KeysDown[code] = false;
                    releasedNow.insert(e.scancode);
                    break;
                }
                if (keyPressed || releasedNow.count(e.scancode)) break;
                io.KeysDown[code] = true;
                pressedNow.insert(e.scancode);
                keyPressed = true;
            }
            applyModifiers(io, e.mod);
        } else {
            if (pressedNow.count(e.scancode)) break;
            if (tracked && io.KeysDown[code]) {
                io.KeysDown[code] = false;
                releasedNow.insert(e.scancode);
            }
            applyModifiers(io, e.mod);
        }
        queue_.pop_front();
    }
}

void UiKeyFeed::releaseAll() { queue_.push_back({KeyEvent::Kind::AllUp, SDL_SCANCODE_UNKNOWN, 0, {}}); }

}  // namespace kampus::render
