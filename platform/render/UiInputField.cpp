// The text field painter: ImGui edits a copy of the field's text; edits, Enter and Tab become the
// field's own events and focus moves, and focus set by code (`focused`) is honoured.
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <string>
#include <vector>

#include "platform/render/UiText.h"
#include "platform/render/UiWidgets.h"

namespace kampus::render {
namespace {

// Integer fields take digits and a leading minus sign only.
int integerFilter(ImGuiInputTextCallbackData* data) {
    const ImWchar c = data->EventChar;
    return (c >= '0' && c <= '9') || c == '-' ? 0 : 1;
}

ImGuiInputTextFlags flagsFor(const ui::InputField& field) {
    ImGuiInputTextFlags flags = 0;
    if (!field.multiLine) flags |= ImGuiInputTextFlags_EnterReturnsTrue;
    if (!field.interactable) flags |= ImGuiInputTextFlags_ReadOnly;
    switch (field.contentType) {
    case ui::InputField::ContentType::Password: flags |= ImGuiInputTextFlags_Password; break;
    case ui::InputField::ContentType::Email: flags |= ImGuiInputTextFlags_CharsNoBlank; break;
    case ui::InputField::ContentType::Integer: flags |= ImGuiInputTextFlags_CallbackCharFilter; break;
    case ui::InputField::ContentType::Standard: break;
    }
    return flags;
}

// Runs the ImGui text box over `text`; true when Enter was pressed.
bool editText(const ui::InputField& field, std::string& text, const ScreenBox& box) {
    const ImGuiInputTextFlags flags = flagsFor(field);
    auto filter = field.contentType == ui::InputField::ContentType::Integer ? integerFilter : nullptr;
    if (field.characterLimit > 0) {
        // A fixed buffer makes ImGui itself stop at the limit, so what is shown is what is kept.
        std::vector<char> buffer(std::size_t(field.characterLimit) + 1, '\0');
        text.copy(buffer.data(), std::min(text.size(), std::size_t(field.characterLimit)));
        bool entered = false;
        if (field.multiLine)
            ImGui::InputTextMultiline(WidgetScope::kIdSuffix, buffer.data(), buffer.size(), ImVec2(box.w, box.h), flags, filter);
        else {
            ImGui::SetNextItemWidth(box.w);
            entered = ImGui::InputTextWithHint(WidgetScope::kIdSuffix, field.placeholder.c_str(), buffer.data(), buffer.size(),
                                               flags, filter);
        }
        text = buffer.data();
        return entered;
    }
    if (field.multiLine) {
        ImGui::InputTextMultiline(WidgetScope::kIdSuffix, &text, ImVec2(box.w, box.h), flags, filter);
        return false;
    }
    ImGui::SetNextItemWidth(box.w);
    return ImGui::InputTextWithHint(WidgetScope::kIdSuffix, field.placeholder.c_str(), &text, flags, filter);
}

}  // namespace

void drawInputField(UiContext& ui, ui::InputField& field, const ScreenBox& box) {
    ui.canvasFields.push_back({&field, box});
    WidgetMemory& memory = ui.memory(field);
    WidgetScope scope(field, box);
    MouseShield shield(ui, field, box, scope.id());
    const float px = kControlFontSize * ui.scale;
    ui.pushFont(px);
    FitFrame frame(field.multiLine ? px * 1.4f : box.h, px, ui.scale);

    // Focus asked for by Tab or by code: ImGui gives it at the next frame.
    const bool tabbedHere = ui.pendingFocus == &field && !ui.pendingFocusAlive.expired();
    const bool focusedByCode = field.focused && !memory.wasActive && !memory.focusRequested;
    // ImGui edits its own copy while a field is active: text changed by code (a handler, a reset)
    // shows only once the field is re-entered, so re-enter it at once.
    const bool textChangedByCode = memory.wasActive && field.text != memory.lastText;
    if (textChangedByCode) ImGui::ClearActiveID();
    const bool requestNow = tabbedHere || focusedByCode || (textChangedByCode && field.focused);
    if (requestNow) {
        ImGui::SetKeyboardFocusHere();
        if (tabbedHere) ui.pendingFocus = nullptr;
    } else if (!field.focused && memory.wasActive && ImGui::GetActiveID() == scope.id()) {
        ImGui::ClearActiveID();  // code took the focus away
    }

    std::string text = field.text;
    const bool entered = editText(field, text, box);
    const bool active = ImGui::IsItemActive();
    if (text != field.text) ui.later(field, [&field, text] { field.SetTextFromUser(text); });
    if (entered && field.interactable) ui.later(field, [&field] { field.Submit(); });
    if (active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab)))
        ui.tab = {&field, ImGui::GetIO().KeyShift};

    if (field.multiLine && field.text.empty() && !active && !field.placeholder.empty()) {
        TextStyle hint;
        hint.pixels = px;
        const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_TextDisabled];
        hint.color = {c.x, c.y, c.z, c.w};
        hint.rich = false;
        const ImVec2 pad = ImGui::GetStyle().FramePadding;
        drawText(*ImGui::GetWindowDrawList(), ui.fonts, field.placeholder, hint,
                 {box.x + pad.x, box.y + pad.y, box.w - 2 * pad.x, box.h - 2 * pad.y});
    }

    // Until the requested focus has had its frame to land the field counts as focused; if it did not
    // land, the request lapses.
    memory.focusRequested = requestNow;
    ui.focusMoving = ui.focusMoving || requestNow;
    field.focused = active || requestNow;
    memory.wasActive = active;
    memory.lastText = text;
    ui.anyFieldActive = ui.anyFieldActive || active;
    ui.popFont();
    ui.recordHit(field, box);
}

}  // namespace kampus::render
