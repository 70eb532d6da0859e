#include "scenes/prefabs/KelasRoomPrefab.h"

#include "platform/ui/Widget.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {

constexpr float kFloorW = 14, kFloorD = 12;

// The name sign: rich text (a line break between "Kelas" and the name) on a canvas standing on the
// board's face, readable from the back benches.
ui::Text& nameSign(GameObject& board) {
    GameObject& sign = board.AddChild("NameSign");
    sign.localPosition = {0, 0, 0.2f};
    auto& canvas = sign.AddComponent<ui::Canvas>();
    canvas.worldSpace = true;
    canvas.worldPixelsPerUnit = 60;
    canvas.minWorldScale = 0.6f;
    canvas.maxWorldScale = 1.6f;
    canvas.rect = {0, 0, 360, 120, ui::Anchor::Center};
    auto& text = sign.AddChild("Text").AddComponent<ui::Text>();
    text.rect = {0, 0, 0, 0, ui::Anchor::Stretch};
    text.fontSize = 34;
    text.align = ui::TextAlign::Center;
    text.text = "Kelas";
    return text;
}

}  // namespace

KelasRoom KelasRoomPrefab(Engine& engine, Vec3 centre) {
    MakePaving(engine, "KelasFloor", centre.y, {centre.x, 0, centre.z}, kFloorW, kFloorD, {0.78f, 0.7f, 0.58f, 1});
    auto& room = engine.CreateObject("KelasRoom");
    room.localPosition = centre;

    // The board stands at the back edge, its face towards the benches.
    GameObject& board = MakeSolid(room, "Papan", {0, 2.2f, -kFloorD / 2 + 0.6f}, {6, 2.6f, 0.2f}, {0.12f, 0.3f, 0.22f, 1});
    for (float side : {-1.f, 1.f})
        MakeSolid(room, "Tiang", {side * 3.1f, 1.45f, -kFloorD / 2 + 0.6f}, {0.2f, 2.9f, 0.2f}, {0.35f, 0.3f, 0.26f, 1});
    ui::Text& sign = nameSign(board);

    // Two rows of benches on either side of an aisle; the arrival point is in the aisle behind them.
    for (float z : {-1.5f, 1.f})
        for (float x : {-3.2f, 3.2f}) MakeBench(engine, {centre.x + x, centre.y, centre.z + z}, 180);

    GameObject& marker = room.AddChild("PositionRk");
    marker.localPosition = {0, 0.05f, 3.5f};
    marker.localRotation = Quat::euler(0, 180, 0);  // an arrival faces the board
    return {&marker, &sign};
}

}  // namespace kampus::scenes
