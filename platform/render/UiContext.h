// What drawing one widget needs from the frame being drawn: fonts, the canvas scale, pictures,
// the widget events to raise once the tree is drawn, hit boxes for the next frame, and the state
// ImGui does not keep for us (focus and scroll requests). Shared by the widget painters.
#pragma once

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiTheme.h"
#include "platform/ui/InputField.h"

namespace kampus::render {

// A box that takes the mouse (a control, a blocking panel, a scroll area), in drawing order.
struct HitBox {
    ScreenBox box;
    const Component* widget = nullptr;
    const GameObject* object = nullptr;
    std::weak_ptr<void> alive;
};

// Per-widget memory between frames.
struct WidgetMemory {
    bool wasActive = false;       // the field had the keyboard last frame
    bool focusRequested = false;  // a focus request waits for ImGui to apply it
    float scrollWritten = -1;     // the scroll value last written back to a ScrollRect
    std::string lastText;         // what the field showed when it was last drawn
    std::uint64_t seenFrame = 0;
};

class UiContext {
public:
    UiContext(Engine& engine, TextureCache& textures, const UiFonts& fonts) : engine(engine), textures(textures), fonts(fonts) {}

    Engine& engine;
    TextureCache& textures;
    const UiFonts& fonts;
    float scale = 1;  // window pixels per reference pixel of the canvas being drawn
    std::uint64_t frame = 0;

    // --- widget events: raised after the whole tree is drawn, so handlers may change the tree ---
    void later(const Component& source, std::function<void()> fn);
    void raiseLater();

    // --- hits: the topmost box under the mouse last frame decides who gets the mouse now ---
    void recordHit(const Component& widget, const ScreenBox& box);
    // True when the mouse is over `box` but something drawn above it (not inside the widget's own
    // object tree) took it last frame.
    bool occluded(const Component& widget, const ScreenBox& box) const;
    void beginFrame(ImVec2 mouse);
    bool mouseOverUi() const;              // over any hit box of this frame
    bool overUi(float x, float y) const;  // a point over a hit box of the frame drawn last
    const Component* hitAt(float x, float y) const;  // the topmost of them there, if any
    ScreenBox clip{-1e9f, -1e9f, 2e9f, 2e9f};

    // --- memory and fonts ---
    WidgetMemory& memory(const Component& c);
    void pruneMemory();
    // Pushes the font for `pixels` (scaled already) and sets the window's font scale to match.
    void pushFont(float pixels, bool bold = false);
    void popFont();

    // --- keyboard focus between fields ---
    struct DrawnField {
        ui::InputField* field;
        ScreenBox box;
    };
    std::vector<DrawnField> canvasFields;  // fields of the canvas being drawn, in tree order
    struct TabRequest {
        ui::InputField* from = nullptr;
        bool backwards = false;
    } tab;
    const ui::InputField* pendingFocus = nullptr;
    std::weak_ptr<void> pendingFocusAlive;
    bool anyFieldActive = false;
    bool focusMoving = false;  // a field was asked to take the keyboard this frame

private:
    const HitBox* topHitAt(const std::vector<HitBox>& hits, ImVec2 p) const;

    struct Pending {
        std::weak_ptr<void> alive;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
    std::vector<HitBox> lastHits_, hits_;
    ImVec2 mouse_;
    const HitBox* topHit_ = nullptr;
    std::unordered_map<const Component*, WidgetMemory> memory_;
};

// Hides the mouse from ImGui while a widget that is covered at the mouse is drawn, so it neither
// highlights nor takes the click meant for what covers it. The widget that holds the mouse
// (a slider being dragged) keeps it.
class MouseShield {
public:
    MouseShield(const UiContext& ui, const Component& widget, const ScreenBox& box, ImGuiID widgetId);
    ~MouseShield();
    MouseShield(const MouseShield&) = delete;
    MouseShield& operator=(const MouseShield&) = delete;

private:
    bool active_ = false;
    ImVec2 saved_;
};

inline ImU32 toImColor(const ui::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
inline ImVec4 toImVec4(const ui::Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }

}  // namespace kampus::render
