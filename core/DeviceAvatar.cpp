/*
 * Stores or deletes a single preference, so an empty look is never kept.
 */
#include "core/DeviceAvatar.h"

namespace kampus {

void SetDeviceAvatar(Prefs& prefs, const std::string& avatarText) {
    if (avatarText.empty()) prefs.DeleteKey(kDeviceAvatarKey);
    else prefs.SetString(kDeviceAvatarKey, avatarText);
}

}  // namespace kampus
