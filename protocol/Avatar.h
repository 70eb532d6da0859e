// The avatar record: what a user dressed, stored on the device, saved to the account and shared
// with every player in the world. Its text form is the JSON object of these members, in this order.
#pragma once

#include <cstdint>

#include "platform/record/Record.h"

namespace kampus::protocol {

struct PlayerAvatarData {
    std::int32_t Head = 0;
    std::int32_t Hair = 0;
    std::int32_t Hat = 0;
    std::int32_t Accessory = 0;
    std::int32_t Shirt = 0;
    std::int32_t Pants = 0;
    std::int32_t Shoes = 0;
    std::int32_t SkinColor = 0;
    float Height = 0;
    float Fat = 0;
    float Muscle = 0;
    float Thin = 0;
    float Slimness = 0;
    float Breast = 0;
    std::int32_t Gender = 0;
    bool operator==(const PlayerAvatarData&) const = default;
};
KAMPUS_RECORD(PlayerAvatarData, Head, Hair, Hat, Accessory, Shirt, Pants, Shoes, SkinColor, Height, Fat, Muscle, Thin,
              Slimness, Breast, Gender)

}  // namespace kampus::protocol
