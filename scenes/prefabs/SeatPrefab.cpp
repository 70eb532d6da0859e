/*
 * Builds a chair from three boxes under one turned root and wires using its cushion to
 * KursiHelper::Duduk. The cushion and the back are solid, the leg block is a plain shape without a
 * collider, and the cushion alone carries the clickable.
 */
#include "scenes/prefabs/SeatPrefab.h"

#include "scenes/WorldBuild.h"
#include "scenes/prefabs/SolidShape.h"

namespace kampus::scenes {
namespace {
const RGBA kWood{0.55f, 0.36f, 0.2f, 1};
const RGBA kCushion{0.2f, 0.38f, 0.62f, 1};
}  // namespace

KursiHelper& SeatPrefab(Engine& engine, const std::string& name, Vec3 position, float yawDeg) {
    GameObject& chair = engine.CreateObject(name);
    chair.localPosition = position;
    chair.localRotation = Quat::euler(0, yawDeg, 0);
    MakeShape(chair, "Kaki", MeshShape::Box, {0, 0.2f, 0}, {0.42f, 0.4f, 0.42f}, kWood);
    GameObject& seat = MakeSolid(chair, "Dudukan", {0, 0.45f, 0}, {0.52f, 0.1f, 0.52f}, kCushion);
    MakeSolid(chair, "Sandaran", {0, 0.85f, -0.24f}, {0.52f, 0.7f, 0.06f}, kWood);

    auto& kursi = chair.AddComponent<KursiHelper>();
    // Both marks are children of the chair, so they turn with yawDeg. The back stands at z =
    // -0.24, which makes +z the front.
    kursi.dudukPos = &chair.AddChild("DudukPos");
    kursi.berdiriPos = &chair.AddChild("BerdiriPos");
    kursi.berdiriPos->localPosition = {0, 0, 0.8f};  // in front of the chair
    auto& click = seat.AddComponent<UIClickable3D>();
    click.InteractToolip = kSeatTooltip;
    click._OnInteract.Subscribe([&kursi] { kursi.Duduk(); }, kursi.lifetime());
    return kursi;
}

}  // namespace kampus::scenes
