/*
 * Assembles the lift as one tree under a networked root: the moving car with its buttons, the
 * fixed shaft, and a landing with door and call panel for each floor. The LiftManager on the root
 * is the shared centre: buttons, callers and doors all point to it, and it gets the car and the
 * doors back. Clicks reach it through LiftButton::AddFloor and LiftCaller::Call. Floors are
 * indexes from 0 into floorHeights throughout, and the returned LiftObjects lists follow that same
 * order.
 */
#include "scenes/prefabs/LiftPrefab.h"

#include <algorithm>

#include "platform/net/NetworkAnimator.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkTransform.h"
#include "scenes/prefabs/SolidShape.h"
#include "world/LiftCarRiders.h"

namespace kampus::scenes {
namespace {

// The car's room and the shaft around it (metres).
constexpr float kCarWidth = 2.2f, kCarHeight = 2.6f, kCarDepth = 2.2f;
constexpr float kWall = 0.1f;
// The car's outer side is at 1.1 + 0.1 = 1.2 and the shaft wall's inner face at 1.35 - 0.05 = 1.3,
// which leaves 0.1 of clearance. Widening the car means widening the shaft too.
constexpr float kShaftHalf = 1.35f;  // from the middle to the shaft walls
constexpr float kDoorWidth = 2.2f, kDoorHeight = 2.4f;
constexpr float kFloorGap = 3.0f;  // shaft above the top floor

const RGBA kCarColor{0.72f, 0.74f, 0.78f, 1};
const RGBA kShaftColor{0.55f, 0.57f, 0.6f, 1};
const RGBA kDoorColor{0.78f, 0.8f, 0.84f, 1};
const RGBA kPanelColor{0.2f, 0.22f, 0.26f, 1};
const RGBA kGoColor{0.25f, 0.7f, 0.4f, 1};

UIClickable3D& usable(GameObject& o, const std::string& tooltip) {
    auto& click = o.AddComponent<UIClickable3D>();
    click.InteractToolip = tooltip;
    return click;
}

void buildCarWalls(GameObject& car) {
    const float w = kCarWidth + 2 * kWall, h = kCarHeight + kWall;
    // Centred at -0.1 and 0.2 thick, the floor has its top at the car's local 0, so the car's
    // height is the height people stand at. There is no front wall: that side faces the landing
    // doors.
    MakeMovingSolid(car, "Lantai", {0, -kWall, 0}, {w, 2 * kWall, w}, kCarColor);
    MakeMovingSolid(car, "Atap", {0, kCarHeight + kWall / 2, 0}, {w, kWall, w}, kCarColor);
    MakeMovingSolid(car, "DindingBelakang", {0, h / 2, -(kCarDepth + kWall) / 2}, {w, h, kWall}, kCarColor);
    MakeMovingSolid(car, "DindingKiri", {-(kCarWidth + kWall) / 2, h / 2, 0}, {kWall, h, w}, kCarColor);
    MakeMovingSolid(car, "DindingKanan", {(kCarWidth + kWall) / 2, h / 2, 0}, {kWall, h, w}, kCarColor);
}

// The destination buttons, bottom to top, and the "go" button below them, on the right wall.
void buildCarPanel(GameObject& car, LiftManager& lift, int floors, LiftObjects& out) {
    // The keys are centred at 1.07 and 0.05 thick, so they end at 1.095, just short of the wall's
    // inner face at 1.1.
    const float x = kCarWidth / 2 - 0.03f;
    for (int f = 0; f < floors; ++f) {
        // Keys are 0.3 apart: 1.05, 1.35 and 1.65 for three floors. A fifth key at 2.25 still fits
        // under the 2.6 ceiling; a sixth, at 2.55, would reach into it.
        GameObject& key = MakeMovingSolid(car, "Tombol" + std::to_string(f + 1), {x, 1.05f + 0.3f * float(f), 0.7f},
                                    {0.05f, 0.2f, 0.2f}, kDoorColor);
        auto& button = key.AddComponent<LiftButton>();
        button.liftManager = &lift;
        button.floorTarget = f;
        auto& animator = key.AddComponent<Animator>();
        auto& network = key.AddComponent<net::NetworkAnimator>();
        network.animator = &animator;
        // The name of the animator parameter to replicate; it must be the one the light and the
        // animator use.
        network.parameters = {"Lit"};
        auto& light = key.AddComponent<LiftButtonLight>();
        light.button = &button;
        light.animator = &animator;
        light.lamp = key.GetComponent<MeshRenderer>();
        auto& click = usable(key, LiftFloorTooltip(f));
        click._OnInteract.Subscribe([&button] { button.AddFloor(); }, button.lifetime());
        out.floorButtons.push_back(&click);
        out.lights.push_back(&light);
    }
    GameObject& go = MakeMovingSolid(car, "TombolJalan", {x, 0.75f, 0.7f}, {0.05f, 0.2f, 0.2f}, kGoColor);
    auto& button = go.AddComponent<LiftButton>();
    button.liftManager = &lift;
    // Both kinds of button call AddFloor, and this flag is what marks the one without a
    // destination.
    button.isgo = true;
    out.goButton = &usable(go, kLiftGoTooltip);
    out.goButton->_OnInteract.Subscribe([&button] { button.AddFloor(); }, button.lifetime());
}

void buildShaft(GameObject& root, float top) {
    // With the top floor at 8 the walls are 11 high, measured from the lowest position of the car.
    // The front is left to buildLanding.
    const float h = top + kFloorGap;
    MakeSolid(root, "Poros", {0, h / 2, -kShaftHalf}, {2 * kShaftHalf + kWall, h, kWall}, kShaftColor);
    MakeSolid(root, "PorosKiri", {-kShaftHalf, h / 2, 0}, {kWall, h, 2 * kShaftHalf}, kShaftColor);
    MakeSolid(root, "PorosKanan", {kShaftHalf, h / 2, 0}, {kWall, h, 2 * kShaftHalf}, kShaftColor);
}

// The front of the shaft at one floor: the wall around the opening, the door that slides to the
// right behind the wall, and the call panel on the left.
void buildLanding(GameObject& root, LiftManager& lift, const LiftLayout& layout, int floor, LiftObjects& out) {
    const float y = layout.floorHeights[std::size_t(floor)];
    const std::string n = std::to_string(floor + 1);
    const float z = kShaftHalf;
    const float left = -kDoorWidth / 2 - 0.2f;
    MakeSolid(root, "DindingPintuKiri" + n, {left, y + 1.5f, z}, {0.4f, 3, kWall}, kShaftColor);
    // Centred at 2.2 and 2.2 wide, this wall runs from 1.1 to 3.3, exactly the stretch the open
    // door slides across. The left one runs from -1.5 to -1.1, where the opening starts.
    MakeSolid(root, "DindingPintuKanan" + n, {kDoorWidth, y + 1.5f, z}, {kDoorWidth, 3, kWall}, kShaftColor);
    MakeSolid(root, "AtasPintu" + n, {0, y + kDoorHeight + 0.3f, z}, {kDoorWidth, 0.6f, kWall}, kShaftColor);

    GameObject& doorObj = root.AddChild("Pintu" + n);
    // The wall reaches 0.05 out from its middle, so 0.07 puts the leaf along its landing side. The
    // object's origin stays at floor level while the leaf moves below it in the tree.
    doorObj.localPosition = {0, y, z + 0.07f};
    auto& animator = doorObj.AddComponent<Animator>();
    auto& network = doorObj.AddComponent<net::NetworkAnimator>();
    network.animator = &animator;
    network.parameters = {"Open"};
    auto& door = doorObj.AddComponent<PintuLift>();
    door.floorNumber = floor;
    door.liftManager = &lift;
    door.animator = &animator;
    auto& slide = doorObj.AddComponent<SlidingDoor>();
    slide.animator = &animator;
    slide.leaf = &MakeMovingSolid(doorObj, "Daun", {0, kDoorHeight / 2, 0}, {kDoorWidth, kDoorHeight, 0.06f}, kDoorColor);
    // One full door width, so the open leaf clears the whole opening.
    slide.openOffset = {kDoorWidth, 0, 0};
    // The same time the LiftManager is given, so the visible movement lasts as long as the manager
    // allows for it.
    slide.seconds = layout.timeToOpenClose;
    out.doors.push_back(&door);
    out.doorLeaves.push_back(&slide);

    GameObject& panel = MakeSolid(root, "PanelPanggil" + n, {left, y + 1.2f, z + 0.08f}, {0.18f, 0.28f, 0.05f},
                                  kPanelColor);
    auto& caller = panel.AddComponent<LiftCaller>();
    caller.liftManager = &lift;
    caller.floor = floor;
    auto& click = usable(panel, LiftCallTooltip(floor));
    click._OnInteract.Subscribe([&caller] { caller.Call(); }, caller.lifetime());
    out.callPanels.push_back(&click);
}

}  // namespace

std::string LiftFloorTooltip(int floor) { return "Ke lantai " + std::to_string(floor + 1); }
std::string LiftCallTooltip(int floor) { return "Panggil lift ke lantai " + std::to_string(floor + 1); }

LiftObjects LiftPrefab(Engine& engine, const LiftLayout& layout) {
    LiftObjects out;
    GameObject& root = engine.CreateObject(layout.name);
    root.localPosition = layout.position;
    root.AddComponent<net::NetworkObject>();
    auto& lift = root.AddComponent<LiftManager>();
    lift.floorYCordinate = layout.floorHeights;
    lift.timeToOpenClose = layout.timeToOpenClose;
    lift.timeToWait = layout.timeToWait;
    lift.LiftSpeed = layout.LiftSpeed;
    const int floors = int(layout.floorHeights.size());
    // An out-of-range start floor is pulled in: 5 with three floors becomes 2. The inner max keeps
    // the upper bound at 0 when there are no floors, since std::clamp needs a range that is not
    // reversed.
    const int start = std::clamp(layout.startFloor, 0, std::max(0, floors - 1));
    lift.curentLevel.Set(start);
    out.manager = &lift;

    GameObject& car = root.AddChild("Car");
    // Has to agree with the level set above, or the car would stand at another floor than the
    // manager believes.
    car.localPosition = {0, floors ? layout.floorHeights[std::size_t(start)] : 0, 0};
    // The transform first: riders are carried by the movement it applied in the same frame.
    car.AddComponent<net::NetworkTransform>().authority = net::TransformAuthority::Server;
    car.AddComponent<LiftCarRiders>().size = {kCarWidth, kCarHeight, kCarDepth};
    buildCarWalls(car);
    buildCarPanel(car, lift, floors, out);
    lift.car = &car;
    out.car = &car;

    // Takes the last height as the top one, so floorHeights must run from lowest to highest.
    buildShaft(root, floors ? layout.floorHeights.back() : 0);
    for (int f = 0; f < floors; ++f) buildLanding(root, lift, layout, f, out);
    // Copied in floor order, so a door's index in the manager equals its floorNumber.
    for (PintuLift* door : out.doors) lift.PintuLifts.push_back(door);
    return out;
}

}  // namespace kampus::scenes
