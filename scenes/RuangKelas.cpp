// "RuangKelas": a lecturer's class room. A lecture hall with rows of seats facing a lectern and the
// shared whiteboard; the page panel opens with P, the lecturer's material panel with O.
#include "classroom/MateriPanelHelper.h"
#include "classroom/UploadMateriPanelHelper.h"
#include "classroom/WhiteboardManager.h"
#include "classroom/WhiteboardPictures.h"
#include "core/GameManager.h"
#include "net/UpdateConnectionStatus.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkObject.h"
#include "platform/ui/Image.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldNetworking.h"
#include "scenes/prefabs/FeedbackPrefabs.h"
#include "scenes/prefabs/PlayerActionsPrefab.h"
#include "scenes/prefabs/PrefabStyle.h"
#include "scenes/prefabs/SeatPrefab.h"
#include "scenes/prefabs/SolidShape.h"
#include "scenes/prefabs/StuckRecoveryPrefab.h"

namespace kampus::scenes {
namespace {

constexpr float kFloor = kWorldFloorY;
// The hall around the spawn point; the board hangs on the south wall, in front of a player who has
// just arrived (a new player looks along +z).
constexpr float kWest = -40, kEast = -16, kNorth = -12, kSouth = 14, kHeight = 5;
// The frame, the picture sheet and the board's place on the wall are worked out from these two.
// The page image in buildPagePanel has its own size, 960 x 540, so keep the ratio the same in
// both.
constexpr float kBoardWidth = 8, kBoardHeight = 4.5f;  // 16:9, as the page pictures
const RGBA kWallColor{0.86f, 0.84f, 0.78f, 1};

void buildHall(Engine& engine) {
    // The floor slab below has its top exactly at kFloor (centre 0.15 under it, 0.3 thick).
    // Sinking the ground by 0.02 helps keep the two surfaces out of one plane, where they would
    // flicker. The 80 is repeated in WorldGroundBounds(80) in BuildRuangKelas, so change both
    // together.
    MakeWorldGround(engine, 80, {0.45f, 0.5f, 0.42f, 1}).localPosition.y -= 0.02f;
    // Works out to a centre of x = -28, z = 1 and a floor 24 wide by 26 deep.
    const float cx = (kWest + kEast) / 2, cz = (kNorth + kSouth) / 2, w = kEast - kWest, d = kSouth - kNorth;
    WithPattern(MakeSolid(engine, "Lantai", {cx, kFloor - 0.15f, cz}, {w, 0.3f, d}, {0.6f, 0.46f, 0.32f, 1}),
                MeshPattern::Wood, 2);
    // Each wall is 0.4 thick with its centre pushed 0.2 outwards, so the inner faces lie exactly
    // on kNorth, kSouth, kWest and kEast. The board relies on this when it measures its distance
    // from kSouth.
    MakeSolid(engine, "DindingUtara", {cx, kFloor + kHeight / 2, kNorth - 0.2f}, {w, kHeight, 0.4f}, kWallColor);
    MakeSolid(engine, "DindingSelatan", {cx, kFloor + kHeight / 2, kSouth + 0.2f}, {w, kHeight, 0.4f}, kWallColor);
    MakeSolid(engine, "DindingBarat", {kWest - 0.2f, kFloor + kHeight / 2, cz}, {0.4f, kHeight, d}, kWallColor);
    MakeSolid(engine, "DindingTimur", {kEast + 0.2f, kFloor + kHeight / 2, cz}, {0.4f, kHeight, d}, kWallColor);
    // Stands on the floor, since 0.6 is half its height, and ends at x = -33.5, clear of the
    // board, whose frame begins at -32.15.
    MakeSolid(engine, "Podium", {-34, kFloor + 0.6f, kSouth - 2.5f}, {1.0f, 1.2f, 0.7f}, {0.36f, 0.24f, 0.16f, 1});
}

// Five rows of six seats facing the board, with an aisle in the middle.
void buildSeats(Engine& engine) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) {
            // Seats are 2.6 apart, and from the fourth column on a further 1.6 opens the aisle:
            // columns 0 to 2 stand at -36, -33.4 and -30.8, columns 3 to 5 at -26.6, -24 and
            // -21.4.
            const float x = -36 + float(col) * 2.6f + (col >= 3 ? 1.6f : 0);
            // Row 0 is nearest the board at z = 8; the last row is at -0.8.
            const float z = kSouth - 6 - float(row) * 2.2f;
            SeatPrefab(engine, "Kursi" + std::to_string(row + 1) + "_" + std::to_string(col + 1), {x, kFloor, z}, 0);
        }
}

