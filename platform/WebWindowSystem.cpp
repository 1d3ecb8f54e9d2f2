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
    (void)view;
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
