#include "graphics/Window.h"

#include "engine/Trace.h"

namespace
{
constexpr int kViewX = 1;
constexpr int kViewY = 30;
const char* const kTitle = "Mayhim at Glooptown";
const char* const kErrorCaption = "Error";
} // namespace

Window::Window(NativeWindow* native, bool windowed) : m_windowed(windowed)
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
    }
}

void Window::Shutdown()
{
    m_sdlWindow = nullptr;
    Trace::Stream() << "SDL Shutdown"
                    << "\n";
}
