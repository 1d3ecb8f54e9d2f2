/*
 * Runs the game's windows on SDL, with one Record in m_windows for each window from its creation
 * to its release. PostClose fills a record's message queue and PeekMessage drains it, while
 * Destroy skips the queue and goes straight to the window's procedure. DestroyNativeWindow only
 * marks the record and hides the window; ReleaseNativeWindow then erases the record and frees the
 * SDL window. Calls that need video before InitVideo start it through EnsureVideo, and the view
 * operations go directly to SDL.
 */
#include "platform/SdlWindowSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <iostream>

namespace
{
// A NativeWindow pointer is the SDL_Window pointer under another type, so it may be cast back but
// never dereferenced as a NativeWindow. Null stays null.
SDL_Window* SdlWindowOf(NativeWindow* window)
{
    return reinterpret_cast<SDL_Window*>(window);
}

NativeWindow* NativeOf(SDL_Window* window)
{
    return reinterpret_cast<NativeWindow*>(window);
}

// An unset variable and an empty one both come back as "", and the callers treat both as no
// display.
std::string Variable(const char* name)
{
    const char* value = SDL_getenv(name);
    return value == nullptr ? "" : value;
}

// The displays the window systems were asked for, as the player would name them.
std::string DisplaysTried(const std::string& x11Display, const std::string& waylandDisplay)
{
    // With DISPLAY ":0" and WAYLAND_DISPLAY "wayland-0" the text becomes: the X display ":0"
    // cannot be opened, nor the Wayland display "wayland-0". An unset Wayland display is left out.
    std::string tried =
        x11Display.empty() ? "DISPLAY is not set" : "the X display \"" + x11Display + "\" cannot be opened";
    if (!waylandDisplay.empty())
    {
        tried += ", nor the Wayland display \"" + waylandDisplay + "\"";
    }
    return tried;
}
} // namespace

// Works from its arguments alone, without asking SDL. Driver "x11" gives "", "dummy" with an empty
// choice gives the message, and "dummy" with any choice made gives "" again.
std::string WindowlessDisplayProblem(const std::string& driver, const std::string& chosenDriver,
                                     const std::string& x11Display, const std::string& waylandDisplay)
{
    if (!chosenDriver.empty() || (driver != "offscreen" && driver != "dummy"))
    {
        return "";
    }
    return "no display to show the game on: " + DisplaysTried(x11Display, waylandDisplay) +
           " (SDL fell back to its \"" + driver + "\" video driver, which has no windows)";
}

// Frees the windows nobody released, including those already marked destroyed. No procedure is
// told.
SdlWindowSystem::~SdlWindowSystem()
{
    for (auto& [window, record] : m_windows)
    {
        SDL_DestroyWindow(SdlWindowOf(window));
    }
    m_windows.clear();
}

// A failed start leaves the flag false, so the next call tries again; after a success SDL is not
// asked a second time.
bool SdlWindowSystem::EnsureVideo()
{
    // The native window needs SDL's video before the game's `Window` starts it.
    if (!m_videoStarted)
    {
        m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    return m_videoStarted;
}

// The pointer leads into the map, whose entries do not move, so it holds until that window is
// released.
SdlWindowSystem::Record* SdlWindowSystem::Find(NativeWindow* window)
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : &found->second;
}

NativeWindow* SdlWindowSystem::CreateNativeWindow(int width, int height, const std::string& caption,
                                                  WindowProcedure procedure)
{
    if (!EnsureVideo())
    {
        std::cerr << "Window: SDL video cannot start: " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (window == nullptr)
    {
        std::cerr << "Window: cannot create a " << width << " x " << height << " window: " << SDL_GetError()
                  << "\n";
        return nullptr;
    }
    Record record;
    record.procedure = procedure;
    m_windows[NativeOf(window)] = std::move(record);
    return NativeOf(window);
}

void SdlWindowSystem::DestroyNativeWindow(NativeWindow* window)
{
    Record* record = Find(window);
    if (record == nullptr || record->destroyed)
    {
        return;
    }
    // Marked before the procedure runs: if the procedure destroys the window again, the check
    // above returns at once, and a PostClose from there queues nothing. The record is not touched
    // after the call.
    record->destroyed = true;
    record->messages.clear();
    SDL_HideWindow(SdlWindowOf(window));
    if (record->procedure != nullptr)
    {
        record->procedure(window, WindowMessage::Destroy);
    }
}

void SdlWindowSystem::ReleaseNativeWindow(NativeWindow* window)
{
    if (Find(window) == nullptr)
    {
        return;
    }
    // With the record gone, a second release of the same handle stops at the check above instead
    // of freeing the SDL window twice.
    m_windows.erase(window);
    SDL_DestroyWindow(SdlWindowOf(window));
}

// Requests are not merged: two calls queue two Close messages. A handle without a record matches
// nothing.
void SdlWindowSystem::PostClose(NativeWindow* window)
{
    for (auto& [handle, record] : m_windows)
    {
        if ((window == nullptr || handle == window) && !record.destroyed)
        {
            record.messages.push_back(WindowMessage::Close);
        }
    }
}

// Unlike the Windows function of that name, this always removes the message it returns. `message`
// is left alone when the answer is false.
bool SdlWindowSystem::PeekMessage(NativeWindow* window, WindowMessage& message)
{
    Record* record = Find(window);
    if (record == nullptr || record->messages.empty())
    {
        return false;
    }
    message = record->messages.front();
    record->messages.pop_front();
    return true;
}

void SdlWindowSystem::DesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
        return;
    }
    // Both sizes are set on every path, so callers need no failure case.
    std::cerr << "Window: the desktop size is unknown (" << SDL_GetError() << "), using 1920 x 1080\n";
    width = 1920;
    height = 1080;
}

