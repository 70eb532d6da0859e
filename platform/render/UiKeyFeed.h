// Hands the window's keyboard events to ImGui without losing any. ImGui reads keys as "down this
// frame", so a key pressed and released between two frames, or pressed twice, would vanish; the
// feed queues the events and lets each editing key be down for a frame of its own, in the order
// typed, with the modifiers held at the time (SDL's key repeats count as presses). Typed text goes
// through in the same order.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <deque>
#include <string>

namespace kampus::render {

class UiKeyFeed {
public:
    // Takes key and text events; false for any other event.
    bool handle(const SDL_Event& e);
    // Before ImGui::NewFrame: moves as many queued events into `io` as one frame can show; none
    // while the keyboard focus is on its way to another field.
    void beginFrame(ImGuiIO& io, bool focusMoving);
    // The window lost the keyboard: once what was typed before has gone through, every key is let go
    // (no key stays held, and nothing typed before is dropped).
    void releaseAll();

    // The keys ImGui edits with, mapped into io.KeyMap (scancodes index io.KeysDown).
    static void mapKeys(ImGuiIO& io);

private:
    struct KeyEvent {
        enum class Kind { Down, Up, Text, AllUp } kind;
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        Uint16 mod = 0;
        std::string text;
    };
    static bool editingKey(SDL_Scancode code, Uint16 mod);
    static void applyModifiers(ImGuiIO& io, Uint16 mod);

    std::deque<KeyEvent> queue_;
};

}  // namespace kampus::render
