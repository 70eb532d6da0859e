/*
 * Builds the class-room window and hands its pages, fields and buttons to one
 * ClassRoomPanelManager. The manager sits on the root canvas object, which stays active while the
 * window below it is hidden. Requests to create, delete, join and close go from the buttons to the
 * manager, whereas switching tabs is handled here by a small closure that only changes visibility
 * and colours. Each page is made first and then filled by its own builder, which also stores that
 * page's widgets in the manager.
 */
#include "scenes/prefabs/ClassRoomPanelPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

// Beside the class screen, under the announcements and the feedback panels.
constexpr int kClassRoomOrder = 41;
constexpr float kPanelW = 620, kPanelH = 420;
// The page takes what the tabs leave over: 620 - 48 = 572 wide, which is a margin of 24 on both
// sides, and 420 - 124 - 24 = 272 high. The tabs end at 66 + 42 = 108, so 16 stays free above the
// page.
constexpr float kPageTop = 124, kPageW = kPanelW - 48, kPageH = kPanelH - kPageTop - 24;

GameObject& makePage(GameObject& panel, const char* name) {
    auto& page = MakePanel(panel, name, At(24, kPageTop, kPageW, kPageH), ui::Color::rgb(0x0f1522, 0.6f));
    return page.gameObject();
}

// The page has two alternative contents in the same place: "NoRoom" with the create button, and
// "Room" with status, code, password and the delete button. It starts on "NoRoom", and the manager
// gets both objects so that it can swap them.
void buildCreatePage(GameObject& page, ClassRoomPanelManager& rooms) {
    auto& none = page.AddChild("NoRoom");
    MakeText(none, "Hint", At(20, 20, kPageW - 40, 60),
             "Anda belum memiliki ruang kelas. Buat satu, lalu bagikan kode dan kata sandinya kepada murid.", 18);
    auto& create = MakeButton(none, "CreateRoom", At(20, 100, 220, 44), "Buat Ruang", style::kAccent);
    OnClick(create, rooms, &ClassRoomPanelManager::CreateRoom);

    auto& room = page.AddChild("Room");
    auto& status = MakeText(room, "Status", At(20, 18, kPageW - 40, 30), "", 19);
    status.color = style::kInfo;
    auto& code = MakeText(room, "Code", At(20, 62, kPageW - 40, 30), "", 19);
    auto& pw = MakeText(room, "Password", At(20, 100, kPageW - 40, 30), "", 19);
    auto& remove = MakeButton(room, "DeleteRoom", At(20, 160, 200, 44), "Hapus Ruang", style::kDanger);
    OnClick(remove, rooms, &ClassRoomPanelManager::DeleteMyRoom);
    room.SetActive(false);

    rooms.panelcreatenoroom = &none;
    rooms.panelcreateroomavailabe = &room;
    rooms.btncreateRoom = &create;
    rooms.btnDeleteRoom = &remove;
    rooms.troomstatus = &status;
    rooms.troomcode = &code;
    rooms.troompw = &pw;
}

void buildJoinPage(GameObject& page, ClassRoomPanelManager& rooms) {
    // The page must carry a ui::Panel, which makePage provides, because the result is dereferenced
    // without a test. The panel is needed to name the join button as the form's submit button.
    auto& form = *page.GetComponent<ui::Panel>();
    MakeText(page, "CodeLabel", At(20, 16, 200, 26), "Kode Ruang", 17);
    auto& code = MakeInput(page, "Code", At(20, 44, kPageW - 40, 40), "Kode ruang dari dosen");
    MakeText(page, "PasswordLabel", At(20, 94, 200, 26), "Kata Sandi", 17);
    auto& pw = MakeInput(page, "Password", At(20, 122, kPageW - 40, 40), "Kata sandi ruang", true);
    auto& join = MakeButton(page, "JoinRoom", At(20, 180, 200, 44), "Gabung", style::kGood);
    OnClick(join, rooms, &ClassRoomPanelManager::TryConnectClasRoom);
    form.submitButton = &join;
    // The status sits beside the join button, which ends at 20 + 200 = 220, so 16 lies between
    // them. Its width of 572 - 256 = 316 ends at 552 and keeps the right margin of 20.
    auto& status = MakeText(page, "JoinStatus", At(236, 188, kPageW - 256, 30), "", 18);
    status.gameObject().SetActive(false);

    rooms.tinputCode = &code;
    rooms.tinputPw = &pw;
    rooms.btnjoinroom = &join;
    rooms.tjoinStatus = &status;
}

}  // namespace

ClassRoomPanelManager& ClassRoomPanelPrefab(Engine& engine) {
    auto& root = engine.CreateObject("ClassRoom");
    root.AddComponent<ui::Canvas>().sortOrder = kClassRoomOrder;
    auto& rooms = root.AddComponent<ClassRoomPanelManager>();

    auto& panel = MakePanel(root, "ClassRoomPanel", Centered(0, 0, kPanelW, kPanelH), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    MakeText(p, "Title", At(24, 18, kPanelW - 170, 34), "<b>Ruang Kelas</b>", 24);
    auto& close = MakeButton(p, "CloseButton", {-16, 14, 110, 38, ui::Anchor::TopRight}, "Tutup", style::kQuiet);
    OnClick(close, rooms, &ClassRoomPanelManager::closePanel);

    // Join comes first: it is the only tab a student has.
    auto& joinTab = MakeButton(p, "TabJoin", At(24, 66, 220, 42), "Gabung Ruang Kelas", style::kAccent);
    auto& createTab = MakeButton(p, "TabCreate", At(252, 66, 220, 42), "Buat Ruang Kelas", style::kQuiet);
    GameObject& createPage = makePage(p, "CreatePage");
    GameObject& joinPage = makePage(p, "JoinPage");
    buildCreatePage(createPage, rooms);
    buildJoinPage(joinPage, rooms);
    // The join page is left active, which agrees with the colours the tabs were made with.
    // showPage is not called at the start, so a change of the first page has to change both the
    // visibility and the two colours.
    createPage.SetActive(false);
    // The captures refer to the scene objects themselves and not to local variables, so the
    // closure still works after this function returns. Both tab handlers take a copy of it.
    auto showPage = [&createPage, &joinPage, &createTab, &joinTab](bool create) {
        createPage.SetActive(create);
        joinPage.SetActive(!create);
        createTab.color = create ? style::kAccent : style::kQuiet;
        joinTab.color = create ? style::kQuiet : style::kAccent;
    };
    createTab.onClick.Subscribe([showPage] { showPage(true); }, rooms.lifetime());
    joinTab.onClick.Subscribe([showPage] { showPage(false); }, rooms.lifetime());

    // The close button takes up the last 16 + 110 = 126 pixels at the right, so an offset of 136
    // leaves a gap of 10 between it and the indicator.
    auto& loading = MakeText(p, "LoadingIcon", {-136, 22, 110, 26, ui::Anchor::TopRight}, "Memuat...", 16);
    loading.gameObject().SetActive(false);

    rooms.panelmain = &p;
    rooms.panelCreate = &createPage;
    rooms.panelJoin = &joinPage;
    rooms.loadingicon = &loading.gameObject();
    rooms.btnCreate = &createTab;
    rooms.btnJoin = &joinTab;
    p.SetActive(false);
    return rooms;
}

}  // namespace kampus::scenes
