// The SDL window system and input source on the offscreen video driver: the message path from SDL's
// close and quit events to the window procedure, and the events the input manager receives.
#include "platform/SdlWindowSystem.h"

#include "platform/ProcessSetup.h"
#include "platform/SdlInputSource.h"
#include "support/OffscreenVideo.h"

#include <SDL.h>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// One call of the window procedure, kept with its window so that a test can check who was told as
// well as what.
struct Delivered
{
    NativeWindow* window;
    WindowMessage message;
};
// Global because the procedure receives only a window and a message, with no place for a pointer
// to the fixture. SetUp empties it, so the exact counts in a test start from zero.
std::vector<Delivered> g_delivered;

// The window procedure of both test windows. It only notes the call, so the size of g_delivered is
// the number of times the window system called out.
void Record(NativeWindow* window, WindowMessage message)
{
    g_delivered.push_back({window, message});
}

class SdlWindowSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartOffscreenVideo();
        g_delivered.clear();
        // SDL's queue belongs to the whole process. An event left by an earlier test would turn up
        // in Drain here and upset the tests that expect an exact number of events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_first = m_windows.CreateNativeWindow(64, 48, "Mayhem At Gloopton", &Record);
        m_second = m_windows.CreateNativeWindow(32, 32, "Mayhem At Gloopton", &Record);
        // A fatal failure here makes the framework skip the test body, but TearDown still runs.
        ASSERT_NE(m_first, nullptr);
        ASSERT_NE(m_second, nullptr);
    }
    void TearDown() override
    {
        // Either handle may be null by now: after a failed creation, or because a test released
        // its window itself and cleared the member.
        m_windows.ReleaseNativeWindow(m_first);
        m_windows.ReleaseNativeWindow(m_second);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Every event the input source hands out until SDL's queue is empty.
    std::vector<InputEvent> Drain()
    {
        std::vector<InputEvent> events;
        InputEvent event;
        while (m_input.PollEvent(event))
        {
            // An event of type Other is dropped without ending the loop, because only a false from
            // PollEvent means that the queue is empty.
            if (event.type != InputEvent::Type::Other)
            {
                events.push_back(event);
            }
        }
        return events;
    }

    // Must stay declared before m_input, which is constructed from it. Members are built in this
    // order and destroyed in reverse, so the input source never outlives the window system it was
    // given.
    SdlWindowSystem m_windows;
    SdlInputSource m_input{m_windows};
    NativeWindow* m_first = nullptr;
    NativeWindow* m_second = nullptr;
};
} // namespace

TEST_F(SdlWindowSystemTest, AWindowCloseReachesOnlyThatWindowsPump)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // SDL events name their window by number, not by pointer. The cast relies on a NativeWindow
    // handle being the SDL_Window pointer itself.
    close.window.windowID = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(m_second));
    SDL_PushEvent(&close);
    EXPECT_TRUE(Drain().empty()) << "the input manager does not see window events";

    WindowMessage message;
    // The window that was not closed is asked first, to show that the close is not spread to all
    // windows. The second window then gets it once, and the last peek shows that reading a message
    // removes it.
    EXPECT_FALSE(m_windows.PeekMessage(m_first, message));
    ASSERT_TRUE(m_windows.PeekMessage(m_second, message));
    EXPECT_EQ(message, WindowMessage::Close);
    EXPECT_FALSE(m_windows.PeekMessage(m_second, message));
    EXPECT_TRUE(g_delivered.empty()) << "a close is only queued";
}

