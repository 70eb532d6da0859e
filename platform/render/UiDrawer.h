// Draws the active widget tree with ImGui each frame: every active root Canvas (world-space ones
// where their object appears, then screen ones by sortOrder) and its active descendants in tree
// order, later ones on top. User actions become widget events, raised once the tree is drawn.
#pragma once

#include <imgui.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/UiContext.h"
#include "platform/ui/ScrollRect.h"

namespace kampus::render {

class UiDrawer {
public:
    UiDrawer(Engine& engine, TextureCache& textures, const UiFonts& fonts);

    // Inside an ImGui frame: draws the screens over a window of `display` size (window pixels) with
    // the mouse at `mouse`, then raises the events of what the user did.
    void draw(ImVec2 display, ImVec2 mouse);
    // After draw: the mouse is over a blocking panel or a control, or a control holds it; the 3D
    // world must not take clicks then.
    bool wantsMouse() const { return wantsMouse_; }
    // Whether a press at (x, y) belongs to the UI, judged by the frame drawn last (a tap moves the
    // mouse and presses in the same frame, so the last frame's mouse position is not enough).
    bool wantsMouseAt(float x, float y) const { return holdsMouse_ || ui_.overUi(x, y); }
    // After draw: a text field has the keyboard.
    bool wantsKeyboard() const { return ui_.anyFieldActive; }
    // After draw: the keyboard focus is on its way to a field (Tab, or focus set by code); it lands
    // within the next frames.
    bool focusMoving() const { return ui_.focusMoving; }

    // What the last frame drew: every widget with its visible box, in drawing order (later on top).
    struct Drawn {
        const Component* widget;
        ScreenBox box;
    };
    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The widget that takes a press at (x, y), judged by the frame drawn last; null over the world.
    const Component* widgetAt(float x, float y) const { return ui_.hitAt(x, y); }

private:
    struct Scroll {
        const GameObject* content;
        float left, width, top;  // row area in window pixels (top already scrolled)
        float height = 0;        // of the rows laid out
        float spacing;
    };

    void drawCanvas(ui::Canvas& canvas, const ScreenBox& box, float scale);
    // Draws an object's widgets and its subtree; `ownBox` overrides the box its first widget's rect
    // would give (canvas roots and scroll rows).
    void drawObject(GameObject& o, const ScreenBox& parentBox, const ScreenBox* ownBox = nullptr);
    void drawChildren(GameObject& o, const ScreenBox& box);
    void drawWidget(Component& widget, const ScreenBox& box);
    void drawScrollRect(ui::ScrollRect& scroll, GameObject& o, const ScreenBox& box);
    void drawRows(GameObject& content, Scroll& scroll);
    void resolveTab();

    Engine& engine_;
    UiContext ui_;
    std::vector<Scroll> scrolls_;
    std::vector<Drawn> drawn_;
    bool wantsMouse_ = false;
    bool holdsMouse_ = false;  // a control is being used or a list is open
};

}  // namespace kampus::render
