// Engine core: checks for programming errors. They stay on in every build: a broken invariant of
// the math types or a manager is a bug in the game, never a data error (data errors go to the trace).
// Header only, so the platform layer below the engine can check its own invariants too.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void AssertFailed(const char* expression, const char* unit, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", expression, unit, file, line);
    std::fflush(stderr);
    std::abort();
}

#define GAME_ASSERT(expression, unit)                                                                        \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
        {                                                                                                    \
            AssertFailed(#expression, unit, __FILE__, __LINE__);                                             \
        }                                                                                                    \
    } while (false)
