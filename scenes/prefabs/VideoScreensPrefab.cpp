#include "scenes/prefabs/VideoScreensPrefab.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/media/VideoAudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TextureCache.h"
#include "player/UIClickable3D.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/SolidShape.h"
#include "world/Controll_Video.h"
#include "world/MultipleVideoEnable.h"
#include "world/OnlineVideoLoader.h"

#ifndef KAMPUS_SOURCE_ASSETS_DIR
#define KAMPUS_SOURCE_ASSETS_DIR "assets"
#endif

namespace kampus::scenes {
namespace {

namespace fs = std::filesystem;

constexpr float kWidth = 3.2f, kHeight = 1.8f;  // the clips are 16:9
constexpr float kScreenMiddle = 2.2f;           // above the heads of those watching
constexpr float kGap = 0.9f;                    // between two screens' frames, less the frames
const RGBA kFrameColor{0.12f, 0.12f, 0.14f, 1};
const RGBA kButtonColor{0.25f, 0.45f, 0.75f, 1};

// A screen's surface on the front of a dark frame: the surface shows texture "video:NAME", which its
// player draws into; the sound goes to its audio source.
GameObject& screen(GameObject& parent, const std::string& name, Vec3 middle, const std::string& clip,
                   bool playOnAwake) {
    MakeSolid(parent, name + "Bingkai", middle - Vec3{0, 0, 0.06f}, {kWidth + 0.2f, kHeight + 0.2f, 0.1f},
              kFrameColor);
    GameObject& surface = parent.AddChild(name);
    surface.localPosition = middle + Vec3{0, 0, 0.01f};
    surface.localRotation = Quat::euler(0, 180, 0);  // a quad faces -z
    surface.localScale = {kWidth, kHeight, 1};
    auto& mesh = surface.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Quad;
    mesh.texture = "video:" + name;
    mesh.castShadows = false;
    mesh.leastLight = 1;  // a screen shines
    auto& sound = surface.AddComponent<VideoAudioSource>();
    auto& player = surface.AddComponent<VideoPlayer>();
    player.SetTargetAudioSource(0, &sound);
    player.EnableAudioTrack(0, true);
    player.url = SampleVideoPath(clip);
    player.playOnAwake = playOnAwake;
    player.isLooping = true;
    player.targetTexture = mesh.texture;
    return surface;
}

// The walk-up screen's picture before its first visitor: a light "play" triangle on dark blue.
void registerThumbnail(Engine& engine, const std::string& key) {
    constexpr int w = 160, h = 90;
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The triangle points right: its height shrinks towards its tip.
            const int dx = x - 64, dy = std::abs(y - h / 2);
            const bool play = dx >= 0 && dx < 36 && dy * 36 < (36 - dx) * 20;
            std::uint8_t* p = &rgba[(std::size_t(y) * w + std::size_t(x)) * 4];
            p[0] = play ? 235 : 20, p[1] = play ? 235 : 40, p[2] = play ? 240 : 80, p[3] = 255;
        }
    engine.service<render::TextureCache>().registerImage(key, std::move(rgba), w, h);
}

// A usable button below a screen.
UIClickable3D& button(GameObject& parent, const std::string& name, Vec3 at, const std::string& tooltip) {
    GameObject& key = MakeSolid(parent, name, at, {0.5f, 0.3f, 0.12f}, kButtonColor);
    auto& click = key.AddComponent<UIClickable3D>();
    click.InteractToolip = tooltip;
    return click;
}

void streamingScreen(GameObject& wall, Vec3 middle) {
    GameObject& surface = screen(wall, "LayarOnline", middle, "kampus-sample.mp4", true);
    auto& loader = surface.AddComponent<OnlineVideoLoader>();
    loader.videoPlayer = surface.GetComponent<VideoPlayer>();
    loader.videoUrl = SampleVideoPath("kampus-sample.mp4");
}

void pagingScreens(GameObject& wall, Vec3 middle) {
    auto& set = wall.AddChild("LayarBerganti").AddComponent<MultipleVideoEnable>();
    const char* clips[] = {"kampus-sample.mp4", "kampus-sample-2.mp4", "kampus-sample-3.mp4"};
    for (int i = 0; i < 3; ++i)
        set.BaseGO.push_back(&screen(wall, "LayarBerganti" + std::to_string(i + 1), middle, clips[i], false));
    const float below = middle.y - kHeight / 2 - 0.35f;
    button(wall, "TombolSebelumnya", {middle.x - 0.8f, below, 0.05f}, "Video sebelumnya")
        ._OnInteract.Subscribe([&set] { set.PreVideo(); }, set.lifetime());
    button(wall, "TombolBerikutnya", {middle.x + 0.8f, below, 0.05f}, "Video berikutnya")
        ._OnInteract.Subscribe([&set] { set.NextVid(); }, set.lifetime());
}

void walkUpScreen(GameObject& wall, Vec3 middle) {
    GameObject& surface = screen(wall, "LayarDekat", middle, "kampus-sample-2.mp4", false);
    auto& control = surface.AddComponent<Controll_Video>();
    control.thumbnail = "thumb:LayarDekat";
    registerThumbnail(wall.engine(), control.thumbnail);
    control.vidplayer = surface.GetComponent<VideoPlayer>();
    // The volume in front of the screen, from just above the floor to over head height (the surface is turned
    // about y, so its local +z points into the wall and the volume lies towards -z).
    auto& zone = surface.AddComponent<BoxCollider>();
    zone.isStatic = true;
    zone.isTrigger = true;
    zone.size = {1, 2.4f / kHeight, 3.5f};
    zone.center = {0, (1.3f - middle.y) / kHeight, -1.8f};
}

}  // namespace

std::string SampleVideoPath(const std::string& file) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path shipped = exe.parent_path() / "assets" / "video" / file;
        if (fs::exists(shipped, ec)) return shipped.string();
    }
    return (fs::path(KAMPUS_SOURCE_ASSETS_DIR) / "video" / file).string();
}

void VideoScreensPrefab(Engine& engine, Vec3 origin, float yawDeg) {
    GameObject& wall = engine.CreateObject("LayarVideo");
    wall.localPosition = origin;
    wall.localRotation = Quat::euler(0, yawDeg, 0);
    streamingScreen(wall, {kWidth / 2, kScreenMiddle, 0});
    pagingScreens(wall, {kWidth * 1.5f + kGap, kScreenMiddle, 0});
    walkUpScreen(wall, {kWidth * 2.5f + 2 * kGap, kScreenMiddle, 0});
}

}  // namespace kampus::scenes
