// The client's window: SDL2 with an OpenGL 3.3 core context, feeding the engine real frame times
// and input, honouring its Screen, and drawing the 3D scene and the widget tree every frame.
// Nothing here runs unless a window is opened (-batchmode never does).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/PixelImage.h"

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace kampus {

struct WindowOptions {
    std::string title = "kampus";
    int width = 1280, height = 720;
    // When set: after `quitAfterSeconds` of real time the frame is written here as a PNG and the
    // window closes.
    std::string screenshotPath;
    double quitAfterSeconds = 0;  // > 0 without a screenshot: just close after that long
    // Samples per pixel of the frame (0: none) and texels along each side of the sun's shadow map
    // (0: no shadows); lower both on a slow GPU.
    int msaaSamples = 4;
    int shadowMapSize = 2048;
};

// Runs the window until it is closed or engine.Quit(); returns the process exit code (1 when no
// window could be opened or the screenshot could not be written).
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace kampus

namespace kampus::render {

class SceneRenderer;
class UiDrawer;
class SdlInput;
class UiKeyFeed;
class CursorControl;
class FrameTarget;
struct UiFonts;

class Window {
public:
    // Opens the window for `engine`; null (and a log line) without a display or OpenGL 3.3. Fills
    // engine.screen().resolutions and applies a resolution the scene asked for before the window existed.
    static std::unique_ptr<Window> open(Engine& engine, const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // One frame of `dt` seconds: pending SDL events, engine.Frame(dt) (which draws), then present.
    void frame(double dt);
    // The window's close button (or the system) asked to quit.
    bool closeRequested() const { return closeRequested_; }

    // The picture of the last frame drawn (drawable size, top row first).
    PixelImage captureFrame() const;
    // Window size in screen coordinates (what mouse events use).
    int width() const;
    int height() const;
    SDL_Window* sdlWindow() const { return window_; }
    // After a frame: the UI held the mouse, so presses did not reach the game.
    bool uiWantsMouse() const;
    // The widget drawing of the last frame (what was drawn where, what a press would reach).
    const UiDrawer& ui() const { return *ui_; }
    // Samples per pixel the frame is drawn with (0 when the driver gave none).
    int frameSamples() const;
    bool drawsShadows() const;

private:
    explicit Window(Engine& engine);
    void draw();
    void handleWindowEvent(const SDL_Event& e);
    void connectClipboard();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    ImGuiContext* imgui_ = nullptr;
    bool imguiSdl_ = false, imguiGl_ = false;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiDrawer> ui_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<UiKeyFeed> keys_;
    std::string clipboardRead_;  // what ImGui last read from the clipboard (it keeps the pointer)
    std::unique_ptr<CursorControl> cursor_;
    std::unique_ptr<FrameTarget> target_;
    bool closeRequested_ = false;
    bool hooked_ = false;
    std::function<void()> previousOnRender_, previousOnResolution_;
};

}  // namespace kampus::render