// SDL's quit event (a quit from the desktop, SIGTERM, SIGINT) and a hang-up of the terminal end the game
// the same way.
TEST_F(SdlWindowSystemTest, QuitIsHandedToTheInputManagerAndQueuedForEveryLiveWindow)
{
    // Has to come before SIGHUP is raised below, since the default action of that signal would end
    // the test process.
    ProcessSetup::InstallSignalHandlers();
    m_windows.DestroyNativeWindow(m_first);
    ASSERT_EQ(g_delivered.size(), 1u);
    const struct
    {
        const char* name;
        void (*ask)();
    } causes[] = {
        {"SDL's quit event",
         []
         {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
    };
    // Both causes run on the same two windows, so each round must use up all it produced. The
    // closing peek that finds nothing also proves that the second round's message is its own and
    // not left from the first.
    for (const auto& cause : causes)
    {
        cause.ask();
        const std::vector<InputEvent> events = Drain();
        ASSERT_EQ(events.size(), 1u) << cause.name;
        EXPECT_EQ(events[0].type, InputEvent::Type::Quit) << cause.name;

        WindowMessage message;
        EXPECT_FALSE(m_windows.PeekMessage(m_first, message)) << "a destroyed window gets no more messages";
        ASSERT_TRUE(m_windows.PeekMessage(m_second, message)) << cause.name;
        EXPECT_EQ(message, WindowMessage::Close) << cause.name;
        EXPECT_FALSE(m_windows.PeekMessage(m_second, message)) << cause.name << " asked once";
    }
}

TEST_F(SdlWindowSystemTest, TheOffscreenDriverIsADisplayWhenThePlayerChoseIt)
{
    // Starts with a text so that the empty string afterwards proves OpenDisplay cleared it, not
    // merely left it alone.
    std::string problem = "untouched";
    EXPECT_TRUE(m_windows.OpenDisplay(problem));
    EXPECT_EQ(problem, "");
}

// SDL falls back to a driver without windows when no window system answers; the game would then run
// unseen, so it stops, naming the display it tried.
TEST(SdlDisplay, AWindowlessFallBackIsAProblemNamingTheDisplayTried)
{
    struct Case
    {
        const char* driver;
        const char* chosen;
        const char* x11;
        const char* wayland;
        const char* problem;
    };
    // The first two rows have a driver with windows, and the next two a windowless driver that was
    // asked for by name, so none is a problem, even with DISPLAY at ":0". In the last three
    // nothing was chosen, so the same "offscreen" driver counts as a fall-back, and the text
    // depends on which display names are set.
    const Case cases[] = {
        {"x11", "", ":0", "", ""},
        {"wayland", "", "", "wayland-0", ""},
        {"offscreen", "offscreen", "", "", ""},
        {"dummy", "dummy", ":0", "", ""},
        {"offscreen", "", ":42", "",
         "no display to show the game on: the X display \":42\" cannot be opened (SDL fell back to its "
         "\"offscreen\" video driver, which has no windows)"},
        {"offscreen", "", "", "",
         "no display to show the game on: DISPLAY is not set (SDL fell back to its \"offscreen\" video "
         "driver, which has no windows)"},
        {"offscreen", "", ":42", "wayland-1",
         "no display to show the game on: the X display \":42\" cannot be opened, nor the Wayland display "
         "\"wayland-1\" (SDL fell back to its \"offscreen\" video driver, which has no windows)"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(WindowlessDisplayProblem(c.driver, c.chosen, c.x11, c.wayland), c.problem)
            << c.driver << " chosen \"" << c.chosen << "\" on \"" << c.x11 << "\"";
    }
}

TEST_F(SdlWindowSystemTest, DestroyTellsTheProcedureAtOnceAndOnlyOnce)
{
    // Leaves a close waiting in the queue, so that the peek after the destroy can show it was
    // discarded.
    m_windows.PostClose(m_first);
    m_windows.DestroyNativeWindow(m_first);
    m_windows.DestroyNativeWindow(m_first);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].window, m_first);
    EXPECT_EQ(g_delivered[0].message, WindowMessage::Destroy);
    WindowMessage message;
    EXPECT_FALSE(m_windows.PeekMessage(m_first, message)) << "its queued close was dropped";
    EXPECT_FALSE(SDL_GetWindowFlags(reinterpret_cast<SDL_Window*>(m_first)) & SDL_WINDOW_SHOWN);

    // Releasing (shutdown, or a restart replacing the window) says nothing to the procedure.
    m_windows.ReleaseNativeWindow(m_second);
    // Still the single Destroy of the first window: the release added no call.
    EXPECT_EQ(g_delivered.size(), 1u);
    // A late close for a window already released must leave nothing to read.
    m_windows.PostClose(m_second);
    EXPECT_FALSE(m_windows.PeekMessage(m_second, message));
    // Keeps TearDown from releasing the same window a second time.
    m_second = nullptr;
}

TEST_F(SdlWindowSystemTest, KeyAndMouseEventsKeepTheirScancodesButtonsAndPositions)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F;
    // Set for the first key and cleared for the second, so a repeat flag that was fixed or carried
    // over between events would fail one of the two checks.
    key.key.repeat = 1;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    key.key.keysym.scancode = SDL_SCANCODE_9;
    key.key.repeat = 0;
    SDL_PushEvent(&key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 12;
    button.button.y = 34;
    SDL_PushEvent(&button);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    SDL_PushEvent(&motion);

    const std::vector<InputEvent> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    // Written as numbers to pin the values the game receives: SDL_SCANCODE_F is 9, while the 9 key
    // is 38. Mixing up key codes and scancodes would show here.
    EXPECT_EQ(events[0].scancode, 9);
    EXPECT_TRUE(events[0].repeat);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(events[1].scancode, 38);
    EXPECT_FALSE(events[1].repeat);
    EXPECT_EQ(events[2].type, InputEvent::Type::MouseButtonDown);
    // SDL numbers the buttons left 1, middle 2, right 3.
    EXPECT_EQ(events[2].button, 3);
    EXPECT_EQ(events[2].x, 12);
    EXPECT_EQ(events[2].y, 34);
    EXPECT_EQ(events[3].type, InputEvent::Type::MouseMotion);
    EXPECT_EQ(events[3].x, 5);
    EXPECT_EQ(events[3].y, 6);
}
