/*
 * Holds the process-wide input source, which Use replaces and Current asserts is installed.
 */
#include "platform/InputSource.h"

#include "platform/Assert.h"

namespace
{
InputSource* g_source = nullptr;
} // namespace

InputSource& InputSource::Current()
{
    GAME_ASSERT(g_source != nullptr, "InputSource");
    return *g_source;
}

void InputSource::Use(InputSource* source)
{
    g_source = source;
}
