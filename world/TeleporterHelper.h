// The teleport menu of a scene: each of its six buttons sends the local player to one named place of
// the campus, facing the way the scene says.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class TeleporterHelper : public Component {
public:
    // The local player's PlayerRaycast, which writes itself here when the owner's object starts.
    Component* playerRaycast = nullptr;
    Vec3 ruang1994Pos, panjiPos, inbisPos, prestasiPos, daftarPos, internationalPos;
    // Facings as Euler angles in degrees.
    Vec3 ruang1998Rot, panjiRot, inbisRot, prestasiRot, daftarRot, internationalRot;

    void Ruang1998PosTp() { TeleportPlayer(ruang1994Pos, ruang1998Rot); }
    void PanjiPosTp() { TeleportPlayer(panjiPos, panjiRot); }
    void InbisPosTp() { TeleportPlayer(inbisPos, inbisRot); }
    void PrestasiPosTp() { TeleportPlayer(prestasiPos, prestasiRot); }
    void InterPosTp() { TeleportPlayer(internationalPos, internationalRot); }
    void DaftarKuliahPosTp() { TeleportPlayer(daftarPos, daftarRot); }

    // Does nothing before the local player exists.
    void TeleportPlayer(Vec3 pos, Vec3 rotation);

private:
    GameObject* localPlayer() const;
};

}  // namespace kampus
