// Platform: the input source of the game executable, over SDL's event queue, keyboard state and mouse
// state. A close request (the window's close button, or SDL's quit event, which is also how SDL reports
// SIGTERM and SIGINT, and a SIGHUP caught by ProcessSetup) is queued as a Close message for the graphics
// module's message pump as well; the quit event still reaches the input manager.
#pragma once

#include "platform/InputSource.h"

class SdlWindowSystem;

class SdlInputSource : public InputSource
{
public:
    // `windows` (not owned) must outlive the source.
    explicit SdlInputSource(SdlWindowSystem& windows) : m_windows(windows) {}

    bool PollEvent(InputEvent& event) override;
    const std::uint8_t* KeyboardState(int& count) override;
    std::uint32_t MouseState(int& x, int& y) override;
    void ShowCursor(bool visible) override;

private:
    // The player or the system asked the game to end: a quit event, and Close for every window.
    void Quit(InputEvent& event);

    SdlWindowSystem& m_windows;
};
