/*
 * Reports the platform chosen at compile time, unless an override is set, which wins on every call
 * until it is cleared.
 */
#include "platform/engine/Platform.h"

#include <optional>

namespace kampus {
namespace {
// Built on first use, so an override may be set even during static initialization.
std::optional<PlatformKind>& overrideKind() {
    static std::optional<PlatformKind> k;
    return k;
}
}  // namespace

PlatformKind Platform::Kind() {
    if (overrideKind()) return *overrideKind();
#if defined(_WIN32)
    return PlatformKind::WindowsPlayer;
#elif defined(__APPLE__)
    return PlatformKind::OSXPlayer;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::WebGLPlayer;
#else
    return PlatformKind::LinuxPlayer;
#endif
}

void Platform::SetOverride(PlatformKind kind) { overrideKind() = kind; }
void Platform::ClearOverride() { overrideKind().reset(); }

}  // namespace kampus
