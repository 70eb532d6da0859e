#include "platform/render/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cfloat>

#include "platform/log/Log.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/Gl.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlInput.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiDrawer.h"
#include "platform/render/UiKeyFeed.h"
#include "platform/render/UiTheme.h"
#include "platform/render/WindowScreen.h"
#include "platform/ui/Clipboard.h"

namespace kampus::render {
namespace {

// A size or mode set on the Screen before any window existed (a scene's start-up asking for its
// resolution) differs from the Screen's defaults.
bool screenWasAskedFor(const Screen& s) {
    const Screen defaults;
    return s.current != defaults.current || s.mode != defaults.mode;
}

// OpenGL 3.3 core on the desktop; WebGL 2, which is OpenGL ES 3.0, in the browser.
void requestGlContext() {
#if defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
}

}  // namespace

Window::Window(Engine& engine) : engine_(engine) {}

std::unique_ptr<Window> Window::open(Engine& engine, const WindowOptions& options) {
    std::unique_ptr<Window> w(new Window(engine));
    // SDL's video system stays up until the process ends once started: shutting it down unloads the
    // GL driver, which the next window would load again (and its memory would look leaked to ASan).
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    requestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int width = options.width > 0 ? options.width : 1280, height = options.height > 0 ? options.height : 720;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    w->gl_ = SDL_GL_CreateContext(w->window_);
    if (!w->gl_) {
        Log::Error(std::string("no OpenGL context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->gl_);
    SDL_GL_SetSwapInterval(1);
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    w->imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(w->imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout comes from the widgets, nothing to remember
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the Screen owns the cursor
    w->fonts_ = std::make_unique<UiFonts>(loadUiFonts());
    applyDarkTheme();
    w->imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_);
    w->imguiGl_ = ImGui_ImplOpenGL3_Init(kGlslVersion);
    if (!w->imguiSdl_ || !w->imguiGl_) {
        Log::Error("cannot start the UI drawing");
        return nullptr;
    }
    w->keys_ = std::make_unique<UiKeyFeed>();
    UiKeyFeed::mapKeys(io);
    w->connectClipboard();

    auto& textures = engine.service<TextureCache>();
    w->scene_ = std::make_unique<SceneRenderer>(options.shadowMapSize);
    w->ui_ = std::make_unique<UiDrawer>(engine, textures, *w->fonts_);
    w->input_ = std::make_unique<SdlInput>(engine.input());
    w->input_->setUiHitTest([ui = w->ui_.get()](float x, float y) { return ui->wantsMouseAt(x, y); });
    w->cursor_ = std::make_unique<CursorControl>();
    w->target_ = std::make_unique<FrameTarget>(options.msaaSamples);

    Screen& screen = engine.screen();
    if (auto modes = displayResolutions(w->window_); !modes.empty()) screen.resolutions = std::move(modes);
    if (screenWasAskedFor(screen)) applyResolution(w->window_, screen);
    else screen.current = {width, height};
    w->previousOnRender_ = std::move(engine.onRender);
    w->previousOnResolution_ = std::move(screen.onResolutionChanged);
    Window* self = w.get();
    engine.onRender = [self] { self->draw(); };
    screen.onResolutionChanged = [self] { applyResolution(self->window_, self->engine_.screen()); };
    w->hooked_ = true;
    return w;
}

Window::~Window() {
    if (hooked_) {
        engine_.onRender = std::move(previousOnRender_);
        engine_.screen().onResolutionChanged = std::move(previousOnResolution_);
        engine_.input().setTextFocus(false);
        engine_.input().releaseAll();
        engine_.service<ui::Clipboard>().connect({}, {});
    }
    if (gl_) {
        SDL_GL_MakeCurrent(window_, gl_);
        engine_.service<TextureCache>().releaseGpu();
        target_.reset();
        scene_.reset();
    }
    if (imgui_) {
        ImGui::SetCurrentContext(imgui_);
        if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
        if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui_);
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_DestroyWindow(window_);
    }
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void Window::connectClipboard() {
    // Widgets use the engine's clipboard; with a window it is the desktop's.
    auto& clipboard = engine_.service<ui::Clipboard>();
    clipboard.connect(
        [] {
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = this;
    io.GetClipboardTextFn = [](void* self) {
        auto* w = static_cast<Window*>(self);
        w->clipboardRead_ = w->engine_.service<ui::Clipboard>().text();
        return w->clipboardRead_.c_str();
    };
    io.SetClipboardTextFn = [](void* self, const char* text) {
        static_cast<Window*>(self)->engine_.service<ui::Clipboard>().setText(text);
    };
}

bool Window::uiWantsMouse() const { return ui_->wantsMouse(); }

void Window::handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return;
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine_.screen().current = {e.window.data1, e.window.data2};
}

void Window::frame(double dt) {
    SDL_GL_MakeCurrent(window_, gl_);
    ImGui::SetCurrentContext(imgui_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The feed lets go of the keys once what was typed before the window lost the keyboard has
        // gone through; ImGui's own reaction would drop a press still on its way.
        const bool focusLost = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        if (focusLost) keys_->releaseAll();
        if (!focusLost && !keys_->handle(e)) ImGui_ImplSDL2_ProcessEvent(&e);
        handleWindowEvent(e);
        input_->handle(e, width(), height());
    }
    cursor_->apply(window_, engine_.screen());
    engine_.Frame(dt);
    SDL_GL_SwapWindow(window_);
}

void Window::draw() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    target_->bind(dw, dh);
    scene_->draw(engine_, engine_.service<TextureCache>(), dw, dh);

    ImGui::SetCurrentContext(imgui_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The mouse from our own event stream (SDL's polled state misses injected events), hidden from
    // the UI while the cursor is locked for looking around.
    ImGuiIO& io = ImGui::GetIO();
    const bool offWindow = input_->mouseX() < -1e5f || cursor_->locked();
    io.MousePos = offWindow ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(input_->mouseX(), input_->mouseY());
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = !cursor_->locked() && input_->uiButtonDown(b);
    input_->consumeUiPresses();
    keys_->beginFrame(io, ui_->focusMoving());
    ImGui::NewFrame();
    ui_->draw(io.DisplaySize, io.MousePos);
    ImGui::Render();
    glViewport(0, 0, dw, dh);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    engine_.input().setTextFocus(ui_->wantsKeyboard());
    target_->presentToWindow();
}

int Window::frameSamples() const { return target_->samples(); }

bool Window::drawsShadows() const { return scene_->drawsShadows(); }

PixelImage Window::captureFrame() const {
    SDL_GL_MakeCurrent(window_, gl_);
    return target_->read();
}

}  // namespace kampus::render

// Sanitizer builds: libdbus, which SDL's video system starts on Linux, keeps one buffer for the
// life of the process by design. It is not ours to free, so the leak check skips it for every
// program with a window.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
