// Platform: the headless graphics device for tests and replays. It draws nothing; it keeps the state
// the renderer sets (bound texture, the contents of the constant block bound to each register, blend
// mode) the way a real device would, and records a snapshot of it at every draw, so tests can check the
// renderer's drawing order and constants.
#pragma once

#include "platform/GraphicsDevice.h"

#include <map>
#include <utility>

class HeadlessGraphicsDevice : public GraphicsDevice
{
public:
    // What one DrawQuad would have shown.
    struct Draw
    {
        // Label of the texture bound to register 0 (the file it was read from), empty when none.
        std::string texture;
        TransformConstants transform{};
        FrameConstants frame{};
        ColourConstants colour{};
        BlendMode blend = BlendMode::Normal;
    };

    bool Setup(int width, int height, NativeWindow* window) override;
    bool CreateVertexBuffer(const Vertex* vertices, std::size_t count) override;
    bool DrawsBlockTextures() const override { return m_drawsBlockTextures; }
    TextureHandle CreateTexture(const TextureImage& image, const std::string& label) override;
    void DestroyTexture(TextureHandle texture) override;
    void BindTexture(TextureHandle texture, int slot) override;
    void Write(const TransformConstants& constants) override
    {
        m_transform = constants;
        ++m_writes[static_cast<int>(ConstantBlock::Transform)];
    }
    void Write(const FrameConstants& constants) override
    {
        m_frame = constants;
        ++m_writes[static_cast<int>(ConstantBlock::Frame)];
    }
    void Write(const ColourConstants& constants) override
    {
        m_colour = constants;
        ++m_writes[static_cast<int>(ConstantBlock::Colour)];
    }
    void BindConstants(ConstantBlock block, ShaderStage stage, int slot) override;
    void SetBlend(BlendMode mode) override { m_blend = mode; }
    void Clear(float red, float green, float blue, float alpha) override;
    void DrawQuad() override;
    void Present() override { ++m_presents; }
    void Release() override;
    bool ReadPixels(int, int, int, int, std::vector<std::uint8_t>&) override { return false; }

    // Makes the next Setup fail (as a missing shader would).
    void FailNextSetup() { m_failNextSetup = true; }
    // Whether the device takes compressed blocks (it does unless told otherwise, as Mesa does).
    void SetDrawsBlockTextures(bool draws) { m_drawsBlockTextures = draws; }

    bool IsSetUp() const { return m_setUp; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    NativeWindow* Window() const { return m_window; }
    std::size_t VertexCount() const { return m_vertices.size(); }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    // Draws since the last TakeDraws, in order.
    const std::vector<Draw>& Draws() const { return m_draws; }
    std::vector<Draw> TakeDraws() { return std::exchange(m_draws, {}); }
    int Presents() const { return m_presents; }
    // Writes of a constant block and texture binds since the device was made: what the renderer hands it.
    int Writes(ConstantBlock block) const { return m_writes[static_cast<int>(block)]; }
    int TextureBinds() const { return m_textureBinds; }
    int Clears() const { return m_clears; }
    const ColourConstants& ClearColour() const { return m_clearColour; }
    int Setups() const { return m_setups; }
    int Releases() const { return m_releases; }
    // Textures created and not yet destroyed.
    std::size_t LiveTextures() const { return m_textures.size(); }
    // Label of a live texture, or empty.
    std::string TextureLabel(TextureHandle texture) const;
    // The texel format a live texture was uploaded in (RGBA8 for one not live).
    TexelFormat TextureFormat(TextureHandle texture) const;

private:
    // What a constant register holds: a block, or nothing.
    struct Binding
    {
        bool bound = false;
        ConstantBlock block = ConstantBlock::Transform;
    };
    const Binding& BindingOf(ShaderStage stage, int slot) const;

    bool m_setUp = false;
    bool m_failNextSetup = false;
    bool m_drawsBlockTextures = true;
    int m_width = 0;
    int m_height = 0;
    NativeWindow* m_window = nullptr;
    int m_setups = 0;
    int m_releases = 0;
    std::vector<Vertex> m_vertices;
    // Label and texel format of each live texture.
    std::map<TextureHandle, std::pair<std::string, TexelFormat>> m_textures;
    TextureHandle m_nextTexture = 1;
    TextureHandle m_boundTexture = 0;
    TransformConstants m_transform{};
    FrameConstants m_frame{};
    ColourConstants m_colour{};
    std::map<std::pair<ShaderStage, int>, Binding> m_bindings;
    BlendMode m_blend = BlendMode::Normal;
    std::vector<Draw> m_draws;
    int m_presents = 0;
    int m_writes[3] = {};
    int m_textureBinds = 0;
    int m_clears = 0;
    ColourConstants m_clearColour{};
};
