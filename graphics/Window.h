// Graphics: the SDL-side view of the game window. It takes the native window over at start-up (moves it
// to (1, 30), windowed or fullscreen-desktop, border on, title "Mayhim at Glooptown", cursor hidden),
// switches between windowed and fullscreen-desktop mode, and ends the view at shutdown. Owned by the
// graphics module; reaches SDL only through the platform's window system.
#pragma once

#include "platform/WindowSystem.h"

class Window
{
public:
    // Starts the view of `native` (not owned; the graphics module keeps it alive longer than this
    // object). Failures are reported (a message box, or a trace line) and leave the view partly or not
    // at all set up; the game goes on.
    Window(NativeWindow* native, bool windowed);

    // Border on or off; nothing without an SDL view.
    void SetBordered(bool bordered);
    // Windowed <-> fullscreen-desktop.
    void Toggle();
    // Writes "SDL Shutdown" and forgets the SDL view, so later toggles do nothing. The native window is
    // left alone (the renderer may still draw into it). Safe to call any number of times.
    void Shutdown();

    bool IsWindowed() const { return m_windowed; }
    // The SDL view, null when SDL could not take the window over or after Shutdown.
    NativeWindow* GetSdlWindow() const { return m_sdlWindow; }

private:
    NativeWindow* m_sdlWindow = nullptr;
    bool m_windowed;
};
