// Platform: the headless window system for tests and replays. Windows are records of what the real
// system would have been told (size, caption, position, mode, border, title, grab); messages are queued
// and delivered exactly as the real system does, so the close and quit paths run the same code. A test
// can make each step of the SDL set-up fail.
#pragma once

#include "platform/WindowSystem.h"

#include <deque>
#include <memory>
#include <vector>

class HeadlessWindowSystem : public WindowSystem
{
public:
    struct Window
    {
        int width = 0;
        int height = 0;
        std::string caption;
        WindowProcedure procedure = nullptr;
        int x = 0;
        int y = 0;
        bool fullscreen = false;
        bool bordered = false;
        bool grabbed = false;
        bool resizable = false;
        int minimumWidth = 0;
        int minimumHeight = 0;
        std::string title;
        bool destroyed = false;
        bool released = false;
        std::deque<WindowMessage> messages;
    };
    struct MessageBox
    {
        std::string caption;
        std::string text;
    };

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
    // A fullscreen window is the desktop's size.
    bool WindowSize(NativeWindow* view, int& width, int& height) override;
    void SetResizable(NativeWindow* view, bool resizable) override;
    void SetMinimumSize(NativeWindow* view, int width, int height) override;
    bool FrameSize(NativeWindow* view, int& top, int& left, int& bottom, int& right) override;
    void SetFullscreenDesktop(NativeWindow* view, bool fullscreen) override;
    void SetGrab(NativeWindow* view, bool grabbed) override;
    void SetRelativeMouse(bool relative) override { m_relativeMouse = relative; }
    void SetBordered(NativeWindow* view, bool bordered) override;
    void SetTitle(NativeWindow* view, const std::string& title) override;
    void ShowCursor(bool visible) override { m_cursorVisible = visible; }

    void SetDesktopSize(int width, int height);
    // The player drags the windowed window to `width` x `height` (or the window manager maximises it).
    void ResizeByPlayer(NativeWindow* window, int width, int height);
    // The usable area; until set it is the whole desktop.
    void SetUsableBounds(int x, int y, int width, int height);
    // Fullscreen requests are ignored from now on, as by an X server without a window manager.
    void RefuseFullscreen() { m_refuseFullscreen = true; }
    // The frame a window manager draws around every window; none until set, or when set to all zeros.
    void SetFrame(int top, int left, int bottom, int right);
    // The next InitVideo, TakeOver or QueryWindowManager fails (with `error` as SDL's text).
    void FailVideoInit(const std::string& error) { m_videoError = error; }
    void FailTakeOver(const std::string& error) { m_takeOverError = error; }
    void FailWindowManager() { m_failWindowManager = true; }

    // The record behind a handle (asserts it is one of ours).
    const Window& Record(NativeWindow* window) const;
    // Every window made so far, oldest first (released ones included).
    std::vector<NativeWindow*> Windows() const;
    // Windows created and not yet released.
    std::size_t LiveWindows() const;
    const std::vector<MessageBox>& MessageBoxes() const { return m_messageBoxes; }
    bool CursorVisible() const { return m_cursorVisible; }
    bool RelativeMouse() const { return m_relativeMouse; }

private:
    Window* Find(NativeWindow* window) const;

    std::vector<std::unique_ptr<Window>> m_windows;
    std::vector<MessageBox> m_messageBoxes;
    int m_desktopWidth = 1920;
    int m_desktopHeight = 1080;
    bool m_usableSet = false;
    int m_usable[4] = {0, 0, 0, 0};
    bool m_refuseFullscreen = false;
    bool m_frameSet = false;
    int m_frame[4] = {0, 0, 0, 0};
    std::string m_videoError;
    std::string m_takeOverError;
    bool m_failWindowManager = false;
    bool m_cursorVisible = true;
    bool m_relativeMouse = false;
};