// Returns the manager only partly wired: gameManager is set by BuildRuangKelas, and the links to
// the panels, their texts and buttons by the two panel builders.
WhiteboardManager& buildBoard(Engine& engine) {
    GameObject& root = engine.CreateObject("Whiteboard");
    // The sheet's lower edge is 0.8 above the floor. With the root 0.05 in front of the wall, the
    // frame's front face is 0.04 from the wall and the sheet 0.06, so the frame does not cover the
    // picture.
    root.localPosition = {(kWest + kEast) / 2, kFloor + 0.8f + kBoardHeight / 2, kSouth - 0.05f};
    root.AddComponent<net::NetworkObject>();
    auto& board = root.AddComponent<WhiteboardManager>();
    MakeSolid(root, "Bingkai", {0, 0, 0.04f}, {kBoardWidth + 0.3f, kBoardHeight + 0.3f, 0.06f}, {0.3f, 0.3f, 0.32f, 1});
    // A quad faces -z: toward the room.
    GameObject& surface = MakeShape(root, "Papan", MeshShape::Quad, {0, 0, -0.01f}, {kBoardWidth, kBoardHeight, 1},
                                    {1, 1, 1, 1});
    board.papanRenderer = surface.GetComponent<MeshRenderer>();
    board.papanRenderer->castShadows = false;
    board.downloadingTexture = classroom::kDownloadingPicture;
    board.noMateriTexture = classroom::kNoMateriPicture;
    board.papanRenderer->texture = board.noMateriTexture;
    return board;
}

