/*
 * Logs a fixed marker, then passes the stored address on unchanged.
 */
#include "world/OpenURL.h"

#include "platform/log/Log.h"
#include "platform/media/Browser.h"

namespace kampus {

void OpenURL::Openurl() {
    Log::Info("www");
    Browser::OpenURL(url);
}

}  // namespace kampus
