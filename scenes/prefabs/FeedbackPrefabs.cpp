/*
 * Builds three independent feedback canvases, one each for loading, notifications and the second
 * notification system, and gives each component pointers to its panels and texts. The components
 * sit on the canvas roots, which stay active while their panels are hidden. Simple closing is
 * wired here, straight from button to panel, and only the confirm button calls back into its
 * component. makeNotice supplies the common card for the pop-ups and the confirmation.
 */
#include "scenes/prefabs/FeedbackPrefabs.h"

#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {
namespace {

// Sort orders: feedback draws over every screen of the scene.
constexpr int kLoadingOrder = 100;
// Notifications lie above the loading screen at 100, so a message can be read and closed while
// loading still shows. The second system takes 102.
constexpr int kNotificationOrder = 101;

// The handler keeps a reference to the panel and lives as long as the button. That holds together
// because each button passed in is a child of the panel it hides.
void hideOnClick(ui::Button& button, GameObject& panel) {
    button.onClick.Subscribe([&panel] { panel.SetActive(false); }, button.lifetime());
}

// A card with a title and a message, hidden; `closeLabel` (when given) adds a button that hides it.
struct Notice {
    // The members refer to scene objects, so addresses taken from them stay valid after the Notice
    // itself has gone out of scope.
    GameObject& panel;
    ui::Text& title;
    ui::Text& message;
};

Notice makeNotice(GameObject& root, const std::string& name, const char* closeLabel) {
    auto& panel = MakePanel(root, name, Centered(0, 0, 480, 260), style::kCard);
    // Modal: the screens below are not drawn while it shows. A scrolling list or a long text field
    // of a window below would otherwise draw over it.
    panel.modal = true;
    auto& title = MakeText(panel.gameObject(), "Title", Centered(0, -90, 440, 40), "", 24, ui::TextAlign::Center);
    // Offsets count from the card's centre with y growing downwards. The title covers -110 to -70,
    // the message -65 to 45 and a button at 90 covers 70 to 110, all within the card's half height
    // of 130.
    auto& message = MakeText(panel.gameObject(), "Message", Centered(0, -10, 440, 110), "", 19, ui::TextAlign::Center);
    if (closeLabel)
        hideOnClick(MakeButton(panel.gameObject(), "CloseButton", Centered(0, 90, 150, 40), closeLabel), panel.gameObject());
    panel.gameObject().SetActive(false);
    return {panel.gameObject(), title, message};
}

LoadingApi& makeLoading(Engine& engine) {
    auto& root = engine.CreateObject("LoadingApi");
    root.AddComponent<ui::Canvas>().sortOrder = kLoadingOrder;
    auto& loading = root.AddComponent<LoadingApi>();

    auto& blocker = MakePanel(root, "Panel", Fill(), style::kDim);
    auto& spinner = MakePanel(blocker.gameObject(), "Spinner", Centered(0, 0, 260, 90), style::kCard);
    MakeText(spinner.gameObject(), "SpinnerText", Centered(0, 0, 220, 40), "Memuat...", 24, ui::TextAlign::Center);
    // The component gets the full-screen blocker and not the spinner card, so one switch shows or
    // hides the dimming and the spinner together.
    loading.panel = &blocker.gameObject();
    loading.panel->SetActive(false);

    // The pop-up is a sibling of the blocker and not its child, so it can stay on screen after the
    // loading indicator is hidden.
    auto& popup = MakePanel(root, "PopupPanel", Centered(0, 0, 420, 200), style::kCard);
    loading.tinfotext = &MakeText(popup.gameObject(), "InfoText", Centered(0, -30, 380, 90), "", 20, ui::TextAlign::Center);
    hideOnClick(MakeButton(popup.gameObject(), "OkButton", Centered(0, 60, 140, 40), "OK"), popup.gameObject());
    loading.popuppanel = &popup.gameObject();
    loading.popuppanel->SetActive(false);
    return loading;
}

NotificationSystem& makeNotification(Engine& engine) {
    auto& root = engine.CreateObject("NotificationSystem");
    root.AddComponent<ui::Canvas>().sortOrder = kNotificationOrder;
    auto& n = root.AddComponent<NotificationSystem>();

    Notice popup = makeNotice(root, "Panel", "Tutup");
    n.panel = &popup.panel;
    n.ttitlePopup = &popup.title;
    n.tmessagePoup = &popup.message;

    // No close label is passed, because this card gets its own pair of buttons: cancel only hides
    // the card, while the other one also confirms.
    Notice confirm = makeNotice(root, "ConfirmPanel", nullptr);
    auto& cancel = MakeButton(confirm.panel, "CancelButton", Centered(-90, 90, 150, 40), "Batal", style::kQuiet);
    hideOnClick(cancel, confirm.panel);
    auto& yes = MakeButton(confirm.panel, "ConfirmButton", Centered(90, 90, 150, 40), "Ya", style::kDanger);
    // The capture binds to the panel object and not to the local Notice, which is gone when this
    // function returns. Confirm runs first and the card is hidden after it.
    yes.onClick.Subscribe([&n, &panel = confirm.panel] {
        n.Confirm();
        panel.SetActive(false);
    }, n.lifetime());
    n.confirmPanel = &confirm.panel;
    n.ttitleConfirm = &confirm.title;
    n.tmessageConfirm = &confirm.message;
    return n;
}

NotificationSystem2& makeNotification2(Engine& engine) {
    auto& root = engine.CreateObject("NotificationSystem2");
    root.AddComponent<ui::Canvas>().sortOrder = kNotificationOrder + 1;
    auto& n = root.AddComponent<NotificationSystem2>();
    Notice popup = makeNotice(root, "Panel", "Tutup");
    n.panel = &popup.panel;
    n.ttitlePopup = &popup.title;
    n.tmessagePoup = &popup.message;
    return n;
}

}  // namespace

FeedbackUi FeedbackPrefabs(Engine& engine) {
    auto& loading = makeLoading(engine);
    auto& notification = makeNotification(engine);
    auto& notification2 = makeNotification2(engine);
    return {loading, notification, notification2};
}

}  // namespace kampus::scenes
