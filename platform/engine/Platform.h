// The running platform. The Linux desktop build is a desktop player and takes the Windows/macOS
// desktop branches; the browser build is a WebGL player; tests override the kind to run the phone
// branches.
#pragma once

namespace kampus {

enum class PlatformKind { WindowsPlayer, WindowsEditor, OSXPlayer, LinuxPlayer, Android, IPhonePlayer, WebGLPlayer };

class Platform {
public:
    static PlatformKind Kind();
    static void SetOverride(PlatformKind kind);
    static void ClearOverride();

    static bool IsAndroid() { return Kind() == PlatformKind::Android; }
    static bool IsMobile() { return Kind() == PlatformKind::Android || Kind() == PlatformKind::IPhonePlayer; }
    // Windows player or editor; the Linux desktop build counts as one.
    static bool IsWindowsLike() {
        const auto k = Kind();
        return k == PlatformKind::WindowsPlayer || k == PlatformKind::WindowsEditor || k == PlatformKind::LinuxPlayer;
    }
    // A desktop player build (Windows, macOS, Linux).
    static bool IsDesktopPlayer() {
        const auto k = Kind();
        return k == PlatformKind::WindowsPlayer || k == PlatformKind::OSXPlayer || k == PlatformKind::LinuxPlayer;
    }
};

}  // namespace kampus
