/*
 * Turns the canvases of the engine into one ImGui window per frame, walking the object tree depth
 * first and handing each widget to its painter with a box in window pixels. Boxes flow downwards:
 * an object's first enabled widget is placed in the parent's box, and its children are placed in
 * the result. Scroll areas open an ImGui child window and push an entry on scrolls_, which tells
 * drawChildren to lay out the content object as rows instead. The painters share ui_, whose scale,
 * clip and field list describe the canvas being drawn, so canvases are drawn strictly one after
 * another. Tab is resolved after each canvas, and widget events are raised last.
 */
#include "platform/render/UiDrawer.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/CameraView.h"
#include "platform/render/UiWidgets.h"
#include "platform/render/WorldCanvasLayout.h"

namespace kampus::render {
namespace {

// The window covers the whole display, so it must not paint a background over the 3D world, nor
// come to the front of other ImGui windows when clicked.
constexpr ImGuiWindowFlags kScreenFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                                          ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;

// A canvas below another one is no root: it is reached through its parent's tree, and drawing it
// here too would show it twice. The search starts at the parent so that the canvas does not find
// itself.
bool isRootCanvas(const ui::Canvas& c) {
    if (!c.isActiveAndEnabled()) return false;
    const GameObject* parent = c.gameObject().parent();
    return !parent || !parent->GetComponentInParent<ui::Canvas>();
}

// Picks the widget whose rect places the object and its children. A disabled or destroyed one is
// passed over, so the next widget in component order takes that role.
const ui::Widget* firstWidget(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<const ui::Widget*>(c.get()); w && !c->destroyed() && w->enabled()) return w;
    return nullptr;
}

// Whether `o` or something shown inside it is an active modal panel: a window's component may keep
// its modal panel one level down, and that panel still hides the windows before it.
bool showsModalPanel(const GameObject& o) {
    if (!o.activeSelf() || o.destroyed()) return false;
    if (auto* p = o.GetComponent<ui::Panel>(); p && p->modal && p->enabled()) return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (showsModalPanel(o.child(i))) return true;
    return false;
}

// The sort order of the highest screen canvas that shows a modal panel; the lowest int without one.
int topModalOrder(Engine& engine) {
    int order = std::numeric_limits<int>::min();
    for (ui::Panel* p : engine.FindObjectsOfType<ui::Panel>()) {
        if (!p->modal || !p->isActiveAndEnabled()) continue;
        const ui::Canvas* canvas = nullptr;  // the outermost one: roots carry the sort order
        for (const GameObject* o = &p->gameObject(); o; o = o->parent())
            if (auto* c = o->GetComponent<ui::Canvas>()) canvas = c;
        // World-space canvases do not count, so a modal panel out in the scene hides no screen.
        // With screens of order 0, 5 and 9 and a modal panel on 5, the result is 5: draw drops the
        // screen of order 0 and keeps the other two.
        if (canvas && !canvas->worldSpace) order = std::max(order, canvas->sortOrder);
    }
    return order;
}

// A root canvas ready to draw, its box in window pixels. Depth orders only world canvases; screen
// ones carry 0 and go by sortOrder.
struct PlacedCanvas {
    ui::Canvas* canvas;
    ScreenBox box;
    float scale;
    float depth;
};

}  // namespace

UiDrawer::UiDrawer(Engine& engine, TextureCache& textures, const UiFonts& fonts)
    : engine_(engine), ui_(engine, textures, fonts) {}

