/*
 * Keeps one process-wide, unowned tool pointer that starts out null.
 */
#include "game/DevelopmentTool.h"

namespace
{
DevelopmentTool* g_tool = nullptr;
}

DevelopmentTool* DevelopmentTool::Current()
{
    return g_tool;
}

void DevelopmentTool::Use(DevelopmentTool* tool)
{
    g_tool = tool;
}
