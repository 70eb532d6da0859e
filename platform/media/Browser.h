// Hands a web address to the desktop's browser, and asks the phone to start another app.
// The address is the only outside value that reaches the opener: it is its one argument, never shell text.
#pragma once

#include <cstddef>
#include <string>

#include "platform/media/WebAddress.h"

namespace kampus {

class Engine;

class Browser {
public:
    // Opens an http:// or https:// address with xdg-open. Any other address (a file, an option-like
    // "-…", control characters) is refused with a log line; so is a failure to start the opener.
    // Returns whether the opener was started. Needs a running engine, which reaps the opener.
    static bool OpenURL(const std::string& address);

    // Openers of this engine that have not exited yet.
    static std::size_t openersRunning(Engine& engine);

    // Starts the app with this Android package name. Only the Android build can; elsewhere the
    // request is logged and nothing is launched. Returns the launcher's error text, empty when none.
    static std::string LaunchAndroidApp(const std::string& packageName);
};

}  // namespace kampus
