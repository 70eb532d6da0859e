// The teleport menu: a kiosk in the world whose use opens a window with the six places of the
// campus; a place's button closes the window and sends the local player there.
#pragma once

#include <array>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "player/UIClickable3D.h"
#include "world/TeleporterHelper.h"

namespace kampus::scenes {

inline constexpr const char* kTeleportTooltip = "Buka menu teleport";
// The places, in the order of the window's buttons.
inline constexpr std::array<const char*, 6> kTeleportPlaces{"Ruang 1998", "Panji",         "Inbis",
                                                            "Prestasi",   "International", "Daftar Kuliah"};

struct TeleportMenu {
    TeleporterHelper* helper = nullptr;
    UIClickable3D* kiosk = nullptr;
    GameObject* window = nullptr;
    std::array<ui::Button*, 6> places{};
    ui::Button* close = nullptr;
};

// The kiosk stands at `kioskAt` turned `yawDeg`; the window lives under `hud`. The scene sets the
// helper's destinations.
TeleportMenu TeleportMenuPrefab(Engine& engine, GameObject& hud, Vec3 kioskAt, float yawDeg);

}  // namespace kampus::scenes
