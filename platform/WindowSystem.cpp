/*
 * Holds the one installed window system: Use sets it, Current asserts it and returns it.
 */
#include "platform/WindowSystem.h"

#include "platform/Assert.h"

namespace
{
WindowSystem* g_system = nullptr;
} // namespace

WindowSystem& WindowSystem::Current()
{
    GAME_ASSERT(g_system != nullptr, "WindowSystem");
    return *g_system;
}

void WindowSystem::Use(WindowSystem* system)
{
    g_system = system;
}
