// Platform: the window seam. The graphics module creates its native window, pumps that window's
// messages and runs the SDL-side window operations through this interface: the game installs the SDL
// system (an SDL window with an OpenGL surface), tests a headless one that records every call, so the
// window's life (start-up, fullscreen toggle, restart, close) is tested without a display. The program
// that links them chooses, never a setting.
#pragma once

#include <string>

// Opaque handle of a native window; only the system that created it looks inside.
struct NativeWindow;

enum class WindowMessage
{
    // The player asked to close the window (its close button, or a quit request from the desktop or a
    // signal). Queued for the message pump.
    Close,
    // The window is being destroyed. Delivered synchronously by DestroyNativeWindow.
    Destroy,
};

// A native window's message procedure; runs on the main thread.
using WindowProcedure = void (*)(NativeWindow* window, WindowMessage message);

class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // A shown, borderless window at (0, 0) of `width` x `height` pixels that can carry the graphics
    // device, with `caption`; null when the platform cannot make one. `procedure` receives its messages.
    virtual NativeWindow* CreateNativeWindow(int width, int height, const std::string& caption,
                                             WindowProcedure procedure) = 0;
    // Destroys the window as the player sees it: hides it, drops its queued messages and delivers
    // Destroy to its procedure before returning. A second call does nothing. The handle stays valid for
    // the graphics device until ReleaseNativeWindow.
    virtual void DestroyNativeWindow(NativeWindow* window) = 0;
    // Frees the window and its handle without any message (graphics shutdown, or a restart replacing it).
    virtual void ReleaseNativeWindow(NativeWindow* window) = 0;
    // Queues Close for `window`, or for every window that is not destroyed when `window` is null.
    virtual void PostClose(NativeWindow* window) = 0;
    // Takes the next queued message of `window`; false when none is left. Never blocks.
    virtual bool PeekMessage(NativeWindow* window, WindowMessage& message) = 0;
    // Size of the desktop (the first display) in pixels.
    virtual void DesktopSize(int& width, int& height) = 0;
    // The part of the first display that windows may use (the desktop less its panels and docks), in
    // desktop pixels; false when the platform cannot tell.
    virtual bool UsableBounds(int& x, int& y, int& width, int& height) = 0;
    // A message box with a warning icon and no owner; the same text goes to standard error.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;

    // The SDL-side view of a native window (the game's `Window`). Video start; false with the reason.
    virtual bool InitVideo(std::string& error) = 0;
    // The SDL view of `native`; null with the reason when SDL cannot take the window over.
    virtual NativeWindow* TakeOver(NativeWindow* native, std::string& error) = 0;
    // Asks SDL for the window-manager information of an SDL view (null fails).
    virtual bool QueryWindowManager(NativeWindow* view) = 0;
    // Where the view's client area goes, in desktop pixels.
    virtual void SetPosition(NativeWindow* view, int x, int y) = 0;
    // The windowed size of the view's client area, in pixels.
    virtual void SetSize(NativeWindow* view, int width, int height) = 0;
    // The view's client area as it is now, in the pixels the mouse is reported in (the desktop's size
    // while fullscreen is granted); false without a view.
    virtual bool WindowSize(NativeWindow* view, int& width, int& height) = 0;
    // Whether the player (through the window manager) may resize and maximise the windowed view, and
    // the smallest client area the window manager lets it shrink to.
    virtual void SetResizable(NativeWindow* view, bool resizable) = 0;
    virtual void SetMinimumSize(NativeWindow* view, int width, int height) = 0;
    // The window manager's frame around the view (title bar and edges) in pixels; false when there is
    // none or it is not known yet.
    virtual bool FrameSize(NativeWindow* view, int& top, int& left, int& bottom, int& right) = 0;
    // Fullscreen at the desktop's size, or back to windowed mode.
    virtual void SetFullscreenDesktop(NativeWindow* view, bool fullscreen) = 0;
    virtual void SetGrab(NativeWindow* view, bool grabbed) = 0;
    virtual void SetRelativeMouse(bool relative) = 0;
    virtual void SetBordered(NativeWindow* view, bool bordered) = 0;
    virtual void SetTitle(NativeWindow* view, const std::string& title) = 0;
    virtual void ShowCursor(bool visible) = 0;

    // The system the graphics module uses; must be installed before Graphics::Init.
    static WindowSystem& Current();
    // Installs `system` (not owned; it must outlive every use).
    static void Use(WindowSystem* system);
};
