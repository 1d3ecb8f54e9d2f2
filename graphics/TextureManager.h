// Graphics: every texture the game draws, loaded once from a DDS file and then known by a text key
// (usually the file's path as the data writes it; the built-in textures use short names). Textures are
// numbered in load order; a key that was never loaded draws texture number 0. A file that cannot be
// read or decoded is replaced by the error texture; when even that is missing the game stops with a
// message on standard error. Loading checks the file (its header and length) at once, but its texels go
// to the graphics device only when the texture is first drawn, so the memory held is that of the art
// the player has seen, not of every archetype the game knows. Owned by the graphics module, which also
// reloads everything from the keys when it restarts at another resolution.
#pragma once

#include "platform/GraphicsDevice.h"

#include <string>
#include <unordered_map>
#include <vector>

// Key -> texture number.
using TextureTable = std::unordered_map<std::string, int>;

// What loading a key's file gave: the reader's verdict and, when it decoded, the image's size.
struct TextureFileInfo
{
    DdsStatus status = DdsStatus::Ok;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class TextureManager
{
public:
    // The texture drawn in place of any file that cannot be loaded (working directory).
    static constexpr const char* kErrorTexture = "Character_Gloop_ErrorGloop.DDS";

    // Uses `device` (not owned; valid until Clear) from now on. With `reload` the textures are emptied
    // and every key of `table` holding ".DDS" is loaded again from the key itself, in texture-number
    // order; the others are skipped with "Texture Skipped " + key.
    void Init(GraphicsDevice* device, bool reload, const TextureTable& table);
    // Loads `file` (a game path) and files it under `key`; a key already present keeps its number.
    // Without a device (graphics not started) nothing is loaded.
    void Load(const std::string& key, const std::string& file);
    // Load, unless the key is present.
    void LoadIfAbsent(const std::string& key, const std::string& file);
    bool Has(const std::string& key) const;
    // Binds the key's texture to pixel-shader texture register `slot`. A key never loaded is added with
    // number 0.
    void Bind(const std::string& key, int slot);
    // The device texture the key draws with, as Bind would bind it (a key never loaded is added with
    // number 0).
    TextureHandle HandleFor(const std::string& key);
    // A copy of the key table (taken before a restart).
    TextureTable Table() const { return m_keys; }
    // Destroys every texture, empties the tables and forgets the device.
    void Clear();

    std::size_t Count() const { return m_textures.size(); }
    // Textures whose texels the device holds (drawn at least once since they were loaded).
    std::size_t UploadedCount() const;
    // What the first load of the key's file gave, or null for a key never loaded from a file. A file
    // that failed is drawn with the error texture, so readers of the data can name the problem.
    const TextureFileInfo* FileInfo(const std::string& key) const;
    // The device texture behind a number, uploaded now if it was not yet; 0 when out of range.
    TextureHandle Handle(int number);

private:
    // A loaded texture: the file its texels come from (the error texture's for a file that failed its
    // check) and, once uploaded, the device's texture.
    struct Entry
    {
        std::string file;
        // The file the error texture stands in for, told when it is first drawn; empty when none.
        std::string broken;
        DdsStatus brokenStatus = DdsStatus::Ok;
        bool uploaded = false;
        TextureHandle texture = 0;
    };

    TextureHandle Upload(const std::string& file);
    void DestroyUploaded();

    GraphicsDevice* m_device = nullptr;
    std::vector<Entry> m_textures;
    TextureTable m_keys;
    std::unordered_map<std::string, TextureFileInfo> m_fileInfo;
};
