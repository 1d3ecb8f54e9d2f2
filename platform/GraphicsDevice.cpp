#include "platform/GraphicsDevice.h"

#include "platform/Assert.h"

namespace
{
GraphicsDevice* g_device = nullptr;
} // namespace

GraphicsDevice& GraphicsDevice::Current()
{
    GAME_ASSERT(g_device != nullptr, "GraphicsDevice");
    return *g_device;
}

void GraphicsDevice::Use(GraphicsDevice* device)
{
    g_device = device;
}
