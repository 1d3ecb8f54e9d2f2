/*
 * Keeps the one installed device, which is null until Use is called, and gives devices a two-pass
 * way to draw a quad with an overlay.
 */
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

void GraphicsDevice::DrawQuadWithOverlay(TextureHandle overlay, float strength)
{
    // This must come first: it draws with the caller's texture, blend mode and colour, all of
    // which the next lines replace.
    DrawQuad();
    SetBlend(BlendMode::Additive);
    Write(ColourConstants{0.0f, 0.0f, 0.0f, strength});
    BindTexture(overlay, 0);
    DrawQuad();
    // Every other item draws its texture unchanged.
    Write(ColourConstants{0.0f, 0.0f, 0.0f, 0.0f});
}
