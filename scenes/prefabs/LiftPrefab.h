// The shared lift: a shaft with a door and a call panel at every floor, and a car with a destination
// button per floor and a "go" button. Every side builds it the same way (it is one networked object);
// the server runs it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "player/UIClickable3D.h"
#include "world/LiftButton.h"
#include "world/LiftButtonLight.h"
#include "world/LiftCaller.h"
#include "world/LiftManager.h"
#include "world/PintuLift.h"
#include "world/SlidingDoor.h"

namespace kampus::scenes {

struct LiftLayout {
    std::string name = "Lift";
    // The middle of the car's floor when it stands at the lowest floor; the doors face +z.
    Vec3 position;
    // Height of each floor above `position` (the car's local height there).
    std::vector<float> floorHeights{0, 4, 8};
    int startFloor = 0;
    float timeToOpenClose = 1.5f;
    float timeToWait = 3;
    float LiftSpeed = 4;
};

struct LiftObjects {
    LiftManager* manager = nullptr;
    GameObject* car = nullptr;
    std::vector<PintuLift*> doors;
    std::vector<SlidingDoor*> doorLeaves;
    std::vector<UIClickable3D*> floorButtons;  // in the car, one per floor
    std::vector<LiftButtonLight*> lights;      // of those buttons
    UIClickable3D* goButton = nullptr;
    std::vector<UIClickable3D*> callPanels;    // one per floor
};

LiftObjects LiftPrefab(Engine& engine, const LiftLayout& layout);

// What the lift's floor buttons and call panels say, floors counted from 1 as people do.
std::string LiftFloorTooltip(int floor);
std::string LiftCallTooltip(int floor);
inline constexpr const char* kLiftGoTooltip = "Tutup pintu dan berangkat";

}  // namespace kampus::scenes