void UiDrawer::draw(ImVec2 display, ImVec2 mouse) {
    ++ui_.frame;
    ui_.beginFrame(mouse);
    scrolls_.clear();
    drawn_.clear();

    std::vector<PlacedCanvas> world, screen;
    const ScreenBox reference = referenceCanvas(display.x, display.y);
    const float referenceScale = reference.w / kReferenceWidth;
    const auto view = currentCameraView(engine_, display.y > 0 ? display.x / display.y : 1.f);
    for (ui::Canvas* c : engine_.FindObjectsOfType<ui::Canvas>()) {
        if (!isRootCanvas(*c)) continue;
        if (!c->worldSpace) {
            screen.push_back({c, reference, referenceScale, 0});
            continue;
        }
        // Without a camera view, world canvases have no place and are skipped, while screens are
        // still drawn.
        if (!view) continue;
        if (const auto placed = placeWorldCanvas(*view, *c, display.x, display.y))
            world.push_back({c, placed->box, placed->scale, placed->depth});
    }
    // Far canvases come first so that near ones paint over them. The sort is stable, so canvases
    // of equal depth, or of equal sortOrder below, keep the order in which they were found.
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    std::stable_sort(screen.begin(), screen.end(), [](auto& a, auto& b) { return a.canvas->sortOrder < b.canvas->sortOrder; });
    // A modal window hides the screens below it: their panels would show through its backdrop.
    if (const int floor = topModalOrder(engine_); floor > std::numeric_limits<int>::min())
        std::erase_if(screen, [floor](const PlacedCanvas& p) { return p.canvas->sortOrder < floor; });

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(display);
    ImGui::Begin("##kampus-screens", nullptr, kScreenFlags);
    // Tab moves between the fields of one canvas (resolveTab), not through every ImGui item.
    ImGui::PushAllowKeyboardFocus(false);
    // World canvases are all drawn before the first screen, so a screen covers them however near
    // they are.
    for (auto* list : {&world, &screen})
        for (const PlacedCanvas& p : *list) drawCanvas(*p.canvas, p.box, p.scale);
    ImGui::PopAllowKeyboardFocus();
    ImGui::End();

    // Kept apart from wantsMouse_ because wantsMouseAt needs it alone: a slider dragged off its
    // own box still holds the mouse, wherever the pointer is.
    holdsMouse_ = ImGui::IsAnyItemActive() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    wantsMouse_ = holdsMouse_ || ui_.mouseOverUi();
    ui_.pruneMemory();
    // Comes last because handlers may change the tree; by now no drawing loop is walking it and
    // the mouse state of this frame is settled.
    ui_.raiseLater();
}

void UiDrawer::drawCanvas(ui::Canvas& canvas, const ScreenBox& box, float scale) {
    ui_.scale = scale;
    ui_.canvasFields.clear();
    ui_.tab = {};
    // The canvas's own widgets, then its windows; a modal window hides the windows before it.
    GameObject& o = canvas.gameObject();
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (auto* w = dynamic_cast<ui::Widget*>(c); w && !c->destroyed() && c->enabled()) drawWidget(*w, box);
    }
    // The last child that shows a modal panel becomes the first one drawn: with five children and
    // modal panels in 1 and 3, only 3 and 4 are drawn. Without one, first stays 0 and all are
    // drawn.
    std::size_t first = 0;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (showsModalPanel(o.child(i))) first = i;
    for (std::size_t i = first; i < o.childCount(); ++i) drawObject(o.child(i), box);
    resolveTab();
}

// Moves the focus after Tab was pressed in a field. It must run after the canvas is drawn: only
// then are all its fields in canvasFields, and drawInputField overwrites `focused` while painting,
// which would undo the change made here.
void UiDrawer::resolveTab() {
    if (!ui_.tab.from) return;
    // The fields of the form the focus is in, in reading order: rows top to bottom (fields whose
    // tops are within a few pixels share a row), each row left to right.
    const GameObject* form = ui::formOf(*ui_.tab.from);
    std::vector<UiContext::DrawnField> fields;
    for (const auto& f : ui_.canvasFields)
        if (ui::formOf(*f.field) == form) fields.push_back(f);
    const float rowSlack = 4 * ui_.scale;
    std::stable_sort(fields.begin(), fields.end(), [rowSlack](const auto& a, const auto& b) {
        if (std::fabs(a.box.y - b.box.y) > rowSlack) return a.box.y < b.box.y;
        return a.box.x < b.box.x;
    });
    auto from = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.field == ui_.tab.from; });
    // The field is missing from the list when it was not drawn with this canvas; the focus then
    // stays where it is.
    if (from == fields.end()) return;
    const std::size_t n = fields.size(), start = std::size_t(from - fields.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        // Wraps round at both ends. With three fields and start 0, going backwards tries 2, then
        // 1, then 0 itself; adding n first keeps the unsigned subtraction from going below zero.
        // The last step returns to the starting field, which keeps the focus if no other is
        // interactable.
        const std::size_t i = ui_.tab.backwards ? (start + n - step % n) % n : (start + step) % n;
        ui::InputField* next = fields[i].field;
        if (!next->interactable) continue;
        ui_.pendingFocus = next;
        // The pointer outlives this frame, so the field's lifetime goes with it; drawInputField
        // checks that before it honours the request.
        ui_.pendingFocusAlive = next->lifetime();
        ui_.focusMoving = true;
        next->focused = true;
        if (next != ui_.tab.from) ui_.tab.from->focused = false;
        return;
    }
}

