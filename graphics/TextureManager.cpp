#include "graphics/TextureManager.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"

#include <algorithm>
#include <iostream>

namespace
{
// One line on standard error, outside the trace, so the player or author learns which file the error
// Gloop stands in for and why.
void TellStandIn(const std::string& file, DdsStatus status)
{
    const std::string problem = status == DdsStatus::Unreadable ? PathProblem(file, PathKind::File) : "";
    std::cerr << "glooptown: the texture " << ResolvedPath(file) << " "
              << (problem.empty() ? std::string("is ") + DescribeDdsStatus(status) : problem)
              << "; the error Gloop stands in for it\n";
}
} // namespace

void TextureManager::Init(GraphicsDevice* device, bool reload, const TextureTable& table)
{
    m_device = device;
    if (!reload)
    {
        return;
    }
    DestroyUploaded();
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

TextureHandle TextureManager::Upload(const std::string& file)
{
    // Compressed art stays compressed where the device draws it so; the image (decoded or not) is freed
    // as soon as the device has its copy.
    const bool keepBlocks = m_device->DrawsBlockTextures();
    TextureImage image;
    if (DdsReader::DecodeFile(ToPlatformPath(file), image, keepBlocks) != DdsStatus::Ok)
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
    info.status = DdsReader::InspectFile(ToPlatformPath(file), info.width, info.height);
    m_fileInfo.emplace(key, info);
    Entry entry;
    entry.file = file;
    if (info.status != DdsStatus::Ok)
    {
        entry.broken = file;
        entry.brokenStatus = info.status;
        entry.file = kErrorTexture;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (DdsReader::InspectFile(kErrorTexture, width, height) != DdsStatus::Ok)
        {
            Graphics::Stop(std::string("the error texture ") + kErrorTexture +
                           " cannot be loaded (it must lie in the working directory), so the texture " +
                           file + " has nothing to stand in for it");
        }
    }
    m_keys.emplace(key, number);
    m_textures.push_back(std::move(entry));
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

TextureHandle TextureManager::Handle(int number)
{
    if (number < 0 || number >= static_cast<int>(m_textures.size()) || m_device == nullptr)
    {
        return 0;
    }
    Entry& entry = m_textures[static_cast<std::size_t>(number)];
    if (!entry.uploaded)
    {
        entry.uploaded = true;
        // Told when first drawn, not when loaded: data that never reaches the screen is the checker's.
        if (!entry.broken.empty())
        {
            TellStandIn(entry.broken, entry.brokenStatus);
        }
        entry.texture = Upload(entry.file);
        // The file passed its check when it was loaded; if it has gone or changed since, the error
        // texture stands in, as it would have then.
        if (entry.texture == 0 && entry.file != kErrorTexture)
        {
            TellStandIn(entry.file, DdsStatus::Unreadable);
            entry.texture = Upload(kErrorTexture);
        }
        if (entry.texture == 0)
        {
            Graphics::Stop(std::string("the error texture ") + kErrorTexture +
                           " cannot be loaded (it must lie in the working directory), so the texture " +
                           entry.file + " has nothing to stand in for it");
        }
    }
    return entry.texture;
}

std::size_t TextureManager::UploadedCount() const
{
    return static_cast<std::size_t>(std::count_if(m_textures.begin(), m_textures.end(),
                                                  [](const Entry& entry) { return entry.uploaded; }));
}

const TextureFileInfo* TextureManager::FileInfo(const std::string& key) const
{
    const auto it = m_fileInfo.find(key);
    return it == m_fileInfo.end() ? nullptr : &it->second;
}

void TextureManager::DestroyUploaded()
{
    if (m_device == nullptr)
    {
        return;
    }
    for (const Entry& entry : m_textures)
    {
        if (entry.uploaded && entry.texture != 0)
        {
            m_device->DestroyTexture(entry.texture);
        }
    }
}

void TextureManager::Clear()
{
    DestroyUploaded();
    m_textures.clear();
    m_keys.clear();
    m_fileInfo.clear();
    m_device = nullptr;
}
