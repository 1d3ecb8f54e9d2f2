// Platform: the graphics device on OpenGL 3.3 core (entry points from libepoxy) over an SDL window.
// A window of the set-up size is drawn into straight. Only when the window has another size (fullscreen
// over a larger desktop) is the frame drawn into an offscreen colour buffer of the set-up size and
// stretched over the window at Present, so the picture keeps its size. The last frame can always be read
// back. Shaders are "VertexShader.glsl" and "PixelShader.glsl" in the working directory.
#pragma once

#include "platform/GraphicsDevice.h"

#include <set>

class GlGraphicsDevice : public GraphicsDevice
{
public:
    ~GlGraphicsDevice() override;

    bool Setup(int width, int height, NativeWindow* window) override;
    bool CreateVertexBuffer(const Vertex* vertices, std::size_t count) override;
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

private:
    bool CreateContext();
    bool BuildProgram();
    bool CreateFrameTarget();
    void WriteBlock(ConstantBlock block, const void* bytes, std::size_t size);

    // The SDL window (not owned; valid from Setup to Release) and our GL context on it.
    NativeWindow* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    unsigned m_program = 0;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    // Uniform buffers of the three constant blocks, indexed by ConstantBlock.
    unsigned m_blocks[3] = {};
    unsigned m_frameBuffer = 0;
    unsigned m_colourBuffer = 0;
    // Set by Clear for the frame it begins: drawn straight into the window, and whether Present has
    // moved that frame to the front buffer yet.
    bool m_direct = false;
    bool m_presented = false;
    bool m_doubleBuffered = true;
    // The offscreen buffer could not be made: frames go straight into the window, unscaled.
    bool m_frameTargetFailed = false;
    // Textures we made and not yet destroyed, so Release can free what is left.
    std::set<TextureHandle> m_textures;
};