void UiDrawer::drawObject(GameObject& o, const ScreenBox& parentBox, const ScreenBox* ownBox) {
    if (!o.activeSelf() || o.destroyed()) return;
    const ui::Widget* first = firstWidget(o);
    // An object without an enabled widget has no rect, so its children are placed straight in the
    // parent's box.
    const ScreenBox box = ownBox ? *ownBox : first ? placeBox(first->rect, parentBox, ui_.scale) : parentBox;
    ui::ScrollRect* scroll = nullptr;
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto* w = dynamic_cast<ui::Widget*>(c);
        if (!w || c->destroyed() || !c->enabled()) continue;
        if (auto* s = dynamic_cast<ui::ScrollRect*>(w)) {
            // Left until the object's other widgets are painted, so that a background panel listed
            // after the ScrollRect still lies beneath the rows.
            scroll = s;
            continue;
        }
        // Further widgets on the same object are each placed by their own rect in the parent's
        // box, unless ownBox is given, which then holds for all of them.
        drawWidget(*w, w == first || ownBox ? box : placeBox(w->rect, parentBox, ui_.scale));
    }
    if (scroll) return drawScrollRect(*scroll, o, scroll == first || ownBox ? box : placeBox(scroll->rect, parentBox, ui_.scale));
    const auto* panel = dynamic_cast<const ui::Panel*>(first);
    if (!panel || !panel->clipsChildren) return drawChildren(o, box);
    const ScreenBox savedClip = ui_.clip;
    // Two clips are kept in step: ui_.clip trims the hit boxes and the drawn_ list, while ImGui's
    // clip rect trims the pixels. Changing only one would leave hidden parts clickable or visible
    // parts dead.
    ui_.clip = ui_.clip.intersect(box);
    ImGui::GetWindowDrawList()->PushClipRect(ImVec2(ui_.clip.x, ui_.clip.y),
                                             ImVec2(ui_.clip.x + ui_.clip.w, ui_.clip.y + ui_.clip.h), true);
    drawChildren(o, box);
    ImGui::GetWindowDrawList()->PopClipRect();
    ui_.clip = savedClip;
}

void UiDrawer::drawChildren(GameObject& o, const ScreenBox& box) {
    // Indexes, not iterators: nothing here adds children, but the count is read afresh anyway.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = o.child(i);
        // The content object may lie deeper than directly under the ScrollRect, as this test runs
        // at every level below it. Only the innermost open scroll area is compared.
        if (!scrolls_.empty() && scrolls_.back().content == &child) drawRows(child, scrolls_.back());
        else drawObject(child, box);
    }
}

void UiDrawer::drawWidget(Component& c, const ScreenBox& box) {
    if (dynamic_cast<ui::Canvas*>(&c)) return;
    // A widget clipped away entirely is left out of drawn_ but still goes to its painter, so an
    // input field scrolled out of view still joins canvasFields and can be reached by Tab.
    if (const ScreenBox visible = box.intersect(ui_.clip); visible.w > 0 && visible.h > 0) drawn_.push_back({&c, visible});
    if (auto* w = dynamic_cast<ui::Panel*>(&c)) return drawPanel(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Text*>(&c)) return drawTextWidget(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Button*>(&c)) return drawButton(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::InputField*>(&c)) return drawInputField(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Dropdown*>(&c)) return drawDropdown(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Toggle*>(&c)) return drawToggle(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Slider*>(&c)) return drawSlider(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Image*>(&c)) return drawImage(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::Joystick*>(&c)) return drawJoystick(ui_, *w, box);
    if (auto* w = dynamic_cast<ui::TouchArea*>(&c)) return drawTouchArea(ui_, *w, box);
}

