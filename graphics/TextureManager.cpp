#include "graphics/TextureManager.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"

#include <algorithm>

void TextureManager::Init(GraphicsDevice* device, bool reload, const TextureTable& table)
{
    m_device = device;
    if (!reload)
    {
        return;
    }
    for (TextureHandle texture : m_textures)
    {
        m_device->DestroyTexture(texture);
    }
    m_textures.clear();
    m_keys.clear();
    m_fileInfo.clear();

    // A hash map has no order of its own: reload in the order the textures were first loaded, so a
    // restart behaves the same on every machine.
    std::vector<std::pair<std::string, int>> entries(table.begin(), table.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b)
              { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    for (const auto& [key, number] : entries)
    {
        if (key.find(".DDS") != std::string::npos)
        {
            Load(key, key);
        }
        else
        {
            Trace::Stream() << "Texture Skipped " << key << "\n";
        }
    }
}

TextureHandle TextureManager::Upload(const std::string& file, TextureFileInfo* info)
{
    // Compressed art stays compressed where the device draws it so; the image (decoded or not) is freed
    // as soon as the device has its copy.
    const bool keepBlocks = m_device->DrawsBlockTextures();
    TextureImage image;
    const DdsStatus status = DdsReader::DecodeFile(ToPlatformPath(file), image, keepBlocks);
    if (info != nullptr)
    {
        *info = {status, image.width, image.height};
    }
    if (status != DdsStatus::Ok)
    {
        return 0;
    }
    const TextureHandle texture = m_device->CreateTexture(image, file);
    if (texture != 0 || image.format == TexelFormat::Rgba8)
    {
        return texture;
    }
    // A device that refuses the blocks after all gets them decoded.
    if (DdsReader::DecodeFile(ToPlatformPath(file), image) != DdsStatus::Ok)
    {
        return 0;
    }
    return m_device->CreateTexture(image, file);
}

void TextureManager::Load(const std::string& key, const std::string& file)
{
    if (m_device == nullptr)
    {
        return;
    }
    const int number = static_cast<int>(m_textures.size());
    TextureFileInfo info;
    TextureHandle texture = Upload(file, &info);
    m_fileInfo.emplace(key, info);
    if (texture == 0)
    {
        texture = Upload(kErrorTexture, nullptr);
    }
    if (texture == 0)
    {
        Graphics::Stop(std::string("the error texture ") + kErrorTexture +
                       " cannot be loaded (it must lie in the working directory), so the texture " + file +
                       " has nothing to stand in for it");
    }
    m_keys.emplace(key, number);
    m_textures.push_back(texture);
}

void TextureManager::LoadIfAbsent(const std::string& key, const std::string& file)
{
    if (!Has(key))
    {
        Load(key, file);
    }
}

bool TextureManager::Has(const std::string& key) const
{
    return m_keys.find(key) != m_keys.end();
}

void TextureManager::Bind(const std::string& key, int slot)
{
    const TextureHandle texture = HandleFor(key);
    if (m_device != nullptr)
    {
        m_device->BindTexture(texture, slot);
    }
}

TextureHandle TextureManager::HandleFor(const std::string& key)
{
    return Handle(m_keys.emplace(key, 0).first->second);
}

TextureHandle TextureManager::Handle(int number) const
{
    if (number < 0 || number >= static_cast<int>(m_textures.size()))
    {
        return 0;
    }
    return m_textures[static_cast<std::size_t>(number)];
}

const TextureFileInfo* TextureManager::FileInfo(const std::string& key) const
{
    const auto it = m_fileInfo.find(key);
    return it == m_fileInfo.end() ? nullptr : &it->second;
}

void TextureManager::Clear()
{
    if (m_device != nullptr)
    {
        for (TextureHandle texture : m_textures)
        {
            m_device->DestroyTexture(texture);
        }
    }
    m_textures.clear();
    m_keys.clear();
    m_fileInfo.clear();
    m_device = nullptr;
}
