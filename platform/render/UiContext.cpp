/*
 * Keeps the state that widget painters share within a frame and carry into the next: hit boxes,
 * delayed events, per-widget memory and the font. Boxes recorded while drawing become, at the next
 * beginFrame, the list that decides which widget gets the mouse, so occlusion is judged one frame
 * behind. Events and hit boxes hold a weak pointer to their component's lifetime, and expired ones
 * are passed over. beginFrame must run before the widgets are drawn and raiseLater after them.
 */
#include "platform/render/UiContext.h"

#include <imgui_internal.h>

#include <cfloat>

namespace kampus::render {

void UiContext::later(const Component& source, std::function<void()> fn) {
    pending_.push_back({source.lifetime(), std::move(fn)});
}

void UiContext::raiseLater() {
    // Handlers may queue nothing new here (no drawing runs), but take the list first anyway.
    auto events = std::move(pending_);
    pending_.clear();
    for (auto& e : events)
        if (!e.alive.expired()) engine.runGuarded(e.fn);
}

void UiContext::beginFrame(ImVec2 mouse) {
    lastHits_ = std::move(hits_);
    hits_.clear();
    mouse_ = mouse;
    // Points into lastHits_, which stays unchanged until the next beginFrame, so the pointer holds
    // for the whole frame.
    topHit_ = topHitAt(lastHits_, mouse);
    canvasFields.clear();
    tab = {};
    anyFieldActive = false;
    focusMoving = false;
    clip = {-1e9f, -1e9f, 2e9f, 2e9f};
}

const HitBox* UiContext::topHitAt(const std::vector<HitBox>& hits, ImVec2 p) const {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (!it->alive.expired() && it->box.contains(p.x, p.y)) return &*it;
    return nullptr;
}

void UiContext::recordHit(const Component& widget, const ScreenBox& box) {
    // Only the part inside the clip counts, so a row scrolled out of view takes no clicks.
    const ScreenBox visible = box.intersect(clip);
    if (visible.w <= 0 || visible.h <= 0) return;
    hits_.push_back({visible, &widget, &widget.gameObject(), widget.lifetime()});
}

bool UiContext::occluded(const Component& widget, const ScreenBox& box) const {
    if (!topHit_ || topHit_->widget == &widget || !box.contains(mouse_.x, mouse_.y)) return false;
    if (topHit_->alive.expired()) return false;
    // A click on a part of the widget's own tree (a label panel on a button) belongs to the widget.
    for (const GameObject* o = topHit_->object; o; o = o->parent())
        if (o == &widget.gameObject()) return false;
    return true;
}

bool UiContext::mouseOverUi() const { return topHitAt(hits_, mouse_) != nullptr; }

bool UiContext::overUi(float x, float y) const { return topHitAt(hits_, ImVec2(x, y)) != nullptr; }

const Component* UiContext::hitAt(float x, float y) const {
    const HitBox* hit = topHitAt(hits_, ImVec2(x, y));
    return hit ? hit->widget : nullptr;
}

WidgetMemory& UiContext::memory(const Component& c) {
    WidgetMemory& m = memory_[&c];
    m.seenFrame = frame;
    return m;
}

void UiContext::pruneMemory() {
    // A widget not drawn this frame starts afresh when it shows again (and its address may be reused).
    std::erase_if(memory_, [&](const auto& entry) { return entry.second.seenFrame != frame; });
}

void UiContext::pushFont(float pixels, bool bold) {
    ImFont* font = fonts.pick(pixels, bold);
    ImGui::PushFont(font);
    // The picked font may have another size, and the window scale makes up the rest: 30 pixels
    // from a 20 pixel font gives 1.5.
    ImGui::SetWindowFontScale(pixels / font->FontSize);
}

void UiContext::popFont() {
    // Goes back to 1, not to the scale before the push, so pushes must not be nested.
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

MouseShield::MouseShield(const UiContext& ui, const Component& widget, const ScreenBox& box, ImGuiID widgetId) {
    if (!ui.occluded(widget, box) || ImGui::GetActiveID() == widgetId) return;
    ImGuiIO& io = ImGui::GetIO();
    saved_ = io.MousePos;
    // ImGui takes -FLT_MAX as "no mouse", so nothing drawn until the destructor runs is hovered.
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    active_ = true;
}

MouseShield::~MouseShield() {
    if (active_) ImGui::GetIO().MousePos = saved_;
}

}  // namespace kampus::render
