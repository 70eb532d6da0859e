// Text fields under a real window take what a fast typist sends between two frames, in order:
// editing keys, selection with Shift, the clipboard shortcuts (never copying a password out), Tab
// through the form in reading order, and Enter pressing the form's primary button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/InputField.h"
#include "tests/render/WindowFixture.h"

namespace kampus::render::test {
namespace {

// One step of a burst: a key with its modifiers, or typed text.
struct Stroke {
    // When `text` is not empty, burst() sends it as a text event and ignores `code` and `mod`;
    // otherwise the stroke is a key press and release.
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    Uint16 mod = KMOD_NONE;
    std::string text;
};
Stroke keyStroke(SDL_Scancode code, Uint16 mod = KMOD_NONE) { return {code, mod, {}}; }
// The text must not be empty: burst() would take the stroke for a press of SDL_SCANCODE_UNKNOWN.
Stroke typed(const std::string& text) { return {SDL_SCANCODE_UNKNOWN, KMOD_NONE, text}; }
const Stroke kHome = keyStroke(SDL_SCANCODE_HOME), kEnd = keyStroke(SDL_SCANCODE_END);
const Stroke kLeft = keyStroke(SDL_SCANCODE_LEFT), kRight = keyStroke(SDL_SCANCODE_RIGHT);
const Stroke kBackspace = keyStroke(SDL_SCANCODE_BACKSPACE), kDelete = keyStroke(SDL_SCANCODE_DELETE);
Stroke shift(SDL_Scancode code) { return keyStroke(code, KMOD_LSHIFT); }
Stroke ctrl(SDL_Scancode code) { return keyStroke(code, KMOD_LCTRL); }

class TextFieldEditing : public WindowFixture {
protected:
    // What the field under test sees as the clipboard. "before" doubles as a marker: if it is
    // still there after a copy or cut, nothing was written out.
    std::string clipboard = "before";

