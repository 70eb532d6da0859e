#include "scenes/prefabs/FeedbackPrefabs.h"

#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/UiBuild.h"

namespace kampus::scenes {
namespace {

// Sort orders: feedback draws over every screen of the scene.
constexpr int kLoadingOrder = 100;
constexpr int kNotificationOrder = 101;

void hideOnClick(ui::Button& button, GameObject& panel) {
    button.onClick.Subscribe([&panel] { panel.SetActive(false); }, button.lifetime());
}

LoadingApi& makeLoading(Engine& engine) {
    auto& root = engine.CreateObject("LoadingApi");
    root.AddComponent<ui::Canvas>().sortOrder = kLoadingOrder;
    auto& loading = root.AddComponent<LoadingApi>();

    auto& blocker = MakePanel(root, "Panel", Fill(), style::kDim);
    auto& spinner = MakePanel(blocker.gameObject(), "Spinner", Centered(0, 0, 260, 90), style::kCard);
    MakeText(spinner.gameObject(), "SpinnerText", Centered(0, 0, 220, 40), "Memuat...", 24, ui::TextAlign::Center);
    loading.panel = &blocker.gameObject();
    loading.panel->SetActive(false);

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

    auto& panel = MakePanel(root, "Panel", Centered(0, 0, 480, 260), style::kCard);
    n.ttitlePopup = &MakeText(panel.gameObject(), "Title", Centered(0, -90, 440, 40), "", 24, ui::TextAlign::Center);
    n.tmessagePoup = &MakeText(panel.gameObject(), "Message", Centered(0, -10, 440, 110), "", 19, ui::TextAlign::Center);
    hideOnClick(MakeButton(panel.gameObject(), "CloseButton", Centered(0, 90, 150, 40), "Tutup"), panel.gameObject());
    n.panel = &panel.gameObject();
    n.panel->SetActive(false);

    auto& confirm = MakePanel(root, "ConfirmPanel", Centered(0, 0, 480, 260), style::kCard);
    n.ttitleConfirm = &MakeText(confirm.gameObject(), "Title", Centered(0, -90, 440, 40), "", 24, ui::TextAlign::Center);
    n.tmessageConfirm = &MakeText(confirm.gameObject(), "Message", Centered(0, -10, 440, 110), "", 19, ui::TextAlign::Center);
    auto& cancel = MakeButton(confirm.gameObject(), "CancelButton", Centered(-90, 90, 150, 40), "Batal", style::kQuiet);
    hideOnClick(cancel, confirm.gameObject());
    auto& yes = MakeButton(confirm.gameObject(), "ConfirmButton", Centered(90, 90, 150, 40), "Ya", style::kDanger);
    yes.onClick.Subscribe([&n, &confirm] {
        n.Confirm();
        confirm.gameObject().SetActive(false);
    }, n.lifetime());
    n.confirmPanel = &confirm.gameObject();
    n.confirmPanel->SetActive(false);
    return n;
}

NotificationSystem2& makeNotification2(Engine& engine) {
    auto& root = engine.CreateObject("NotificationSystem2");
    root.AddComponent<ui::Canvas>().sortOrder = kNotificationOrder + 1;
    auto& n = root.AddComponent<NotificationSystem2>();
    auto& panel = MakePanel(root, "Panel", Centered(0, 0, 480, 260), style::kCard);
    n.ttitlePopup = &MakeText(panel.gameObject(), "Title", Centered(0, -90, 440, 40), "", 24, ui::TextAlign::Center);
    n.tmessagePoup = &MakeText(panel.gameObject(), "Message", Centered(0, -10, 440, 110), "", 19, ui::TextAlign::Center);
    hideOnClick(MakeButton(panel.gameObject(), "CloseButton", Centered(0, 90, 150, 40), "Tutup"), panel.gameObject());
    n.panel = &panel.gameObject();
    n.panel->SetActive(false);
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
