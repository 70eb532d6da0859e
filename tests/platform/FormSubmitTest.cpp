// Enter in a field submits its form: the field's own event first, then the primary button of the
// nearest panel that names one, and only while the field and the button are on screen.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "tests/support/TempDir.h"

namespace kampus {
namespace {

// The tree is Screen > Outer > Card, with the field and the send button in the card and a second
// button in the outer panel. Members are initialized in the order they are declared and each uses
// one above it, so that order must be kept.
struct Form {
    test::TempDir dir;
    Engine engine{test::testConfig(dir)};
    GameObject& screen = engine.CreateObject("Screen");
    ui::Panel& outer = screen.AddChild("Outer").AddComponent<ui::Panel>();
    ui::Panel& card = outer.gameObject().AddChild("Card").AddComponent<ui::Panel>();
    ui::InputField& field = card.gameObject().AddChild("Field").AddComponent<ui::InputField>();
    ui::Button& send = card.gameObject().AddChild("Send").AddComponent<ui::Button>();
    ui::Button& outerButton = outer.gameObject().AddChild("OuterButton").AddComponent<ui::Button>();
    int sent = 0, outerSent = 0, submitted = 0;

    Form() {
        screen.AddComponent<ui::Canvas>();
        // Both panels name a primary button, so a press that went to the wrong form would show in
        // the counters.
        card.submitButton = &send;
        outer.submitButton = &outerButton;
        send.onClick.Subscribe([this] { ++sent; });
        outerButton.onClick.Subscribe([this] { ++outerSent; });
        field.onSubmit.Subscribe([this](const std::string&) { ++submitted; });
        // Runs one frame of zero length so that the new components are awake before a test
        // submits.
        engine.Frame(0);
    }
};

TEST(FormSubmit, EnterPressesTheNearestFormsPrimaryButtonAfterTheFieldsOwnEvent) {
    Form f;
    int order = 0, fieldAt = 0, buttonAt = 0;
    // Both handlers draw from one counter, so the field's event should get 1 and the button's
    // click 2.
    f.field.onSubmit.Subscribe([&](const std::string&) { fieldAt = ++order; });
    f.send.onClick.Subscribe([&] { buttonAt = ++order; });
    f.field.Submit();
    EXPECT_EQ(f.sent, 1);
    EXPECT_EQ(f.outerSent, 0) << "only the nearest form is sent";
    EXPECT_LT(fieldAt, buttonAt);
}

TEST(FormSubmit, NothingIsSentFromOrToWhatIsNotOnScreen) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the changes capture nothing and get the form
        // as an argument.
        void (*change)(Form&);
        int submitted, sent;
    };
    // A field that is read-only or hidden raises no event at all, so both counts are 0. When only
    // the button's side is out of play, the field's own event still counts 1. A handler that
    // closes the form shows that the button is checked after the event, not before it.
    const Case cases[] = {
        {"read-only field", [](Form& f) { f.field.interactable = false; }, 0, 0},
        {"hidden field", [](Form& f) { f.field.gameObject().SetActive(false); }, 0, 0},
        {"disabled button", [](Form& f) { f.send.interactable = false; }, 1, 0},
        {"the field's handler closes the form",
         [](Form& f) { f.field.onSubmit.Subscribe([&f](const std::string&) { f.card.gameObject().SetActive(false); }); }, 1,
         0},
        {"a form without a primary button", [](Form& f) { f.card.submitButton = nullptr; }, 1, 0},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, because the changes and the counters would otherwise carry
        // over.
        Form f;
        c.change(f);
        f.field.Submit();
        EXPECT_EQ(f.submitted, c.submitted) << c.what;
        // This counts only the card's own button; the outer panel still names a different one.
        EXPECT_EQ(f.sent, c.sent) << c.what;
    }
}

TEST(FormSubmit, AFieldsFormIsItsNearestPanelOrItsCanvas) {
    Form f;
    EXPECT_EQ(ui::formOf(f.field), &f.card.gameObject());
    // This field hangs directly under the screen with no panel above it, so the search ends at the
    // object with the canvas.
    auto& loose = f.screen.AddChild("Loose").AddComponent<ui::InputField>();
    EXPECT_EQ(ui::formOf(loose), &f.screen);
}

}  // namespace
}  // namespace kampus