void UiDrawer::drawScrollRect(ui::ScrollRect& scroll, GameObject& o, const ScreenBox& box) {
    WidgetMemory& memory = ui_.memory(scroll);
    // The child window's name is the same for each ScrollRect, so the address on the ID stack is
    // what keeps their scroll positions apart.
    ImGui::PushID(&scroll);
    ImGui::SetCursorScreenPos(ImVec2(box.x, box.y));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    // Covered at the mouse by something drawn later: let the wheel and clicks through to it.
    if (ui_.occluded(scroll, box)) flags |= ImGuiWindowFlags_NoMouseInputs;
    // At least 1 pixel each way, because ImGui reads a size of 0 as "fill the remaining space".
    ImGui::BeginChild("###scroll", ImVec2(std::max(1.f, box.w), std::max(1.f, box.h)), false, flags);
    // Recorded before the children, so the controls inside come later in the list and win the
    // mouse over the scroll area.
    ui_.recordHit(scroll, box);
    const ScreenBox savedClip = ui_.clip;
    ui_.clip = ui_.clip.intersect(box);

    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float barWidth = window->ScrollbarY ? ImGui::GetStyle().ScrollbarSize : 0;
    // Rows start above the box by the scrolled distance: with the box at y 100 and 120 pixels
    // scrolled, top is -20. The width leaves out the scrollbar so that rows do not run beneath it.
    scrolls_.push_back({scroll.content, box.x, std::max(0.f, box.w - barWidth), box.y - ImGui::GetScrollY(), 0,
                        scroll.spacing * ui_.scale});
    drawChildren(o, box);
    const Scroll laidOut = scrolls_.back();
    scrolls_.pop_back();

    // The rows' extent is what ImGui scrolls over.
    ImGui::SetCursorScreenPos(ImVec2(box.x, laidOut.top + laidOut.height));
    ImGui::Dummy(ImVec2(1, 1));
    // A value that differs from the one last written back must come from code. scrollWritten
    // starts at -1, so a scroll area drawn for the first time takes its position from the field.
    const float requested = scroll.scroll;
    if (std::fabs(requested - memory.scrollWritten) > 1e-4f) {
        // Code asked for a position; "bottom" also follows rows added this frame.
        if (requested >= 0.999f) ImGui::SetScrollHereY(1.0f);
        else ImGui::SetScrollY(std::max(0.f, requested) * ImGui::GetScrollMaxY());
        memory.scrollWritten = requested;
    } else {
        const float maxY = ImGui::GetScrollMaxY();
        // Writes the user's scrolling back as a fraction: 100 pixels of a possible 400 gives 0.25.
        // Content that fits has a maximum of 0 and reports 0, which also avoids the division.
        scroll.scroll = maxY > 0 ? std::clamp(ImGui::GetScrollY() / maxY, 0.f, 1.f) : 0.f;
        memory.scrollWritten = scroll.scroll;
    }
    ui_.clip = savedClip;
    ImGui::EndChild();
    ImGui::PopID();
}

void UiDrawer::drawRows(GameObject& content, Scroll& scroll) {
    if (!content.activeSelf() || content.destroyed()) return;
    // Row heights first, so the content's own background can cover all of them.
    float total = 0;
    int shown = 0;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
        const GameObject& row = content.child(i);
        if (!row.activeSelf() || row.destroyed()) continue;
        const ui::Widget* w = firstWidget(row);
        // Spacing goes between shown rows only: three rows of 40 with a spacing of 8 make 136. A
        // row without a widget adds no height but still gets its spacing. The drawing loop below
        // must count in the same way, or the background would not match the rows.
        total += (shown++ > 0 ? scroll.spacing : 0) + (w ? w->rect.h * ui_.scale : 0);
    }
    const ScreenBox contentBox{scroll.left, scroll.top, scroll.width, total};
    for (std::size_t i = 0; i < content.components().size(); ++i) {
        Component* c = content.components()[i].get();
        if (auto* w = dynamic_cast<ui::Widget*>(c); w && !c->destroyed() && c->enabled()) drawWidget(*w, contentBox);
    }
    float y = scroll.top;
    shown = 0;
    for (std::size_t i = 0; i < content.childCount(); ++i) {
        GameObject& row = content.child(i);
        if (!row.activeSelf() || row.destroyed()) continue;
        if (shown++ > 0) y += scroll.spacing;
        const ui::Widget* w = firstWidget(row);
        ScreenBox box{scroll.left, y, scroll.width, 0};
        if (w) {
            box.h = w->rect.h * ui_.scale;
            // A stretched row fills the width, others keep their own x and width. The rect's y is
            // ignored, since the position in the list decides it.
            if (w->rect.anchor != ui::Anchor::Stretch) {
                box.x += w->rect.x * ui_.scale;
                box.w = w->rect.w * ui_.scale;
            }
        }
        drawObject(row, contentBox, &box);
        y += box.h;
    }
    scroll.height = total;
}

}  // namespace kampus::render
