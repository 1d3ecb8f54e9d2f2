// Graphics: the SDL-side view of the game window. It takes the native window over at start-up (moves it
// to (1, 30), windowed or fullscreen-desktop, border on, title "Mayhem at Glooptown", cursor hidden),
// switches between windowed and fullscreen-desktop mode, and ends the view at shutdown. Owned by the
// graphics module; reaches SDL only through the platform's window system.
//
// Windowed, the window starts inside the display's usable area (the desktop less its panels): its place
// is (1, 30) from the usable area's corner, and where the picture would run past the area's right or
// bottom edge (with the window manager's frame), the window is made smaller with the picture's own
// aspect. A window manager frames a window some moments after it leaves fullscreen, so the fit is made
// again once the frame is known (Settle, every frame).
// The player may resize and maximise the window freely, down to a quarter of the picture (half each
// way); the picture is scaled into it with its shape kept, letterboxed.
#pragma once

#include "platform/WindowSystem.h"

class Window
{
public:
    // Starts the view of `native` (not owned; the graphics module keeps it alive longer than this
    // object) for a picture of `width` x `height` pixels. Failures are reported (a message box, or a
    // trace line) and leave the view partly or not at all set up; the game goes on.
    Window(NativeWindow* native, bool windowed, int width, int height);

    // Border on or off; nothing without an SDL view.
    void SetBordered(bool bordered);
    // Windowed <-> fullscreen-desktop.
    void Toggle();
    // Once a frame: while windowed and the window manager's frame has not been seen yet, looks for it and
    // fits the window again with it.
    void Settle();
    // Writes "SDL Shutdown" and forgets the SDL view, so later toggles do nothing. The native window is
    // left alone (the renderer may still draw into it). Safe to call any number of times.
    void Shutdown();

    bool IsWindowed() const { return m_windowed; }
    // The client area's size in windowed mode: the picture's, or smaller to fit the usable area.
    int GetWindowedWidth() const { return m_windowedWidth; }
    int GetWindowedHeight() const { return m_windowedHeight; }
    // The SDL view, null when SDL could not take the window over or after Shutdown.
    NativeWindow* GetSdlWindow() const { return m_sdlWindow; }

private:
    // Places the windowed view inside the usable area, sized as large as fits up to the picture's size.
    void FitWindowed();

    NativeWindow* m_sdlWindow = nullptr;
    bool m_windowed;
    int m_pictureWidth;
    int m_pictureHeight;
    int m_windowedWidth;
    int m_windowedHeight;
    // The latest fit knew the window manager's frame; until then Settle keeps looking, a while.
    bool m_frameKnown = false;
    int m_frameLooks = 0;
};