    void openWithFakeClipboard() {
        openWindow();
        // The first function serves pastes and the second receives copies and cuts. Both reach the
        // member through `this`, so a test can preset and inspect it without touching the
        // desktop's clipboard.
        engine.service<ui::Clipboard>().connect([this] { return clipboard; }, [this](const std::string& t) { clipboard = t; });
    }
    // Sends every stroke before the next frame, as a typist faster than the frame rate would, then
    // lets the window catch up.
    void burst(const std::vector<Stroke>& strokes) {
        // The loop only queues events. Running a frame inside it would let each stroke be handled
        // alone and the tests would no longer check order within one frame.
        for (const Stroke& s : strokes) {
            if (!s.text.empty()) {
                SDL_Event e{};
                e.type = SDL_TEXTINPUT;
                e.text.windowID = SDL_GetWindowID(window->sdlWindow());
                // copy() adds no terminating zero; the zeroed event supplies it, as one byte is
                // held back. Text longer than the event's buffer is cut off silently, so long
                // input needs several strokes.
                s.text.copy(e.text.text, sizeof(e.text.text) - 1);
                push(e);
                continue;
            }
            // The modifier goes down before the key and up after it, as a hand's does.
            const SDL_Scancode modifier = s.mod & KMOD_CTRL ? SDL_SCANCODE_LCTRL
                                          : s.mod & KMOD_SHIFT ? SDL_SCANCODE_LSHIFT
                                                               : SDL_SCANCODE_UNKNOWN;
            // At most one modifier key is pressed: if `mod` held both, Ctrl would win, while the
            // main key's event would still carry both bits.
            if (modifier != SDL_SCANCODE_UNKNOWN) key(modifier, true, s.mod);
            key(s.code, true, s.mod);
            key(s.code, false, s.mod);
            if (modifier != SDL_SCANCODE_UNKNOWN) key(modifier, false, KMOD_NONE);
        }
        // The wait grows with the burst, so a window that spreads queued input over several frames
        // can finish: nine strokes give 2 * 9 + 4 = 22 frames.
        frames(2 * int(strokes.size()) + 4);
    }
    // Queues one key event without running a frame. Tests call it directly for sequences burst()
    // cannot make, such as two downs followed by a single up.
    void key(SDL_Scancode code, bool down, Uint16 mod) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.keysym.mod = mod;
        push(e);
    }
    // Gives `field` the keyboard with `text` in it.
    void focus(ui::InputField& field, const std::string& text) {
        // Sets the state directly instead of clicking, and leaves the caret unspecified; strokes
        // that depend on its place should start with Home, End or Ctrl+A.
        field.text = text;
        field.focused = true;
        frames(3);
        // A failure here returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(field.focused);
    }
};

TEST_F(TextFieldEditing, KeysTypedWithinOneFrameAllArriveInOrder) {
    auto& field = widget<ui::InputField>(canvas(), "Field", {400, 300, 480, 48, ui::Anchor::TopLeft});
    openWithFakeClipboard();
    focus(field, "");
    // Step by step: "abc", caret moved back to after "a", Backspace gives "bc", X gives "Xbc", End
    // and "!" give "Xbc!", then Home and Delete leave "bc!" with the caret at the start.
    burst({typed("abc"), kLeft, kLeft, kBackspace, typed("X"), kEnd, typed("!"), kHome, kDelete});
    EXPECT_EQ(field.text, "bc!");
    // The caret is still at the start, so the text becomes "dosbc!". Three Backspaces take out
    // "dos" and the fourth finds nothing before the caret.
    burst({typed("d"), typed("o"), typed("s"), kBackspace, kBackspace, kBackspace, kBackspace});
    EXPECT_EQ(field.text, "bc!") << "four Backspaces in one frame remove four characters";

    // SDL reports a held key's repeats (and quick presses the X server folds into repeats) as
    // further key-downs without key-ups: each one counts.
    burst({kEnd});
    // Two downs share one up, with the caret at the end of "bc!": both must delete, leaving "b".
    // Counting releases instead would remove only "!" and end in "bc?".
    key(SDL_SCANCODE_BACKSPACE, true, KMOD_NONE);
    key(SDL_SCANCODE_BACKSPACE, true, KMOD_NONE);
    key(SDL_SCANCODE_BACKSPACE, false, KMOD_NONE);
    burst({typed("?")});
    EXPECT_EQ(field.text, "b?");
}

TEST_F(TextFieldEditing, EditingKeysSelectionAndClipboard) {
    // `text` and `clipboard` are the values expected once the strokes have been handled.
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        const char* text;
        const char* clipboard;
    };
    // Each row starts from "hello world". In the Left and Right row the caret goes from 11 back to
    // 6, then to 7, so "_" lands after the "w". In the Shift+Home row it starts at 10, so "x"
    // replaces "hello worl" and only "d" remains.
    const std::vector<Case> cases = {
        {"Home then typing", {kHome, typed("> ")}, "> hello world", "before"},
        {"End then Backspace twice", {kEnd, kBackspace, kBackspace}, "hello wor", "before"},
        {"Home then Delete", {kHome, kDelete}, "ello world", "before"},
        {"Left and Right", {kEnd, kLeft, kLeft, kLeft, kLeft, kLeft, kRight, typed("_")}, "hello w_orld", "before"},
        {"Shift+Right selects", {kHome, shift(SDL_SCANCODE_RIGHT), shift(SDL_SCANCODE_RIGHT), typed("J")},
         "Jllo world", "before"},
        {"Shift+Left selects", {kEnd, shift(SDL_SCANCODE_LEFT), shift(SDL_SCANCODE_LEFT), kDelete}, "hello wor", "before"},
        {"Shift+End selects to the end", {kHome, kRight, shift(SDL_SCANCODE_END), kBackspace}, "h", "before"},
        {"Shift+Home selects to the start", {kEnd, kLeft, shift(SDL_SCANCODE_HOME), typed("x")}, "xd", "before"},
        {"Ctrl+A then typing replaces all", {ctrl(SDL_SCANCODE_A), typed("z")}, "z", "before"},
        {"Ctrl+C copies the selection", {kHome, shift(SDL_SCANCODE_END), ctrl(SDL_SCANCODE_C)}, "hello world", "hello world"},
        {"Ctrl+X cuts", {kEnd, shift(SDL_SCANCODE_LEFT), shift(SDL_SCANCODE_LEFT), ctrl(SDL_SCANCODE_X)}, "hello wor", "ld"},
        {"Ctrl+V pastes at the caret", {kHome, ctrl(SDL_SCANCODE_V)}, "beforehello world", "before"},
    };
    auto& field = widget<ui::InputField>(canvas(), "Field", {400, 300, 480, 48, ui::Anchor::TopLeft});
    openWithFakeClipboard();
    for (const Case& c : cases) {
        // The field and clipboard are shared by all rows, so both are reset: otherwise the paste
        // row would insert the "ld" left by the cut row.
        clipboard = "before";
        focus(field, "hello world");
        burst(c.strokes);
        EXPECT_EQ(field.text, c.text) << c.what;
        EXPECT_EQ(clipboard, c.clipboard) << c.what;
    }
}

TEST_F(TextFieldEditing, APasswordIsNeverCopiedOut) {
    auto& field = widget<ui::InputField>(canvas(), "Pass", {400, 300, 480, 48, ui::Anchor::TopLeft});
    field.contentType = ui::InputField::ContentType::Password;
    openWithFakeClipboard();
    focus(field, "rahasia");
    burst({ctrl(SDL_SCANCODE_A), ctrl(SDL_SCANCODE_C)});
    EXPECT_EQ(clipboard, "before");
    // Ctrl+A is repeated so the cut has a selection whatever the refused copy did to the earlier
    // one.
    burst({ctrl(SDL_SCANCODE_A), ctrl(SDL_SCANCODE_X)});
    EXPECT_EQ(clipboard, "before");
    EXPECT_EQ(field.text, "rahasia") << "a cut that cannot copy removes nothing";
    // End drops the selection left by Ctrl+A; without it the paste would replace the password
    // instead of adding to it.
    burst({kEnd, ctrl(SDL_SCANCODE_V)});
    EXPECT_EQ(field.text, "rahasiabefore") << "pasting into a password field works";
}

