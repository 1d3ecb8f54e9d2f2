// Platform: the graphics device seam, the layer under the renderer. It draws textured quads into the
// game window: textures uploaded as decoded RGBA8 or, where the device can, as compressed blocks, three
// constant blocks through which the renderer hands each quad its matrix, sprite-sheet cell and colour, two
// blend modes, a black clear and presentation without vertical sync. The game installs the OpenGL 3.3 device;
// tests and replays install the headless device, which records what every draw would show. The program that
// links them chooses, never a setting. Knows nothing of draw lists or game objects; the renderer
// (graphics/Graphics) is its only caller.
#pragma once

#include "platform/DdsReader.h"
#include "platform/WindowSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One corner of the quad, 32 bytes: position, texture coordinates (0, 0 at the top-left), colour.
struct Vertex
{
    float x, y, z;
    float u, v;
    float red, green, blue;
};
static_assert(sizeof(Vertex) == 32, "the vertex layout is 32 bytes");

// 128 bytes: two row-major 4x4 matrices. `combined` is projection x view x world of the quad being
// drawn and transforms column vectors; `second` is always the identity.
struct TransformConstants
{
    float combined[16];
    float second[16];
};
static_assert(sizeof(TransformConstants) == 128, "TransformConstants is 128 bytes");

// 16 bytes: the sprite-sheet cell. Cells are numbered row by row from the top-left.
struct FrameConstants
{
    float frame;
    float columns;
    float rows;
    float unused;
};
static_assert(sizeof(FrameConstants) == 16, "FrameConstants is 16 bytes");

// 16 bytes. All zero: the texture is drawn unchanged. The fourth component is the strength of the
// "please" overlay of the main-menu background.
struct ColourConstants
{
    float red;
    float green;
    float blue;
    float alpha;
};
static_assert(sizeof(ColourConstants) == 16, "ColourConstants is 16 bytes");

enum class ConstantBlock
{
    Transform,
    Frame,
    Colour,
};

enum class ShaderStage
{
    Vertex,
    Pixel,
};

enum class BlendMode
{
    // Colour: source x source alpha + destination x (1 - source alpha); alpha: source.
    Normal,
    // Colour: source x source alpha + destination; alpha: source.
    Additive,
};

// A texture owned by the device; 0 is never a texture.
using TextureHandle = std::uint32_t;

class GraphicsDevice
{
public:
    virtual ~GraphicsDevice() = default;

    // Starts the device for `window` (not owned; it must stay valid until Release) at `width` x `height`
    // pixels: shaders, constant blocks, normal blending. On failure writes the reason (the GL log for a
    // shader) to standard error and returns false; the caller stops the game.
    virtual bool Setup(int width, int height, NativeWindow* window) = 0;
    // Keeps `count` vertices (six for the quad) for every later draw and binds them.
    virtual bool CreateVertexBuffer(const Vertex* vertices, std::size_t count) = 0;
    // True when the device draws block-compressed textures (BC1, BC2, BC3) as they are, so they stay
    // compressed in its memory; otherwise every texture must come decoded to RGBA8.
    virtual bool DrawsBlockTextures() const = 0;
    // Uploads an image (RGBA8, or blocks when DrawsBlockTextures); 0 when the device cannot. `label`
    // names the file it came from.
    virtual TextureHandle CreateTexture(const TextureImage& image, const std::string& label) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // Binds a texture to pixel-shader texture register `slot`.
    virtual void BindTexture(TextureHandle texture, int slot) = 0;

    virtual void Write(const TransformConstants& constants) = 0;
    virtual void Write(const FrameConstants& constants) = 0;
    virtual void Write(const ColourConstants& constants) = 0;
    // Binds a constant block to register `slot` of a shader stage: the renderer uses vertex b1
    // (Transform), vertex b2 (Frame) and pixel b2 (Colour).
    virtual void BindConstants(ConstantBlock block, ShaderStage stage, int slot) = 0;

    virtual void SetBlend(BlendMode mode) = 0;
    virtual void Clear(float red, float green, float blue, float alpha) = 0;
    // Draws the six vertices as two triangles with the bound texture, constants and blend mode.
    virtual void DrawQuad() = 0;
    // Draws the quad as DrawQuad does, then `overlay` over the same quad and sheet cell, additively, its
    // alpha scaled by `strength` (above 0): the main menu's pulsing glow. Afterwards `overlay` is bound to
    // register 0, the blend mode is additive and the colour constants are all zero. A device may draw
    // both in one pass where that gives the same picture.
    virtual void DrawQuadWithOverlay(TextureHandle overlay, float strength);
    // Shows the frame at once (no wait for the vertical blank).
    virtual void Present() = 0;
    // Frees everything Setup made. Safe to call when not set up, and more than once.
    virtual void Release() = 0;

    // The pixels of the last frame drawn, rows from the top, four bytes each; false when the device has
    // no pixels (the headless device). For tests.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) = 0;

    // The device the renderer uses; must be installed before Graphics::Init.
    static GraphicsDevice& Current();
    // Installs `device` (not owned; it must outlive every use).
    static void Use(GraphicsDevice* device);
};
