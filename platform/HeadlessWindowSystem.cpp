/*
 * Keeps one record per window and answers the window calls from those records instead of a real
 * desktop. A handle is the record's own address under an opaque type, and Find turns it back by
 * comparing addresses, so an unknown handle is not dereferenced. Destroying and releasing are
 * separate flags: a destroyed window can still be found, a released one cannot, and neither erases
 * the record. Messages wait in their window's queue until PeekMessage takes them, while Destroy
 * goes straight to the window's procedure.
 */
#include "platform/HeadlessWindowSystem.h"

#include "platform/Assert.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace
{
NativeWindow* HandleOf(HeadlessWindowSystem::Window* window)
{
    // The handle is only an address to compare, and becomes a record again through the searches
    // below.
    return reinterpret_cast<NativeWindow*>(window);
}
} // namespace

HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(NativeWindow* window) const
{
    for (const std::unique_ptr<Window>& record : m_windows)
    {
        // Released records are passed over, which turns later calls on such a handle into no-ops
        // or failures; destroyed ones still match.
        if (HandleOf(record.get()) == window && !record->released)
        {
            return record.get();
        }
    }
    return nullptr;
}

NativeWindow* HeadlessWindowSystem::CreateNativeWindow(int width, int height, const std::string& caption,
                                                       WindowProcedure procedure)
{
    auto window = std::make_unique<Window>();
    window->width = width;
    window->height = height;
    window->caption = caption;
    window->procedure = procedure;
    // The title starts as the caption, but SetTitle changes only the title, so the caption keeps
    // the text given at creation.
    window->title = caption;
    window->bordered = false;
    m_windows.push_back(std::move(window));
    // Each record has its own heap allocation, so the handle stays valid when the vector grows.
    return HandleOf(m_windows.back().get());
}

void HeadlessWindowSystem::DestroyNativeWindow(NativeWindow* window)
{
    Window* record = Find(window);
    // A second destroy stops here, so the procedure receives Destroy at most once per window.
    if (record == nullptr || record->destroyed)
    {
        return;
    }
    // Set before the procedure runs: if that calls back into this method for the same window, the
    // check above ends it. Clearing the queue also drops any Close still waiting.
    record->destroyed = true;
    record->messages.clear();
    if (record->procedure != nullptr)
    {
        record->procedure(window, WindowMessage::Destroy);
    }
}

void HeadlessWindowSystem::ReleaseNativeWindow(NativeWindow* window)
{
    if (Window* record = Find(window))
    {
        // Only flags the record. Windows and Record still reach it, while LiveWindows stops
        // counting it.
        record->released = true;
        record->messages.clear();
    }
}

void HeadlessWindowSystem::PostClose(NativeWindow* window)
{
    for (const std::unique_ptr<Window>& record : m_windows)
    {
        // A null handle addresses every window neither destroyed nor released. Repeated posts are
        // not merged: two calls queue two Close messages.
        if ((window == nullptr || HandleOf(record.get()) == window) && !record->destroyed &&
            !record->released)
        {
            record->messages.push_back(WindowMessage::Close);
        }
    }
}

bool HeadlessWindowSystem::PeekMessage(NativeWindow* window, WindowMessage& message)
{
    Window* record = Find(window);
    if (record == nullptr || record->messages.empty())
    {
        // The caller's message is left untouched when there is nothing to take.
        return false;
    }
    message = record->messages.front();
    record->messages.pop_front();
    return true;
}

void HeadlessWindowSystem::DesktopSize(int& width, int& height)
{
    width = m_desktopWidth;
    height = m_desktopHeight;
}

void HeadlessWindowSystem::SetDesktopSize(int width, int height)
{
    m_desktopWidth = width;
    m_desktopHeight = height;
}

bool HeadlessWindowSystem::UsableBounds(int& x, int& y, int& width, int& height)
{
    // Until SetUsableBounds is called, the area follows later changes of the desktop size;
    // afterwards it stays as set.
    x = m_usableSet ? m_usable[0] : 0;
    y = m_usableSet ? m_usable[1] : 0;
    width = m_usableSet ? m_usable[2] : m_desktopWidth;
    height = m_usableSet ? m_usable[3] : m_desktopHeight;
    return true;
}

void HeadlessWindowSystem::SetUsableBounds(int x, int y, int width, int height)
{
    m_usableSet = true;
    m_usable[0] = x;
    m_usable[1] = y;
    m_usable[2] = width;
    m_usable[3] = height;
}

void HeadlessWindowSystem::SetFrame(int top, int left, int bottom, int right)
{
    // All zeros switch the frame off again, so FrameSize returns false instead of reporting a
    // frame of no thickness.
    m_frameSet = top + left + bottom + right > 0;
    m_frame[0] = top;
    m_frame[1] = left;
    m_frame[2] = bottom;
    m_frame[3] = right;
}

void HeadlessWindowSystem::ShowMessageBox(const std::string& caption, const std::string& text)
{
    std::cerr << caption << ": " << text << "\n";
    m_messageBoxes.push_back({caption, text});
}

