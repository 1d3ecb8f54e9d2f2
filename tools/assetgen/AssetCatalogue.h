// Asset generator: everything the game draws and plays, listed once with how it is made.
// Owns: the list of textures (game path, sheet layout, suggested scale, drawing) and sounds (game
// path, looping, synthesis). Depends on the raster and synth libraries beside it. Called by the
// generator program at build time and by the tests; the game itself never links it.
#pragma once

#include "tools/assetgen/raster/Canvas.h"
#include "tools/assetgen/raster/Image.h"
#include "tools/assetgen/synth/SoundBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen
{

struct TextureAsset
{
    // As the game's data writes it: relative to the working directory, backslash separators
    // ("..\Assets\Resources\Art\..." or a working-directory file such as "Box.DDS").
    std::string gamePath;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 1;
    int rows = 1;
    int frames = 1;
    // Transform scale that shows the texture at its intended size (the quad is 2 x 2 units at 1).
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::string description;
    std::function<Image()> draw;
};

// A sheet of `frames` equal cells in one row.
TextureAsset SheetAsset(std::string gamePath, int cellWidth, int cellHeight, int frames, float scaleX,
                        float scaleY, std::string description, std::function<Image()> draw);

struct SoundAsset
{
    std::string gamePath; // "..\Assets\Resources\Audio\...\Key.wav"; the game keys it by "Key"
    bool loops = false;
    std::string description;
    std::function<SoundBuffer()> make;
};

// Draws frame `frame` of `frames` into `canvas`, whose origin is the cell's top-left corner.
using FrameDrawer = std::function<void(Canvas& canvas, int frame, int frames)>;

class AssetCatalogue
{
public:
    // Every texture and sound the game ships, in catalogue order.
    static AssetCatalogue Build();

    void AddTexture(TextureAsset asset);
    // A one-row sheet of `frames` cells of cellWidth x cellHeight, drawn frame by frame.
    void AddSheet(const std::string& gamePath, int cellWidth, int cellHeight, int frames, float scaleX,
                  float scaleY, const std::string& description, FrameDrawer drawer);
    void AddSound(SoundAsset asset);

    const std::vector<TextureAsset>& Textures() const { return m_textures; }
    const std::vector<SoundAsset>& Sounds() const { return m_sounds; }

    // The catalogue as the Markdown tables level and archetype authors read (tools/ArtCatalogue.md).
    std::string ToMarkdown() const;

private:
    std::vector<TextureAsset> m_textures;
    std::vector<SoundAsset> m_sounds;
};

// The sound's key: the file stem of its game path.
std::string SoundKey(const SoundAsset& sound);

} // namespace assetgen
