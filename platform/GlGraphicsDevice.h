// Platform: the graphics device on OpenGL 3.3 core (entry points from libepoxy), or WebGL 2 in a browser,
// over an SDL window. A window of the set-up size is drawn into straight. Only when the window has another
// size (fullscreen over a larger desktop) is the frame drawn into an offscreen colour buffer of the set-up
// size and stretched over the window at Present, so the picture keeps its size. The last frame can always be
// read back. Shaders are "VertexShader.glsl" and "PixelShader.glsl" in the working directory.
//
// Quads are drawn in batches: each DrawQuad records the matrix and sheet cell its vertex registers hold,
// and the quads asked for under one texture, blend mode and colour go to the driver together as one
// instanced draw when any of those changes, when the batch is full, and before a clear, a present or a
// read-back. Instances are drawn in order, so the picture is that of one draw per quad. A batch of a
// texture whose every texel is opaque, drawn unchanged with normal blending, is drawn with blending off:
// source over destination at alpha 1 is the source itself, and the software renderer is spared reading
// back what lies under the quad.
#pragma once

#include "platform/GraphicsDevice.h"

#include <map>

class GlGraphicsDevice : public GraphicsDevice
{
public:
    // One quad of a batch as the vertex shader reads it (std140): the x, y and w rows of its combined
    // matrix, then frame index, columns, rows and a spare.
    struct QuadRecord
    {
        float rows[12];
        float cell[4];
    };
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
    // offscreen buffer to be stretched.
    bool DrawsStraightIntoWindow() const { return m_direct; }
    // Instanced draws handed to the driver since the device was made.
    int BatchesDrawn() const { return m_batchesDrawn; }

private:
    bool CreateContext();
    bool BuildProgram();
    bool CreateFrameTarget();
    // Draws the pending quads, if any.
    void Flush();

    // The SDL window (not owned; valid from Setup to Release) and our GL context on it.
    NativeWindow* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    unsigned m_program = 0;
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
    // The state the pending quads are drawn with.
    unsigned m_boundTexture = 0;
    BlendMode m_blend = BlendMode::Normal;
    bool m_blendSet = false;
    std::vector<QuadRecord> m_batch;
    int m_batchesDrawn = 0;
    unsigned m_frameBuffer = 0;
    unsigned m_colourBuffer = 0;
    // Set by Clear for the frame it begins: drawn straight into the window, and whether Present has
    // moved that frame to the front buffer yet.
    bool m_direct = false;
    bool m_presented = false;
    bool m_doubleBuffered = true;
    // The context has GL_EXT_texture_compression_s3tc: BC textures stay compressed in its memory.
    bool m_drawsBlockTextures = false;
    // The offscreen buffer could not be made: frames go straight into the window, unscaled.
    bool m_frameTargetFailed = false;
    // Textures we made and not yet destroyed (so Release can free what is left), each with whether every
    // texel is fully opaque.
    std::map<TextureHandle, bool> m_textures;
    // Whether the colour constants are all zero (textures drawn unchanged), and whether GL blending is on.
    bool m_plainColour = true;
    bool m_blending = true;
};
