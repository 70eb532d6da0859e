/*
 * Furnishes the hall with everything that shows a picture, plus an emblem and the sky. The entry
 * point registers the campus pictures first, then works along the walls, passing the floor height
 * down so that the whole set moves with it. Windows opened by student works and the gallery are
 * made on the game interface before the frames that receive them. Each wall has its own yaw, which
 * turns a board's +z side into the hall: 0 on the north wall, 90 on the west and -90 on the east.
 */
#include "scenes/WorldPictures.h"

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/ui/Widget.h"
#include "player/UIClickable3D.h"
#include "scenes/CampusPictures.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/FrameDetailPanelPrefab.h"
#include "scenes/prefabs/PictureFramePrefabs.h"
#include "world/DynamicBanner.h"
#include "world/DynamicBannerHelper.h"
#include "world/DynamicSky.h"
#include "world/ImageSlider.h"
#include "world/Rotate.h"
#include "world/Switch_Pictures.h"

namespace kampus::scenes {
namespace {

// The hall's inner wall faces (see DalamGedung.cpp), a hair off the wall.
constexpr float kNorthFace = -19.93f, kWestFace = -47.93f, kEastFace = -4.07f;
constexpr float kEyeHeight = 1.9f;
const RGBA kBoardColor{0.2f, 0.22f, 0.26f, 1};

void hangPhotographs(Engine& engine, float floorY) {
    struct Hung {
        float x;
        imageInfo detail;
    };
    const Hung photos[] = {
        {-45.5f, {"Gerbang Utama", "Raka Pratama", "Gerbang kampus saat matahari terbit, dari seberang jalan.",
                  ImageOrientation::landscape, CampusView(0)}},
        {-29.5f, {"Senja di Gedung Rektorat", "Sari Wulandari", "Langit sore di atas gedung rektorat.",
                  ImageOrientation::landscape, CampusView(1)}},
        {-26.5f, {"Menara Air", "Bima Saputra", "Menara air lama yang kini jadi penanda kampus.",
                  ImageOrientation::portait, TallPicture(0)}},
        {-23.5f, {"Perpustakaan Malam Hari", "Nadia Putri", "Lampu perpustakaan menyala sampai larut.",
                  ImageOrientation::rect, CampusView(2)}},
        {-20.5f, {"Taman Tengah", "", "", ImageOrientation::landscape, CampusView(3)}},
        {-8, {"Lapangan", "", "", ImageOrientation::portait, TallPicture(1)}},
        {-5.6f, {"Kolam Kampus", "Dimas Hakim", "Pantulan gedung di kolam depan aula.", ImageOrientation::circle,
                 CampusView(4)}},
    };
    int n = 0;
    for (const Hung& h : photos)
        PhotoFramePrefab(engine, "Foto" + std::to_string(++n), h.detail, {h.x, floorY + kEyeHeight, kNorthFace}, 0);
}

void hangStudentWorks(Engine& engine, GameObject& gameUI, float floorY) {
    // One window serves all three works, so it is created once, outside the loop, and handed to
    // each frame.
    const PictureWindowView window = PictureWindowPrefab(gameUI, "KaryaMahasiswaWindow", "", false);
    const struct {
        const char* nama;
        const char* nim;
    } students[] = {{"Ayu Lestari", "2101013"}, {"Fajar Nugroho", "2101027"}, {"Intan Permata", "2102004"}};
    float z = -8;
    int n = 0;
    for (const auto& s : students) {
        // Object names count from 1 but the pictures from 0, so `n` is raised only after both have
        // been used. The frames hang at z -8, -6.4 and -4.8.
        OgohFramePrefab(engine, "KaryaMahasiswa" + std::to_string(n + 1), s.nama, s.nim, StudentWork(n),
                        {kWestFace, floorY + kEyeHeight, z}, 90, window);
        z += 1.6f;
        ++n;
    }
    const PictureWindowView galery = PictureWindowPrefab(gameUI, "GaleryWindow", "Galeri Kampus", true);
    GaleryBoardPrefab(engine, "Galery", {CampusView(5), CampusView(6), CampusView(7), CampusView(0), CampusView(1)},
                      {kWestFace, floorY + kEyeHeight, 0.5f}, 90, galery);
}

// A board whose display (its first child) the banner service shows or keeps hidden.
void bannerBoard(Engine& engine, const std::string& id, Vec3 at) {
    GameObject& root = engine.CreateObject("Banner" + id);
    root.localPosition = at;
    root.localRotation = Quat::euler(0, -90, 0);
    // The scripts sit on the root, while everything seen or clicked hangs under the display.
    // Hiding the display therefore removes picture, collider and click together and leaves the
    // banner itself running.
    auto& banner = root.AddComponent<DynamicBanner>();
    auto& helper = root.AddComponent<DynamicBannerHelper>();
    banner.id = id;
    banner.dynamicBannerHelper = &helper;
    GameObject& display = root.AddChild("Display");
    MakeShape(display, "Frame", MeshShape::Box, {0, 0, 0}, {2.1f, 1.5f, 0.06f}, kBoardColor);
    // The frame's front is at 0.03, so the picture floats 0.005 before it and does not flicker.
    GameObject& face = MakeShape(display, "Picture", MeshShape::Quad, {0, 0, 0.035f}, {2, 1.4f, 1}, {1, 1, 1, 1});
    // A quad faces -z; the half turn makes it look out of the board's +z side.
    face.localRotation = Quat::euler(0, 180, 0);
    banner.meshRenderer = face.GetComponent<MeshRenderer>();
    banner.meshRenderer->castShadows = false;
    auto& box = display.AddComponent<BoxCollider>();
    // Twice as deep as the frame, so its front at 0.06 lies ahead of the picture and a click meets
    // the collider first.
    box.size = {2.1f, 1.5f, 0.12f};
    box.isStatic = true;
    auto& click = display.AddComponent<UIClickable3D>();
    click.InteractToolip = "Klik Untuk Interaksi";
    // The captured reference points at the component, not at a local variable, so it outlives this
    // function. Passing the helper's lifetime ties the subscription to the object it calls.
    click._OnInteract.Subscribe([&helper] { helper.OpenBannerImage(); }, helper.lifetime());
}

// Built like a banner board, but with frame and picture directly under the root and without
// collider or click: it cycles through its pictures and cannot be opened.
void switchBoard(Engine& engine, Vec3 at) {
    GameObject& root = engine.CreateObject("PapanFoto");
    root.localPosition = at;
    root.localRotation = Quat::euler(0, -90, 0);
    MakeShape(root, "Frame", MeshShape::Box, {0, 0, 0}, {1.8f, 1.25f, 0.06f}, kBoardColor);
    GameObject& face = MakeShape(root, "Picture", MeshShape::Quad, {0, 0, 0.035f}, {1.7f, 1.15f, 1}, {1, 1, 1, 1});
    face.localRotation = Quat::euler(0, 180, 0);
    auto& board = root.AddComponent<Switch_Pictures>();
    board.fotoTexture = {CampusView(2), CampusView(3), CampusView(4)};
    board.fotoMeshPlace = face.GetComponent<MeshRenderer>();
    board.AutoRefresh = true;
}

// A strip of pictures sliding across a small window standing on a post by the entrance.
void slidingStrip(Engine& engine, Vec3 foot) {
    constexpr float kW = 360, kH = 240;
    GameObject& post = MakeShape(engine, "PapanGeser", MeshShape::Box, {foot.x, foot.y + 1.1f, foot.z},
                                 {0.12f, 2.2f, 0.12f}, kBoardColor);
    GameObject& sign = post.AddChild("Layar");
    sign.localPosition = {0, 0.9f, 0};
    auto& canvas = sign.AddComponent<ui::Canvas>();
    canvas.worldSpace = true;
    canvas.worldPixelsPerUnit = 150;
    canvas.minWorldScale = 0.3f;
    canvas.maxWorldScale = 1.2f;
    canvas.rect = {0, 0, kW, kH, ui::Anchor::Bottom};
    auto& window = MakePanel(sign, "Jendela", Fill(), ui::Color::rgb(0x0f1522, 0.95f));
    window.blocksInput = false;
    // The strip reaches far beyond the window, so without clipping the waiting pictures would show
    // beside it.
    window.clipsChildren = true;
    // The strip's own image is fully transparent; it only carries the pictures, so moving this one
    // widget moves them all.
    auto& strip = MakeImage(window.gameObject(), "Strip", At(0, 0, kW, kH), "", ui::Color::rgb(0xffffff, 0));
    // Pictures sit edge to edge, one window width apart: at 0, 360, 720 and 1080.
    for (int i = 0; i < 4; ++i) MakeImage(strip.gameObject(), "Foto", At(float(i) * kW, 0, kW, kH), CampusView(4 + i));
    auto& slider = sign.AddComponent<ImageSlider>();
    slider.rectTransform = &strip;
    slider.timeNextSkip = 3;
    // One slide must equal the spacing of the pictures, or the strip would come to rest between
    // two of them.
    slider.xAddition = kW;
    slider.timeSlide = 0.6f;
}

// The campus emblem over the entrance: four blades turning about the axis towards the hall.
void turningEmblem(Engine& engine, Vec3 at) {
    GameObject& emblem = engine.CreateObject("LambangBerputar");
    emblem.localPosition = at;
    MakeShape(emblem, "Poros", MeshShape::Cylinder, {0, 0, 0}, {0.5f, 0.12f, 0.5f}, {0.95f, 0.8f, 0.25f, 1})
        .localRotation = Quat::euler(90, 0, 0);
    for (int i = 0; i < 4; ++i) {
        // Each blade hangs from an empty pivot at the centre. Turning the pivot by 0, 90, 180 or
        // 270 degrees swings the blade around the hub, whereas turning the box itself would only
        // spin it in place. The blade runs from 0.15 to 1.45, so its inner end is buried in the
        // hub of radius 0.25.
        GameObject& blade = emblem.AddChild("Bilah");
        blade.localRotation = Quat::euler(0, 0, float(i) * 90);
        MakeShape(blade, "Daun", MeshShape::Box, {0.8f, 0, 0}, {1.3f, 0.3f, 0.05f}, {0.18f, 0.36f, 0.7f, 1});
    }
    emblem.AddComponent<Rotate>().rotateSpeed = 45;
}

}  // namespace

void BuildDalamGedungPictures(Engine& engine, GameObject& gameUI, float floorY) {
    RegisterCampusPictures(engine);
    FrameDetailPanelPrefab(gameUI);
    hangPhotographs(engine, floorY);
    hangStudentWorks(engine, gameUI, floorY);
    bannerBoard(engine, "1", {kEastFace, floorY + 2.2f, 3});
    // The boards are 2.1 wide and 3.5 apart, which leaves 1.4 of wall between them. The ids tell
    // the two banners apart.
    bannerBoard(engine, "2", {kEastFace, floorY + 2.2f, 6.5f});
    switchBoard(engine, {kEastFace, floorY + kEyeHeight, -5});
    slidingStrip(engine, {-33, floorY, 14});
    turningEmblem(engine, {-26, floorY + 7, 19.5f});
    engine.CreateObject("Langit").AddComponent<DynamicSky>().ssgUvRotateSpeed = 2;
}

}  // namespace kampus::scenes
