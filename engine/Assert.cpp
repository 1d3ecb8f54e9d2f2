/*
 * Reports a broken check on standard error, flushed before abort ends the process.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

void AssertFailed(const char* expression, const char* unit, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", expression, unit, file, line);
    std::fflush(stderr);
    std::abort();
}