TEST_F(TextFieldEditing, TabFollowsReadingOrderWithinTheForm) {
    auto& screen = canvas();
    auto& form = widget<ui::Panel>(screen, "Form", {200, 100, 800, 400, ui::Anchor::TopLeft});
    // Built out of reading order: the tree order is not the order a user reads the form in.
    auto& bottomRight = widget<ui::InputField>(form.gameObject(), "BottomRight", {420, 200, 300, 40, ui::Anchor::TopLeft});
    auto& topLeft = widget<ui::InputField>(form.gameObject(), "TopLeft", {40, 40, 300, 40, ui::Anchor::TopLeft});
    auto& bottomLeft = widget<ui::InputField>(form.gameObject(), "BottomLeft", {40, 200, 300, 40, ui::Anchor::TopLeft});
    auto& topRight = widget<ui::InputField>(form.gameObject(), "TopRight", {420, 40, 300, 40, ui::Anchor::TopLeft});
    // This form lies below the first, so an order taken over the whole canvas would go from
    // BottomRight to its field rather than back to TopLeft.
    auto& other = widget<ui::Panel>(screen, "OtherForm", {200, 520, 800, 150, ui::Anchor::TopLeft});
    auto& elsewhere = widget<ui::InputField>(other.gameObject(), "Elsewhere", {40, 40, 300, 40, ui::Anchor::TopLeft});
    openWithFakeClipboard();
    focus(topLeft, "");

    // Rows come first, then left to right within a row. The last entry is the starting field,
    // which checks that Tab wraps round.
    const std::vector<ui::InputField*> forward = {&topRight, &bottomLeft, &bottomRight, &topLeft};
    for (ui::InputField* next : forward) {
        burst({keyStroke(SDL_SCANCODE_TAB)});
        EXPECT_TRUE(next->focused) << "Tab should reach " << next->gameObject().name;
        EXPECT_FALSE(elsewhere.focused) << "Tab stays within the form";
    }
    // Focus is back on TopLeft after the loop, so the first step backwards wraps to the last
    // field.
    burst({keyStroke(SDL_SCANCODE_TAB, KMOD_LSHIFT)});
    EXPECT_TRUE(bottomRight.focused) << "Shift+Tab goes back";
    burst({keyStroke(SDL_SCANCODE_TAB, KMOD_LSHIFT)});
    EXPECT_TRUE(bottomLeft.focused);

    // Typing straight on after Tab goes to the field Tab moved to.
    focus(topLeft, "");
    // Everything is queued before a frame runs, so focus has to move while the queue is worked
    // through; applying Tab after all the text would put every word in one field.
    burst({typed("dosen"), keyStroke(SDL_SCANCODE_TAB), typed("rahasia"), keyStroke(SDL_SCANCODE_TAB), typed("3")});
    EXPECT_EQ(topLeft.text, "dosen");
    EXPECT_EQ(topRight.text, "rahasia");
    EXPECT_EQ(bottomLeft.text, "3");
}

TEST_F(TextFieldEditing, EnterPressesThePrimaryButtonOfTheFieldsForm) {
    auto& screen = canvas();
    auto& form = widget<ui::Panel>(screen, "Form", {200, 100, 800, 300, ui::Anchor::TopLeft});
    auto& email = widget<ui::InputField>(form.gameObject(), "Email", {40, 40, 300, 40, ui::Anchor::TopLeft});
    auto& send = widget<ui::Button>(form.gameObject(), "Send", {40, 200, 300, 40, ui::Anchor::TopLeft});
    // The link from panel to button is what Enter follows; `loose` sits directly on the canvas,
    // outside this panel.
    form.submitButton = &send;
    auto& loose = widget<ui::InputField>(screen, "Loose", {200, 500, 300, 40, ui::Anchor::TopLeft});
    int sent = 0;
    send.onClick.Subscribe([&] { ++sent; });
    openWithFakeClipboard();

    focus(email, "a@b.c");
    burst({keyStroke(SDL_SCANCODE_RETURN)});
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(email.focused) << "Enter leaves the field";
    // The first Enter took the focus away, so the field must get it back before the second try.
    focus(email, "a@b.c");
    // The "o" comes before Enter in the same burst and must be in the text although Enter ends the
    // editing.
    burst({kEnd, typed("o"), keyStroke(SDL_SCANCODE_KP_ENTER)});
    EXPECT_EQ(sent, 2) << "the keypad's Enter too";
    EXPECT_EQ(email.text, "a@b.co");

    focus(loose, "");
    burst({keyStroke(SDL_SCANCODE_RETURN)});
    EXPECT_EQ(sent, 2) << "a field outside the form does not send it";
}

}  // namespace
}  // namespace kampus::render::test
