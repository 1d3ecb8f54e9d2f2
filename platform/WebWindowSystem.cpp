#include "platform/WebWindowSystem.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace
{
constexpr double kPageAspect = 16.0 / 9.0;
} // namespace

void WebWindowSystem::DesktopSize(int& width, int& height)
{
    const double pageWidth = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double pageHeight = EM_ASM_DOUBLE({ return window.innerHeight; });
    const double pixelRatio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    const double fittedWidth = std::min(pageWidth, pageHeight * kPageAspect);
    width = std::max(1, static_cast<int>(std::floor(fittedWidth * pixelRatio)));
    height = std::max(1, static_cast<int>(std::floor(fittedWidth / kPageAspect * pixelRatio)));
}

bool WebWindowSystem::QueryWindowManager(NativeWindow* view)
{
    return view != nullptr;
}

void WebWindowSystem::SetFullscreenDesktop(NativeWindow* view, bool fullscreen)
{
    // Fullscreen, the canvas holds as many pixels as the page shows, as a fullscreen window on the
    // desktop has the desktop's: the game then draws its picture straight at that size, and the browser
    // does not scale a smaller canvas up every frame (on a software renderer that scaling costs a tenth
    // of a frame). Windowed, the game sets the canvas's own size.
    if (fullscreen && view != nullptr)
    {
        int width = 0;
        int height = 0;
        DesktopSize(width, height);
        SetSize(view, width, height);
    }
    // The page lays the canvas out (and again whenever the browser window changes size).
    EM_ASM(
        {
            Module.canvasFillsPage = $0 != 0;
            if (Module.fitCanvas)
            {
                Module.fitCanvas();
            }
        },
        fullscreen);
}

void WebWindowSystem::SetResizable(NativeWindow* view, bool resizable)
{
    (void)view;
    (void)resizable;
}

void WebWindowSystem::SetMinimumSize(NativeWindow* view, int width, int height)
{
    (void)view;
    (void)width;
    (void)height;
}
