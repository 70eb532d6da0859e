/*
 * Builds the score window and the standing board that opens it, both around one
 * MinigameLeaderboard component. That component sits on an object of its own, apart from the
 * canvas, so hiding the canvas does not deactivate it. fillWindow creates the rows, the own score
 * and the loading line and hands their pointers to the component before the standing board is
 * wired. Using the board's face calls GetLeaderboard, and the window's close button calls
 * CloseLeaderboard.
 */
#include "scenes/prefabs/LeaderboardPrefab.h"

#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

// Over the world's interface, under the dialogue box and the feedback panels.
constexpr int kLeaderboardOrder = 42;
constexpr float kPanelW = 560, kPanelH = 640;
// The same margin on both sides leaves rows 560 - 48 = 512 wide.
constexpr float kRowX = 24, kRowW = kPanelW - 2 * kRowX, kRowH = 36, kRowGap = 4;
constexpr float kListTop = 96;
// Ten rows of 36 + 4 take 400, so the list ends at 96 + 400 = 496 and the own score starts 12
// below it, at 508.
constexpr float kListH = kLeaderboardRowCount * (kRowH + kRowGap);
constexpr ui::Color kRowColor = ui::Color::rgb(0x2a3548, 0.9f);
constexpr ui::Color kOwnRowColor = ui::Color::rgb(0x2f6fb3, 0.55f);
constexpr ui::Color kClear = ui::Color::rgb(0x000000, 0);

// A row: the rank text as its first child; its second child holds the name and the score.
GameObject& scoreRow(GameObject& parent, const std::string& name, float y, ui::Color color) {
    GameObject& row = MakePanel(parent, name, At(0, y, kRowW, kRowH), color).gameObject();
    MakeText(row, "Rank", At(10, 6, 44, 24), "", 18, ui::TextAlign::Center);
    GameObject& entry = MakePanel(row, "Entry", At(60, 0, kRowW - 60, kRowH), kClear).gameObject();
    MakeText(entry, "Name", At(8, 6, 300, 24), "", 18);
    // Counted from the entry, which starts 60 into the row: 512 - 60 - 148 = 304, so the score
    // stands at 364 in the row, as it does in the own row and under its heading.
    MakeText(entry, "Score", At(kRowW - 60 - 148, 6, 140, 24), "", 18, ui::TextAlign::Right);
    return row;
}

// The own best: its label text, holding a frame, holding the row whose first child holds the name
// and second the score.
GameObject& ownRow(GameObject& parent, float y) {
    ui::Text& label = MakeText(parent, "OwnScoreLabel", At(kRowX, y, kRowW, 70), "", 16);
    label.color = style::kInfo;
    GameObject& frame = MakePanel(label.gameObject(), "OwnScoreFrame", At(0, 26, kRowW, 44), kClear).gameObject();
    GameObject& row = MakePanel(frame, "OwnHiscore", Fill(), kOwnRowColor).gameObject();
    MakeText(row, "Name", At(70, 10, 300, 24), "", 18);
    MakeText(row, "Score", At(kRowW - 148, 10, 140, 24), "", 18, ui::TextAlign::Right);
    // Just the row is hidden; the label that holds it stays active, with an empty text.
    row.SetActive(false);
    return row;
}

void fillWindow(Engine& engine, MinigameLeaderboard& board) {
    GameObject& canvas = engine.CreateObject("RangkingCanvas");
    canvas.AddComponent<ui::Canvas>().sortOrder = kLeaderboardOrder;
    auto& panel = MakePanel(canvas, "RangkingPanel", Centered(0, 0, kPanelW, kPanelH), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    MakeText(p, "Title", At(24, 18, kPanelW - 170, 34), "<b>10 Besar Mini Game</b>", 24);
    auto& close = MakeButton(p, "CloseButton", {-16, 14, 110, 38, ui::Anchor::TopRight}, "Tutup", style::kQuiet);
    OnClick(close, board, &MinigameLeaderboard::CloseLeaderboard);
    // Column headings over the rank, the name and the score.
    struct Heading {
        const char* label;
        ui::RectBox box;
        ui::TextAlign align;
    };
    const Heading headings[] = {{"#", At(kRowX + 10, 64, 44, 24), ui::TextAlign::Center},
                                {"Nama", At(kRowX + 68, 64, 200, 24), ui::TextAlign::Left},
                                {"Skor", At(kRowX + kRowW - 148, 64, 140, 24), ui::TextAlign::Right}};
    for (const auto& h : headings)
        MakeText(p, std::string("Heading") + h.label, h.box, h.label, 15, h.align).color = ui::Color::rgb(0xa9b6c8);

    GameObject& loading = MakeText(p, "LoadingText", Centered(0, -40, 300, 30), "Memuat...", 20,
                                   ui::TextAlign::Center).gameObject();
    GameObject& list = MakePanel(p, "LeaderboardPanel", At(kRowX, kListTop, kRowW, kListH), kClear).gameObject();
    for (int i = 0; i < kLeaderboardRowCount; ++i) {
        GameObject& row = scoreRow(list, "Row" + std::to_string(i + 1), float(i) * (kRowH + kRowGap), kRowColor);
        row.SetActive(false);
        // Pushed from top to bottom, so index 0 is the top row; a change of this order would put
        // ranks on the wrong lines.
        board.prefabLeaderboard.push_back(&row);
    }
    board.ownHiscore = &ownRow(p, kListTop + kListH + 12);
    board.loadingText = &loading;
    board.leaderboardpanel = &list;
    board.rangkingCanvas = &canvas;
    loading.SetActive(false);
    canvas.SetActive(false);
}

}  // namespace

Leaderboard LeaderboardPrefab(Engine& engine, Vec3 foot, float yawDeg) {
    Leaderboard l;
    l.board = &engine.CreateObject("MinigameLeaderboard").AddComponent<MinigameLeaderboard>();
    fillWindow(engine, *l.board);

    // A board at eye height on two legs, so the look-at ray meets its face.
    GameObject& stand = engine.CreateObject("PapanSkor");
    stand.localPosition = foot;
    stand.localRotation = Quat::euler(0, yawDeg, 0);
    // The legs stand 1.1 to each side of the middle; centred at 0.5 and 1 high, they reach from
    // the foot to a height of 1.
    for (float side : {-1.f, 1.f})
        MakeSolid(stand, "Kaki", {side * 1.1f, 0.5f, 0}, {0.1f, 1, 0.1f}, {0.35f, 0.36f, 0.4f, 1});
    MakeWallSign(stand, "10 Besar Mini Game", {0, 1.5f, 0}, 2.4f, {0.45f, 0.18f, 0.5f, 1}, SignFaces::Both);
    // The face is found by name, so "Sign" has to match the name MakeWallSign gives its object.
    GameObject* face = stand.FindChild("Sign");
    l.use = &face->AddComponent<UIClickable3D>();
    l.use->InteractToolip = kLeaderboardTooltip;
    MinigameLeaderboard& board = *l.board;
    // The handler captures the board by reference, so the subscription is tied to the board's
    // lifetime, not to that of the clicked face.
    l.use->_OnInteract.Subscribe([&board] { board.GetLeaderboard(); }, board.lifetime());
    return l;
}

}  // namespace kampus::scenes