// Links the helper and the board both ways. It needs the board from buildBoard, because the page
// image starts with the board's noMateriTexture.
void buildPagePanel(GameObject& ui, WhiteboardManager& board) {
    auto& panel = MakePanel(ui, "PanelMateri", Centered(0, 0, 1000, 640), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    // On the interface, not the panel: the key check runs while the panel is hidden.
    auto& helper = ui.AddComponent<MateriPanelHelper>();
    helper.whiteboardManager = &board;
    helper.panel = &p;
    board.materiPanelHelper = &helper;
    auto& image = p.AddChild("Halaman").AddComponent<ui::RawImage>();
    // Leaves a margin of 20 and ends at 560 of the panel's 640, which keeps 80 free for the row of
    // 48-high buttons.
    image.rect = At(20, 20, 960, 540);
    image.preserveAspect = true;
    image.texture = board.noMateriTexture;
    board.papanPanelImg = &image;
    auto& prev = MakeButton(p, "BtnPrev", {20, -16, 160, 48, ui::Anchor::BottomLeft}, "< Sebelumnya", style::kAccent);
    auto& next = MakeButton(p, "BtnNext", {200, -16, 160, 48, ui::Anchor::BottomLeft}, "Berikutnya >", style::kAccent);
    // Capturing the board by reference binds to the component itself, not to this function's
    // parameter, so the handler still works after the function returns. The lifetime argument ends
    // the binding with the board.
    prev.onClick.Subscribe([&board] { board.RpcPrev(); }, board.lifetime());
    next.onClick.Subscribe([&board] { board.RpcNext(); }, board.lifetime());
    helper.btnPrev = &prev.gameObject();
    helper.btnNext = &next.gameObject();
    OnClick(MakeButton(p, "BtnTutup", {-20, -16, 160, 48, ui::Anchor::BottomRight}, "Tutup", style::kQuiet), helper,
            &MateriPanelHelper::Close);
    p.SetActive(false);
}

// The widgets have two owners: the helper holds the first four text lines, while the path, the
// upload status and the Select and Upload buttons go to the board, whose methods those buttons
// call.
void buildMaterialPanel(GameObject& ui, WhiteboardManager& board) {
    auto& panel = MakePanel(ui, "PanelUploadMateri", Centered(0, 0, 640, 420), style::kCard);
    panel.modal = true;
    GameObject& p = panel.gameObject();
    auto& helper = ui.AddComponent<UploadMateriPanelHelper>();
    helper.panel = &p;
    board.uploadMateriPanelHelper = &helper;
    helper.textroomId = &MakeText(p, "KodeKelas", At(24, 20, 592, 30), "", 20);
    helper.textroomPw = &MakeText(p, "PasswordKelas", At(24, 56, 592, 30), "", 20);
    helper.textCurentFile = &MakeText(p, "MateriSekarang", At(24, 100, 592, 30), "", 18);
    helper.textCurentFileSelected = &MakeText(p, "MateriDipilih", At(24, 136, 592, 30), "", 18);
    board.txtfilepath = &MakeText(p, "PathFile", At(24, 180, 592, 30), "", 16);
    board.txtfilepath->richText = false;  // a path, never markup
    board.txtWaitingUpload = &MakeText(p, "StatusUpload", At(24, 220, 592, 30), "", 18);
    board.txtWaitingUpload->gameObject().SetActive(false);
    auto& select = MakeButton(p, "BtnSelect", At(24, 270, 280, 50), "Pilih PDF", style::kAccent);
    auto& upload = MakeButton(p, "BtnUpload", At(336, 270, 280, 50), "Upload", style::kAccent);
    OnClick(select, board, &WhiteboardManager::OpenFile);
    OnClick(upload, board, &WhiteboardManager::UploadToServer);
    board.btnSelect = &select.gameObject();
    board.btnUpload = &upload.gameObject();
    upload.gameObject().SetActive(false);  // nothing picked yet
    OnClick(MakeButton(p, "BtnTutup", {-24, -16, 160, 48, ui::Anchor::BottomRight}, "Tutup", style::kQuiet), helper,
            &UploadMateriPanelHelper::Close);
    p.SetActive(false);
}

}  // namespace

// The order carries dependencies: the board must exist before the panels that link to it, and
// BuildWorldNetworking must run before them because it supplies the interface object they are
// built on.
void BuildRuangKelas(Engine& engine) {
    classroom::RegisterWhiteboardPictures(engine);
    MakeCamera(engine, {-28, kFloor + 6, -10}, {-28, kFloor + 2, 12});
    MakeSun(engine, 45, 20);  // from behind the seats, onto the board
    buildHall(engine);
    buildSeats(engine);
    MakeSpawnPoint(engine);

    auto& game = engine.CreateObject("GameManager").AddComponent<GameManager>();
    FeedbackPrefabs(engine);
    WhiteboardManager& board = buildBoard(engine);
    board.gameManager = &game;

    WorldNetworking net = BuildWorldNetworking(engine);
    // The player's buttons first: the room's panels are drawn over them.
    PlayerActionsPrefab(engine, *net.gameUI, WorldGroundBounds(80));
    buildPagePanel(*net.gameUI, board);
    buildMaterialPanel(*net.gameUI, board);
    // The status component can be absent, and then nothing is hooked up. Otherwise it gets the
    // board and a callback that runs the board's ResetOP.
    if (net.status) {
        net.status->whiteboardManager = &board;
        net.status->resetWhiteboard = [&board] { board.ResetOP(); };
    }
}

}  // namespace kampus::scenes