void SdlWindowSystem::ShowMessageBox(const std::string& caption, const std::string& text)
{
    // Written first because the box blocks until it is dismissed, and may not appear at all
    // without a display.
    std::cerr << caption << ": " << text << "\n";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr);
}

bool SdlWindowSystem::InitVideo(std::string& error)
{
    // SDL counts the starts; the entry point's SDL_Quit ends them all once the engine has shut down.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    return true;
}

// The view is the same handle, so the only test is that it has a record; a window destroyed but
// not yet released still passes.
NativeWindow* SdlWindowSystem::TakeOver(NativeWindow* native, std::string& error)
{
    if (Find(native) == nullptr)
    {
        error = "not a window of this game";
        return nullptr;
    }
    return native;
}

bool SdlWindowSystem::QueryWindowManager(NativeWindow* view)
{
    if (view == nullptr)
    {
        return false;
    }
    SDL_SysWMinfo info;
    // SDL reads the version in the struct to learn which layout the caller was built with, so it
    // must be set before the query. Only the success of the query is used.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(SdlWindowOf(view), &info) == SDL_TRUE;
}

void SdlWindowSystem::SetPosition(NativeWindow* view, int x, int y)
{
    SDL_SetWindowPosition(SdlWindowOf(view), x, y);
}

void SdlWindowSystem::SetSize(NativeWindow* view, int width, int height)
{
    SDL_SetWindowSize(SdlWindowOf(view), width, height);
}

bool SdlWindowSystem::WindowSize(NativeWindow* view, int& width, int& height)
{
    if (view == nullptr)
    {
        return false;
    }
    SDL_GetWindowSize(SdlWindowOf(view), &width, &height);
    return width > 0 && height > 0;
}

void SdlWindowSystem::SetResizable(NativeWindow* view, bool resizable)
{
    SDL_SetWindowResizable(SdlWindowOf(view), resizable ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::SetMinimumSize(NativeWindow* view, int width, int height)
{
    SDL_SetWindowMinimumSize(SdlWindowOf(view), width, height);
}

bool SdlWindowSystem::FrameSize(NativeWindow* view, int& top, int& left, int& bottom, int& right)
{
    // Zero all round is what SDL answers for a frame the window manager has not drawn yet.
    return view != nullptr &&
           SDL_GetWindowBordersSize(SdlWindowOf(view), &top, &left, &bottom, &right) == 0 &&
           top + left + bottom + right > 0;
}

bool SdlWindowSystem::UsableBounds(int& x, int& y, int& width, int& height)
{
    SDL_Rect bounds;
    if (!EnsureVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
    {
        return false;
    }
    x = bounds.x;
    y = bounds.y;
    width = bounds.w;
    height = bounds.h;
    return true;
}

// The desktop flavour of fullscreen keeps the display's current mode; 0 returns to a window.
void SdlWindowSystem::SetFullscreenDesktop(NativeWindow* view, bool fullscreen)
{
    SDL_SetWindowFullscreen(SdlWindowOf(view), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindowSystem::SetGrab(NativeWindow* view, bool grabbed)
{
    SDL_SetWindowGrab(SdlWindowOf(view), grabbed ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::SetRelativeMouse(bool relative)
{
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::SetBordered(NativeWindow* view, bool bordered)
{
    SDL_SetWindowBordered(SdlWindowOf(view), bordered ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::SetTitle(NativeWindow* view, const std::string& title)
{
    SDL_SetWindowTitle(SdlWindowOf(view), title.c_str());
}

void SdlWindowSystem::ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Both variables are read first so that either failure can name the display. Null answers from SDL
// become "", since a std::string cannot be built from null; an empty hint then means the player
// chose no driver. On success `problem` is left empty.
bool SdlWindowSystem::OpenDisplay(std::string& problem)
{
    const std::string x11Display = Variable("DISPLAY");
    const std::string waylandDisplay = Variable("WAYLAND_DISPLAY");
    if (!EnsureVideo())
    {
        problem = std::string("SDL's video cannot start: ") + SDL_GetError() + " (DISPLAY " +
                  (x11Display.empty() ? "is not set" : "is \"" + x11Display + "\"") + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    problem = WindowlessDisplayProblem(driver == nullptr ? "" : driver, chosen == nullptr ? "" : chosen,
                                       x11Display, waylandDisplay);
    return problem.empty();
}

// Asks SDL rather than m_windows, so the handle may have no record.
NativeWindow* SdlWindowSystem::FromId(std::uint32_t windowId) const
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return window == nullptr ? nullptr : NativeOf(window);
}
