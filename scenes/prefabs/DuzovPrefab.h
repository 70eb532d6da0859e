// duzov, the character who invites players to the mini-game, and the standing characters of the
// world scenes he is made like.
#pragma once

#include <string>

#include "entry/MiniGameCheckAccount.h"
#include "platform/engine/Engine.h"
#include "platform/kit/CharacterModel.h"
#include "player/UIClickable3D.h"
#include "scenes/prefabs/DialogBoxPrefab.h"

namespace kampus::scenes {

// A standing character dressed with the fixed outfit of the scene's characters.
kit::CharacterModel& SceneCharacter(Engine& engine, const std::string& name, Vec3 at, float yawDeg,
                                    kit::BodyKind kind, int shirt);

struct Duzov {
    kit::CharacterModel* model = nullptr;
    MiniGameCheckAccount* invitation = nullptr;  // Check() picks the speech and opens it in `box`
    UIClickable3D* talk = nullptr;               // using duzov starts the invitation
};

inline constexpr const char* kDuzovTooltip = "Bicara dengan duzov";

// duzov's invitation: the account check picks the speech; accepting goes to the mini-game, or says
// it is coming while this build has no mini-game scene.
Duzov DuzovPrefab(Engine& engine, DialogBox& box, Vec3 at, float yawDeg);

}  // namespace kampus::scenes
