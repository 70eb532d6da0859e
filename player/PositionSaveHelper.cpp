/*
 * Saving and loading meet in the preferences under the scene's name: SavePlayerPos encodes the
 * player's place there, and StoredPlayerPos decodes it, so a later save in the same scene replaces
 * the earlier one.
 */
#include "player/PositionSaveHelper.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace kampus {
namespace {

// The squared length below which a facing counts as (0, 0, 0), "none given".
constexpr float kNoRotationTolerance = 1e-10f;

bool isZero(Vec3 v) { return Vec3::dot(v, v) < kNoRotationTolerance; }

}  // namespace

void PositionSaveHelper::SavePlayerPos() {
    GameManager* game = GameManager::_instace.of(engine());
    GameObject* player = game ? game->_currentPlayer : nullptr;
    if (!player) return;  // nobody of ours stands in the scene
    PositionSaveData data;
    data.playerPos = SavedVector::of(player->position());
    data.playerRot = SavedVector::of(isZero(targetRotation) ? player->rotation().eulerDegrees() : targetRotation);
    const std::string& scene = engine().scenes().activeSceneName();
    engine().prefs().SetString(scene, record::encode(data));
    Log::Info("Saved the player's position in " + scene);
}

std::optional<PositionSaveData> StoredPlayerPos(const Prefs& prefs, const std::string& scene) {
    const std::string text = prefs.GetString(scene, "");
    // A scene never saved reads as empty text and yields no position.
    if (text.empty()) return std::nullopt;
    return record::decode<PositionSaveData>(text);
}

}  // namespace kampus
