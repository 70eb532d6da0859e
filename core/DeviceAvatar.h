// The look the world shows for whoever uses this machine now (the stored "PlayerAvatarData"). It
// follows the user, so that one machine shared by several people never dresses one in another's
// look: the account's look when an account's information arrives, the guest look when a guest comes
// in, nothing (the scene's default) after a logout.
#pragma once

#include <string>

#include "platform/engine/Prefs.h"

namespace kampus {

inline constexpr const char* kDeviceAvatarKey = "PlayerAvatarData";

// Stores the avatar text; an empty text forgets the stored look.
void SetDeviceAvatar(Prefs& prefs, const std::string& avatarText);

}  // namespace kampus
