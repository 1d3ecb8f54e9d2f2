// Platform: the window system of the game executable. A native window is an SDL window with an OpenGL
// surface; its SDL view is the same window. Destroying a window hides it and tells its procedure at
// once, but the SDL window itself lives on until the graphics module releases it after its device, so
// nothing ever draws into a freed window.
#pragma once

#include "platform/WindowSystem.h"

#include <deque>
#include <map>
#include <string>

// Why a game whose video started on SDL's driver `driver` cannot be seen, or empty when it can. A
// driver without windows ("offscreen", "dummy") is SDL's fall-back when no window system answered,
// unless the player chose it (`chosenDriver`, SDL's SDL_VIDEODRIVER; empty when unset). `x11Display`
// and `waylandDisplay` are the displays the window systems were asked for (DISPLAY, WAYLAND_DISPLAY).
std::string WindowlessDisplayProblem(const std::string& driver, const std::string& chosenDriver,
                                     const std::string& x11Display, const std::string& waylandDisplay);

class SdlWindowSystem : public WindowSystem
{
public:
    ~SdlWindowSystem() override;

    NativeWindow* CreateNativeWindow(int width, int height, const std::string& caption,
                                     WindowProcedure procedure) override;
    void DestroyNativeWindow(NativeWindow* window) override;
    void ReleaseNativeWindow(NativeWindow* window) override;
    void PostClose(NativeWindow* window) override;
    bool PeekMessage(NativeWindow* window, WindowMessage& message) override;
    void DesktopSize(int& width, int& height) override;
    bool UsableBounds(int& x, int& y, int& width, int& height) override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;

    bool InitVideo(std::string& error) override;
    NativeWindow* TakeOver(NativeWindow* native, std::string& error) override;
    bool QueryWindowManager(NativeWindow* view) override;
    void SetPosition(NativeWindow* view, int x, int y) override;
    void SetSize(NativeWindow* view, int width, int height) override;
    bool WindowSize(NativeWindow* view, int& width, int& height) override;
    void SetResizable(NativeWindow* view, bool resizable) override;
    void SetMinimumSize(NativeWindow* view, int width, int height) override;
    bool FrameSize(NativeWindow* view, int& top, int& left, int& bottom, int& right) override;
    void SetFullscreenDesktop(NativeWindow* view, bool fullscreen) override;
    void SetGrab(NativeWindow* view, bool grabbed) override;
    void SetRelativeMouse(bool relative) override;
    void SetBordered(NativeWindow* view, bool bordered) override;
    void SetTitle(NativeWindow* view, const std::string& title) override;
    void ShowCursor(bool visible) override;

    // The native window SDL knows by `windowId`, or null (for the close event of the input source).
    NativeWindow* FromId(std::uint32_t windowId) const;

    // Starts SDL's video for the game's windows. False, with what went wrong and the display tried, when
    // it cannot start or when SDL fell back to a driver that shows nothing: the game would then run
    // unseen until killed.
    bool OpenDisplay(std::string& problem);

private:
    struct Record
    {
        WindowProcedure procedure = nullptr;
        bool destroyed = false;
        std::deque<WindowMessage> messages;
    };
    bool EnsureVideo();
    // Null when `window` is not one of ours (or already released).
    Record* Find(NativeWindow* window);

    bool m_videoStarted = false;
    std::map<NativeWindow*, Record> m_windows;
};
