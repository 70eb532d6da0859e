// Stuck recovery: a user caught in the geometry, fallen through the floor or lost confirms a
// question and the local player is carried back to a fixed point of the world. A player seen
// below the world or far outside it is asked the same question by itself, once per fall.
#pragma once

#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace kampus {

class IamStuckHelper : public Component {
public:
    static constexpr const char* kTitle = "Balik Ke Posisi Semula?";
    static constexpr const char* kText =
        "Apakah kamu nyangkut / tenggelam ke dasar dunia / tersesat?,klik Ya untuk balik ke posisi semula";
    // Three units below the spawn point, where the campus floor lies under it.
    static constexpr Vec3 kBackPoint{-28.34f, 5.02f, 2.22f};

    // Where the recovery puts the player. Scene data: a scene whose floor lies elsewhere under
    // the spawn names its own point.
    Vec3 backPoint = kBackPoint;
    // The world's bounds (scene data): a player lower than `lowestHeight`, or farther than
    // `worldRadius` across the ground from `worldCenter`, is offered the way back. Unbounded by default.
    float lowestHeight = -std::numeric_limits<float>::infinity();
    Vec3 worldCenter;
    float worldRadius = std::numeric_limits<float>::infinity();

    // The stuck-recovery button: asks first, then ImStuck().
    void AskToTP();
    void ImStuck();
    Routine waitToBackToSpawn();

    bool IsOutsideWorld(Vec3 position) const;

protected:
    void Update() override;

private:
    // Set while the current player stands inside the bounds: the next step outside is a fall.
    bool armed_ = false;
};

}  // namespace kampus
