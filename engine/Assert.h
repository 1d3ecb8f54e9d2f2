// Engine core: checks for programming errors. They stay on in every build: a broken invariant of
// the math types or a manager is a bug in the game, never a data error (data errors go to the trace).
#pragma once

[[noreturn]] void AssertFailed(const char* expression, const char* unit, const char* file, int line);

#define GAME_ASSERT(expression, unit)                                                                      \
    do                                                                                                     \
    {                                                                                                      \
        if (!(expression))                                                                                 \
        {                                                                                                  \
            AssertFailed(#expression, unit, __FILE__, __LINE__);                                           \
        }                                                                                                  \
    } while (false)
