/*
 * Gives a world scene its ways out: gates to walk through and a bar of buttons, both ending in the
 * same `travel` call. One PortalHelper is created first and shared by all of them, and its
 * lifetime bounds their subscriptions. The scene list drives the bar, so a scene added there gets
 * a button without further work.
 */
#include "scenes/WorldTravel.h"

#include "entry/PortalHelper.h"
#include "entry/PortalTrigger.h"
#include "player/PositionSaveHelper.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/UiBuild.h"
#include "scenes/WorldBuild.h"
#include "scenes/prefabs/SolidShape.h"
#include "scenes/prefabs/PrefabStyle.h"

namespace kampus::scenes {
namespace {

constexpr float kGateWidth = 4, kGateHeight = 4;
constexpr float kButtonWidth = 200, kButtonGap = 8;

// The named journeys log their own line; the main scene has none of its own.
void travel(PortalHelper& portals, const std::string& scene) {
    if (scene == "Loby") portals.TPLoby();
    else if (scene == "Dalam Gedung") portals.TPDarsana();
    else if (scene == "TamblinStudio") portals.TPTamblin();
    else portals.TPTargetScene(scene);
}

void makeGate(Engine& engine, PortalHelper& portals, const GatePlace& place) {
    auto& gate = engine.CreateObject("Portal " + place.scene);
    // `place.at` is the foot of the gate, but the object sits at half height, so its pieces and
    // the trigger are centred on 0. The lintel ends 2.2 above that centre, just where the sign
    // begins.
    gate.localPosition = {place.at.x, place.at.y + kGateHeight / 2, place.at.z};
    const RGBA post{0.2f, 0.3f, 0.5f, 1};
    for (float side : {-1.f, 1.f})
        MakeSolid(gate, "Post", {side * kGateWidth / 2, 0, 0}, {0.4f, kGateHeight, 0.4f}, post);
    MakeSolid(gate, "Lintel", {0, kGateHeight / 2, 0}, {kGateWidth + 0.4f, 0.4f, 0.5f}, post);
    // Made without a collider so that players can pass. Its width of 3.6 fills the opening between
    // the posts' inner faces.
    MakeShape(gate, "Field", MeshShape::Box, {0, 0, 0}, {kGateWidth - 0.4f, kGateHeight, 0.05f},
              {0.45f, 0.75f, 1.0f, 0.55f});
    MakeWallSign(gate, WorldSceneLabel(place.scene), {0, kGateHeight / 2 + 0.75f, 0}, kGateWidth + 0.4f,
                 {0.12f, 0.22f, 0.4f, 1}, SignFaces::Both);
    // The doorway: walking through the field fires the journey.
    auto& doorway = gate.AddComponent<BoxCollider>();
    doorway.isStatic = true;  // placed once with the scene
    doorway.isTrigger = true;
    // Much deeper than the visible field, so a moving player is inside it for longer and is not
    // easily missed.
    doorway.size = {kGateWidth - 0.4f, kGateHeight, 1};
    auto& trigger = gate.AddComponent<PortalTrigger>();
    // `place` refers to the caller's list, which may be gone when a player arrives, so the handler
    // keeps its own copy of the name.
    const std::string scene = place.scene;
    trigger.onPlayerEnter.Subscribe([&portals, scene] { travel(portals, scene); }, portals.lifetime());
}

void makeTravelBar(Engine& engine, GameObject& gameUI, PortalHelper& portals) {
    const std::string& here = engine.scenes().activeSceneName();
    std::vector<std::string> destinations;
    for (const auto& scene : WorldScenes())
        if (scene != here) destinations.push_back(scene);
    // One gap before each button and one after the last: three destinations need 3 * 208 + 8 =
    // 632. A scene not in the list would get all four.
    const float width = float(destinations.size()) * (kButtonWidth + kButtonGap) + kButtonGap;
    auto& bar = MakePanel(gameUI, "Travel", {12, 12, width, 60, ui::Anchor::TopLeft}, ui::Color::rgb(0x101826, 0.7f));
    bar.blocksInput = false;
    float x = kButtonGap;
    for (const auto& scene : destinations) {
        const bool back = scene == WorldScenes().front();
        const std::string label = back ? "Kembali ke " + WorldSceneLabel(scene) : "Ke " + WorldSceneLabel(scene);
        auto& button = MakeButton(bar.gameObject(), "Travel " + scene, At(x, 8, kButtonWidth, 44), label,
                                  back ? style::kQuiet : style::kAccent);
        button.fontSize = 16;
        button.onClick.Subscribe([&portals, scene] { travel(portals, scene); }, portals.lifetime());
        x += kButtonWidth + kButtonGap;
    }
}

}  // namespace

const std::vector<std::string>& WorldScenes() {
    // The order matters: the first entry is the scene one goes back to, and the buttons follow the
    // list. Being static, it is built once and references to it stay valid.
    static const std::vector<std::string> scenes{"Buanamain", "Loby", "Dalam Gedung", "TamblinStudio"};
    return scenes;
}

std::string WorldSceneLabel(const std::string& scene) { return scene == "TamblinStudio" ? "Tamblin Studio" : scene; }

void BuildWorldTravel(Engine& engine, GameObject& gameUI, const std::vector<GatePlace>& gates) {
    auto& portalsObject = engine.CreateObject("Portals");
    portalsObject.AddComponent<PositionSaveHelper>();
    auto& portals = portalsObject.AddComponent<PortalHelper>();
    // With no gates given the scene still gets its travel bar.
    for (const auto& place : gates) makeGate(engine, portals, place);
    makeTravelBar(engine, gameUI, portals);
}

}  // namespace kampus::scenes
