// Platform: the graphics device on OpenGL 3.3 core (entry points from libepoxy), or WebGL 2 in a browser,
// over an SDL window. The picture keeps its shape in a window of any size (resized by the player, or
// fullscreen over a desktop of another size or shape): it fills the window's letterbox
// (platform/Letterbox), the bars black. It is drawn straight into the window, at the letterbox's size;
// with the choice below, a window of another size than the set-up size gets the frame drawn into an
// offscreen colour buffer of the set-up size instead, scaled into the letterbox at Present. Shaders are
// "VertexShader.glsl" and "PixelShader.glsl" in the working directory.
//
// Quads are drawn in batches: each DrawQuad records the matrix and the texture rectangle of the sheet
// cell its vertex registers hold, and the quads asked for under one texture, blend mode and colour go to
// the driver together as one instanced draw when any of those changes, when the batch is full, and before
// a clear, a present or a read-back. Instances are drawn in order, so the picture is that of one draw per
// quad.
//
// What the picture does not need is not drawn, and the picture stays the same:
// - a quad of a texture whose every texel is opaque, drawn unchanged with normal blending, is drawn with
//   blending off (source over destination at alpha 1 is the source itself);
// - the first quad onto a black clear is drawn with normal blending when additive is asked for (over
//   black the two give the same colour);
// - a quad showing its texture one texel to one pixel samples the nearest texel (linear filtering at
//   texel centres reads that texel alone);
// - on a software rasteriser, a quad showing a whole decoded texture at another size, on whole pixels
//   (a stretched background, a tile drawn smaller), shows a copy drawn once at that size (Resized),
//   texel for pixel;
// - a large quad of a decoded texture with empty or opaque parts is cut into pieces (QuadPieces): empty
//   pieces are left out, opaque ones drawn without blending where normal blending is asked for.
// On a software rasteriser (llvmpipe, softpipe, SwiftShader, or any device without S3TC) every texture is
// decoded to RGBA8, which it samples far faster than compressed blocks; a real graphics card keeps them
// compressed.
#pragma once

#include "platform/GraphicsDevice.h"
#include "platform/Letterbox.h"
#include "platform/QuadPieces.h"

#include <map>

class GlGraphicsDevice : public GraphicsDevice
{
public:
    // How the device draws; the game takes the defaults. Tests and tools compare against the others.
    struct Choices
    {
        // Keep compressed textures compressed wherever the context has S3TC, software rasteriser or not.
        bool keepBlocksOnSoftware = false;
        // Leave out what the picture does not need (see above, all but the opaque-texture rule); without
        // them every quad is drawn whole, filtered linearly, blended as asked, by the tinted program.
        bool shortcuts = true;
        // Draw the picture at its own size into an offscreen buffer wherever the window has another
        // size, and scale it into the window at Present, so it can always be read back at its own size
        // (the tools and tests that compare pictures). The game draws a window of another size
        // straight, at the letterbox's size: a smaller window costs a software rasteriser a third of
        // the scaled way, and nothing is filtered twice.
        bool pictureAtOwnSize = false;
    };

    GlGraphicsDevice() = default;
    explicit GlGraphicsDevice(const Choices& choices) : m_choices(choices) {}

    // One quad of a batch as the vertex shader reads it.
    using QuadRecord = DeviceQuad;
    static constexpr std::size_t kBatchQuads = 128;

    ~GlGraphicsDevice() override;

    bool Setup(int width, int height, NativeWindow* window) override;
    bool CreateVertexBuffer(const Vertex* vertices, std::size_t count) override;
    bool DrawsBlockTextures() const override { return m_drawsBlockTextures; }
    TextureHandle CreateTexture(const TextureImage& image, const std::string& label) override;
    void DestroyTexture(TextureHandle texture) override;
    void BindTexture(TextureHandle texture, int slot) override;
    void Write(const TransformConstants& constants) override;
    void Write(const FrameConstants& constants) override;
    void Write(const ColourConstants& constants) override;
    void BindConstants(ConstantBlock block, ShaderStage stage, int slot) override;
    void SetBlend(BlendMode mode) override;
    void Clear(float red, float green, float blue, float alpha) override;
    void DrawQuad() override;
    void Present() override;
    void Release() override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) override;

    // True when the latest frame went straight into the window, false when it went through the
    // offscreen buffer to be scaled.
    bool DrawsStraightIntoWindow() const { return m_direct; }
    // Where the latest frame's picture lies in the window (drawable pixels, y down from the top).
    const PictureRect& WindowPicture() const { return m_windowPicture; }
    // The window's pixels as the player sees them after Present (bars included), rows from the top;
    // false before a Present or outside the window. For tests.
    bool ReadWindowPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);
    // Instanced draws handed to the driver since the device was made.
    int BatchesDrawn() const { return m_batchesDrawn; }
    // True when the context draws with a software rasteriser (its textures are then decoded).
    bool IsSoftwareRasteriser() const { return m_softwareRasteriser; }
    // True when GL_RENDERER names a software rasteriser.
    static bool NamesSoftwareRasteriser(const char* renderer);

