// The browser build opens links in a new tab of the page's own browser. The new tab gets no handle
// on this page (noopener), so a linked site cannot navigate the client away.
#include "platform/media/Browser.h"

#include <emscripten.h>

#include "platform/log/Log.h"

namespace kampus {
namespace {

EM_JS(void, openInNewTab, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

}  // namespace

bool Browser::OpenURL(const std::string& address) {
    if (!isWebAddress(address)) {
        Log::Warn("Not opening \"" + printableAddress(address) + "\": only http and https addresses are opened");
        return false;
    }
    // With noopener the page learns nothing back, not even whether a pop-up blocker refused the tab.
    openInNewTab(address.c_str());
    return true;
}

// A tab is not a process of ours: there is nothing to reap.
std::size_t Browser::openersRunning(Engine&) { return 0; }

std::string Browser::LaunchAndroidApp(const std::string& packageName) {
    Log::Info("Starting other apps needs the Android build; not launching " + printableAddress(packageName));
    return {};
}

}  // namespace kampus
