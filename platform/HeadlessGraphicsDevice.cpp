/*
 * Records draws in place of showing them. The bound texture, constant blocks, bindings and blend
 * mode are held as state, and DrawQuad copies what the shaders would read into one record. Setup
 * starts again with normal blending and no bindings, so constant blocks must be bound after it for
 * their values to reach a record.
 */
#include "platform/HeadlessGraphicsDevice.h"

bool HeadlessGraphicsDevice::Setup(int width, int height, NativeWindow* window)
{
    // Counts attempts, including one made to fail.
    ++m_setups;
    if (m_failNextSetup)
    {
        // The request is used up here, so one Setup fails and the next can succeed.
        m_failNextSetup = false;
        return false;
    }
    m_setUp = true;
    m_width = width;
    m_height = height;
    m_window = window;
    m_blend = BlendMode::Normal;
    m_bindings.clear();
    return true;
}

bool HeadlessGraphicsDevice::CreateVertexBuffer(const Vertex* vertices, std::size_t count)
{
    m_vertices.assign(vertices, vertices + count);
    return true;
}

TextureHandle HeadlessGraphicsDevice::CreateTexture(const TextureImage& image, const std::string& label)
{
    // Compressed blocks are refused unless the device is set to draw them, which holds callers to
    // decoding first, as on a real device without block support.
    const bool blocks = image.format != TexelFormat::Rgba8;
    if (image.width == 0 || image.height == 0 || (blocks && !m_drawsBlockTextures))
    {
        return 0;
    }
    const TextureHandle texture = m_nextTexture++;
    m_textures[texture] = {label, image.format};
    return texture;
}

void HeadlessGraphicsDevice::DestroyTexture(TextureHandle texture)
{
    m_textures.erase(texture);
    if (m_boundTexture == texture)
    {
        m_boundTexture = 0;
    }
}

void HeadlessGraphicsDevice::BindTexture(TextureHandle texture, int slot)
{
    ++m_textureBinds;
    // Every bind is counted, but just slot 0 is remembered, as that is the one DrawQuad records.
    if (slot == 0)
    {
        m_boundTexture = texture;
    }
}

std::string HeadlessGraphicsDevice::TextureLabel(TextureHandle texture) const
{
    const auto found = m_textures.find(texture);
    return found == m_textures.end() ? std::string() : found->second.first;
}

TexelFormat HeadlessGraphicsDevice::TextureFormat(TextureHandle texture) const
{
    const auto found = m_textures.find(texture);
    // An unknown handle reads as Rgba8, so this cannot tell whether a texture exists.
    return found == m_textures.end() ? TexelFormat::Rgba8 : found->second.second;
}

void HeadlessGraphicsDevice::BindConstants(ConstantBlock block, ShaderStage stage, int slot)
{
    m_bindings[{stage, slot}] = Binding{true, block};
}

const HeadlessGraphicsDevice::Binding& HeadlessGraphicsDevice::BindingOf(ShaderStage stage, int slot) const
{
    // Static, because the function returns a reference that must outlive the call when the slot
    // has no binding.
    static const Binding kNone;
    const auto found = m_bindings.find({stage, slot});
    return found == m_bindings.end() ? kNone : found->second;
}

void HeadlessGraphicsDevice::Clear(float red, float green, float blue, float alpha)
{
    ++m_clears;
    m_clearColour = ColourConstants{red, green, blue, alpha};
}

void HeadlessGraphicsDevice::DrawQuad()
{
    // The shaders read the transform from vertex b1, the cell from vertex b2 and the colour from
    // pixel b2: record what a real device would find there, zero where nothing fitting is bound.
    Draw draw;
    // The label is copied, not the handle, so the record still names its texture after that
    // texture is destroyed.
    draw.texture = TextureLabel(m_boundTexture);
    const Binding& transform = BindingOf(ShaderStage::Vertex, 1);
    // The block's kind must fit too: with Colour bound to vertex b1, the transform stays at its
    // default.
    if (transform.bound && transform.block == ConstantBlock::Transform)
    {
        draw.transform = m_transform;
    }
    const Binding& frame = BindingOf(ShaderStage::Vertex, 2);
    if (frame.bound && frame.block == ConstantBlock::Frame)
    {
        draw.frame = m_frame;
    }
    const Binding& colour = BindingOf(ShaderStage::Pixel, 2);
    if (colour.bound && colour.block == ConstantBlock::Colour)
    {
        draw.colour = m_colour;
    }
    draw.blend = m_blend;
    m_draws.push_back(draw);
}

void HeadlessGraphicsDevice::Release()
{
    // Counts just the releases that end a successful Setup, so repeated calls add nothing. The
    // recorded draws are kept and can still be read.
    if (m_setUp)
    {
        ++m_releases;
    }
    m_setUp = false;
    m_window = nullptr;
}