bool HeadlessWindowSystem::InitVideo(std::string& error)
{
    if (!m_videoError.empty())
    {
        // Taking the text also clears it, so one request fails one call and the next succeeds. An
        // empty text arms no failure.
        error = std::exchange(m_videoError, {});
        return false;
    }
    return true;
}

NativeWindow* HeadlessWindowSystem::TakeOver(NativeWindow* native, std::string& error)
{
    if (!m_takeOverError.empty())
    {
        error = std::exchange(m_takeOverError, {});
        return nullptr;
    }
    // The armed failure comes first and is spent even on an unknown handle. On success the view is
    // the same handle as the native window, so both names lead to one record.
    if (Find(native) == nullptr)
    {
        error = "not a window of this game";
        return nullptr;
    }
    return native;
}

bool HeadlessWindowSystem::QueryWindowManager(NativeWindow* view)
{
    // The flag is cleared as it is read, so only one query is made to fail.
    if (std::exchange(m_failWindowManager, false))
    {
        return false;
    }
    return Find(view) != nullptr;
}

void HeadlessWindowSystem::SetPosition(NativeWindow* view, int x, int y)
{
    if (Window* record = Find(view))
    {
        record->x = x;
        record->y = y;
    }
}

void HeadlessWindowSystem::SetSize(NativeWindow* view, int width, int height)
{
    // As SDL does, a size asked for is held to the minimum.
    if (Window* record = Find(view))
    {
        // Each side is held separately: with a minimum of 640 x 480, asking for 600 x 700 gives
        // 640 x 700.
        record->width = std::max(width, record->minimumWidth);
        record->height = std::max(height, record->minimumHeight);
    }
}

void HeadlessWindowSystem::SetResizable(NativeWindow* view, bool resizable)
{
    if (Window* record = Find(view))
    {
        record->resizable = resizable;
    }
}

void HeadlessWindowSystem::SetMinimumSize(NativeWindow* view, int width, int height)
{
    if (Window* record = Find(view))
    {
        // Only stored here: the current size changes at the next SetSize or ResizeByPlayer.
        record->minimumWidth = width;
        record->minimumHeight = height;
    }
}

void HeadlessWindowSystem::ResizeByPlayer(NativeWindow* window, int width, int height)
{
    // A window manager resizes only a window that lets it, and not below its minimum.
    Window* record = Find(window);
    if (record != nullptr && record->resizable && !record->fullscreen)
    {
        record->width = std::max(width, record->minimumWidth);
        record->height = std::max(height, record->minimumHeight);
    }
}

bool HeadlessWindowSystem::WindowSize(NativeWindow* view, int& width, int& height)
{
    const Window* record = Find(view);
    if (record == nullptr)
    {
        return false;
    }
    // The record keeps its windowed size during fullscreen, so leaving fullscreen brings that size
    // back without a separate saved copy.
    width = record->fullscreen ? m_desktopWidth : record->width;
    height = record->fullscreen ? m_desktopHeight : record->height;
    return true;
}

bool HeadlessWindowSystem::FrameSize(NativeWindow* view, int& top, int& left, int& bottom, int& right)
{
    if (!m_frameSet || Find(view) == nullptr)
    {
        return false;
    }
    top = m_frame[0];
    left = m_frame[1];
    bottom = m_frame[2];
    right = m_frame[3];
    return true;
}

void HeadlessWindowSystem::SetFullscreenDesktop(NativeWindow* view, bool fullscreen)
{
    if (Window* record = Find(view))
    {
        // Once fullscreen is refused, any call here leaves the window windowed, even one that was
        // fullscreen before.
        record->fullscreen = fullscreen && !m_refuseFullscreen;
    }
}

void HeadlessWindowSystem::SetGrab(NativeWindow* view, bool grabbed)
{
    if (Window* record = Find(view))
    {
        record->grabbed = grabbed;
    }
}

void HeadlessWindowSystem::SetBordered(NativeWindow* view, bool bordered)
{
    if (Window* record = Find(view))
    {
        record->bordered = bordered;
    }
}

void HeadlessWindowSystem::SetTitle(NativeWindow* view, const std::string& title)
{
    if (Window* record = Find(view))
    {
        record->title = title;
    }
}

const HeadlessWindowSystem::Window& HeadlessWindowSystem::Record(NativeWindow* window) const
{
    for (const std::unique_ptr<Window>& record : m_windows)
    {
        // Unlike Find, this also matches released windows, so their final state can still be read.
        if (HandleOf(record.get()) == window)
        {
            return *record;
        }
    }
    GAME_ASSERT(false, "HeadlessWindowSystem");
}

std::vector<NativeWindow*> HeadlessWindowSystem::Windows() const
{
    std::vector<NativeWindow*> windows;
    for (const std::unique_ptr<Window>& record : m_windows)
    {
        windows.push_back(HandleOf(record.get()));
    }
    return windows;
}

std::size_t HeadlessWindowSystem::LiveWindows() const
{
    std::size_t count = 0;
    for (const std::unique_ptr<Window>& record : m_windows)
    {
        count += record->released ? 0 : 1;
    }
    return count;
}
