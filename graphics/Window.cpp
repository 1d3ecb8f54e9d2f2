#include "graphics/Window.h"

#include "engine/Trace.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kViewX = 1;
constexpr int kViewY = 30;
const char* const kTitle = "Mayhem at Glooptown";
const char* const kErrorCaption = "Error";
// Frames Settle looks for a window manager's frame before taking it that there is none (about 2 s).
constexpr int kFrameLooks = 120;
} // namespace

Window::Window(NativeWindow* native, bool windowed, int width, int height)
    : m_windowed(windowed), m_pictureWidth(width), m_pictureHeight(height), m_windowedWidth(width),
      m_windowedHeight(height)
{
    WindowSystem& system = WindowSystem::Current();
    std::string error;
    if (!system.InitVideo(error))
    {
        system.ShowMessageBox(kErrorCaption, error);
        return;
    }
    m_sdlWindow = system.TakeOver(native, error);
    if (m_sdlWindow == nullptr)
    {
        Trace::Stream() << "WINDOW COULD NOT BE CREATED, ERROR: " << error << "\n";
    }
    if (!system.QueryWindowManager(m_sdlWindow))
    {
        system.ShowMessageBox(kErrorCaption, "SDL_GetWindowWMInfo failed");
        return;
    }
    system.SetPosition(m_sdlWindow, kViewX, kViewY);
    if (!m_windowed)
    {
        system.SetFullscreenDesktop(m_sdlWindow, true);
    }
    else
    {
        FitWindowed();
    }
    // Resizable in either mode, so leaving fullscreen gives a window the player can drag and maximise.
    system.SetResizable(m_sdlWindow, true);
    system.SetGrab(m_sdlWindow, false);
    system.SetRelativeMouse(false);
    system.SetBordered(m_sdlWindow, true);
    system.SetTitle(m_sdlWindow, kTitle);
    system.ShowCursor(false);
}

void Window::SetBordered(bool bordered)
{
    if (m_sdlWindow != nullptr)
    {
        WindowSystem::Current().SetBordered(m_sdlWindow, bordered);
    }
}

void Window::Toggle()
{
    // The flag follows every toggle, so it stays the opposite of the graphics module's fullscreen flag
    // even when there is no view to switch.
    m_windowed = !m_windowed;
    if (m_sdlWindow != nullptr)
    {
        WindowSystem::Current().SetFullscreenDesktop(m_sdlWindow, !m_windowed);
        if (m_windowed)
        {
            m_frameLooks = 0;
            FitWindowed();
        }
    }
}

void Window::FitWindowed()
{
    WindowSystem& system = WindowSystem::Current();
    int areaX = 0;
    int areaY = 0;
    int areaWidth = 0;
    int areaHeight = 0;
    if (m_sdlWindow == nullptr || m_pictureWidth <= 0 || m_pictureHeight <= 0 ||
        !system.UsableBounds(areaX, areaY, areaWidth, areaHeight))
    {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    m_frameKnown = system.FrameSize(m_sdlWindow, top, left, bottom, right);
    if (!m_frameKnown)
    {
        top = left = bottom = right = 0;
    }
    // The designed place leaves room for a title bar; a taller frame pushes it in. Some window managers
    // put the frame at the place asked for, others the window itself: room is left for the whole frame
    // below the place, so the window stays inside the area either way.
    const int x = areaX + std::max(kViewX, left);
    const int y = areaY + std::max(kViewY, top);
    const int roomWidth = std::max(1, areaX + areaWidth - x - left - right);
    const int roomHeight = std::max(1, areaY + areaHeight - y - top - bottom);
    m_windowedWidth = m_pictureWidth;
    m_windowedHeight = m_pictureHeight;
    const float widthShare = static_cast<float>(roomWidth) / static_cast<float>(m_pictureWidth);
    const float heightShare = static_cast<float>(roomHeight) / static_cast<float>(m_pictureHeight);
    if (widthShare < 1.0f || heightShare < 1.0f)
    {
        // The tighter side fills its room; the other follows the picture's aspect.
        const float aspect = static_cast<float>(m_pictureWidth) / static_cast<float>(m_pictureHeight);
        if (widthShare <= heightShare)
        {
            m_windowedWidth = roomWidth;
            m_windowedHeight =
                std::max(1, static_cast<int>(std::floor(static_cast<float>(roomWidth) / aspect)));
        }
        else
        {
            m_windowedHeight = roomHeight;
            m_windowedWidth =
                std::max(1, static_cast<int>(std::floor(static_cast<float>(roomHeight) * aspect)));
        }
    }
    // The smallest window the player may drag it to: a quarter of the picture, or the fitted size on a
    // screen too small for that. Set first, so the size asked for next is never held up to an older one.
    system.SetMinimumSize(m_sdlWindow, std::min(m_pictureWidth / 2, m_windowedWidth),
                          std::min(m_pictureHeight / 2, m_windowedHeight));
    system.SetPosition(m_sdlWindow, x, y);
    system.SetSize(m_sdlWindow, m_windowedWidth, m_windowedHeight);
}

void Window::Settle()
{
    if (!m_windowed || m_sdlWindow == nullptr || m_frameKnown || m_frameLooks >= kFrameLooks)
    {
        return;
    }
    ++m_frameLooks;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (WindowSystem::Current().FrameSize(m_sdlWindow, top, left, bottom, right))
    {
        FitWindowed();
    }
}

void Window::Shutdown()
{
    m_sdlWindow = nullptr;
    Trace::Stream() << "SDL Shutdown"
                    << "\n";
}