private:
    bool CreateContext();
    bool BuildProgram();
    // One program of the two shader files, the pixel shader compiled with `pixelDefines`; 0 on failure
    // (the reason on standard error). A `tinted` program must have the colour constants' block.
    unsigned LinkProgram(const char* pixelDefines, bool tinted);
    bool CreateFrameTarget();
    // How the pending quads are drawn.
    struct BatchState
    {
        bool blending = true;
        BlendMode blend = BlendMode::Normal;
        bool nearest = false;
        bool operator==(const BatchState&) const = default;
    };
    // What the device knows of a texture it made.
    struct TextureInfo
    {
        // Every texel is fully opaque.
        bool opaque = false;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // Known for decoded textures only.
        TexelCoverage coverage;
    };

    // A copy of a decoded texture, drawn once (linear filtering, as the quad would show it) at the size a
    // quad shows it, so the quad can copy it texel for pixel instead of filtering every frame.
    struct Resized
    {
        TextureHandle source = 0;
        int width = 0;
        int height = 0;
        unsigned name = 0;
        TextureInfo info;
        std::uint64_t used = 0;
    };
    // Texels of all copies kept at once (two full screens: a level's background and the main menu's
    // glow); the copy drawn longest ago goes first.
    static constexpr std::size_t kMostResizedTexels = 2 * 1920 * 1080;

    // Draws `quad` of a texture the device knows as `texture` (null: not one of ours).
    void DrawRecord(const QuadRecord& quad, const TextureInfo* texture);
    // The copy of `source` at width x height pixels, made now if it is not kept; null when it cannot be.
    const Resized* ResizedFor(TextureHandle source, const TextureInfo& info, int width, int height);
    void ForgetResized(TextureHandle source);
    // Adds a quad to the batch, drawing the pending ones first when they are drawn another way.
    void Append(const QuadRecord& quad, const BatchState& state);
    // Draws the pending quads, if any.
    void Flush();

    Choices m_choices;
    // The SDL window (not owned; valid from Setup to Release) and our GL context on it.
    NativeWindow* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    // The pixel shader as written (tinted: it reads the colour constants), as for quads drawn unchanged,
    // and the one GL uses now.
    unsigned m_program = 0;
    unsigned m_untintedProgram = 0;
    unsigned m_usedProgram = 0;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    // Uniform buffers of the pending quads and of the colour constants.
    unsigned m_quadBlock = 0;
    unsigned m_colourBlock = 0;
    // What was last written to the vertex blocks, and which block each vertex register (b1, b2) holds.
    TransformConstants m_transform{};
    FrameConstants m_frame{};
    ConstantBlock m_vertexRegisters[2] = {ConstantBlock::Transform, ConstantBlock::Frame};
    bool m_vertexRegisterBound[2] = {false, false};
    // The texture and blend mode the renderer asked for, and how the pending quads are drawn.
    unsigned m_boundTexture = 0;
    BlendMode m_blend = BlendMode::Normal;
    BatchState m_batchState;
    std::vector<QuadRecord> m_batch;
    std::vector<QuadPiece> m_pieces;
    int m_batchesDrawn = 0;
    unsigned m_frameBuffer = 0;
    unsigned m_colourBuffer = 0;
    // Set by Clear for the frame it begins: drawn straight into the window, and whether Present has
    // moved that frame to the front buffer yet.
    bool m_direct = false;
    bool m_presented = false;
    // The picture's place in the window, and the viewport the frame is drawn with (GL's pixels, from
    // the bottom): the whole picture, or its letterbox when drawn straight into a window of another size.
    PictureRect m_windowPicture;
    PictureRect m_viewport;
    bool m_doubleBuffered = true;
    // The context has GL_EXT_texture_compression_s3tc and is no software rasteriser: BC textures stay
    // compressed in its memory.
    bool m_drawsBlockTextures = false;
    bool m_softwareRasteriser = false;
    // Set by Clear: the frame was cleared to black and nothing has been drawn onto it since.
    bool m_clearedBlack = false;
    bool m_drawnSinceClear = false;
    // The offscreen buffer could not be made: frames go straight into the window, unscaled.
    bool m_frameTargetFailed = false;
    // Textures we made and not yet destroyed (so Release can free what is left).
    std::map<TextureHandle, TextureInfo> m_textures;
    std::vector<Resized> m_resized;
    std::uint64_t m_resizedDraws = 0;
    // Whether the colour constants are all zero (textures drawn unchanged); what GL blends and samples
    // with now.
    bool m_plainColour = true;
    bool m_blending = true;
    BlendMode m_glBlend = BlendMode::Normal;
    bool m_nearest = false;
    unsigned m_nearestSampler = 0;
};
