// Platform: the window system of the game in a browser page. The page is the desktop: its one canvas
// is the native window, and the desktop size is the largest area of the page's shape (16:9, the
// game's own) in device pixels. Fullscreen-desktop lets the page scale the canvas to fill the browser
// window, as the desktop stretches a fullscreen window; windowed shows the canvas at its own size. The
// browser's fullscreen stays the browser's (it needs a click of the player's own), so nothing here asks
// for it. The rest is SDL's, as on the desktop.
#pragma once

#include "platform/SdlWindowSystem.h"

class WebWindowSystem : public SdlWindowSystem
{
public:
    void DesktopSize(int& width, int& height) override;
    // SDL has no window-manager information for a canvas; every view of ours has a page to live in.
    bool QueryWindowManager(NativeWindow* view) override;
    void SetFullscreenDesktop(NativeWindow* view, bool fullscreen) override;
    // The page sizes the canvas, never SDL: a resizable SDL window in a page would have its canvas
    // resized to the browser window behind the page's layout.
    void SetResizable(NativeWindow* view, bool resizable) override;
    void SetMinimumSize(NativeWindow* view, int width, int height) override;
};
