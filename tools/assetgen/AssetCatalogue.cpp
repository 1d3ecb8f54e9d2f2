/*
 * Gathers the descriptions of the game's textures and sounds in one catalogue and writes them out
 * as a Markdown document. Build starts with an empty catalogue and hands it to one function per
 * group of art or sound, which fill it through the Add methods. A texture entry carries its
 * measurements together with a function that draws it, so nothing is drawn while the catalogue is
 * filled. ToMarkdown reads just the measurements and texts, and names each sound by the key that
 * SoundKey cuts from its path.
 */
#include "tools/assetgen/AssetCatalogue.h"

#include "tools/assetgen/art/BuiltInArt.h"
#include "tools/assetgen/art/EffectArt.h"
#include "tools/assetgen/art/EnvironmentArt.h"
#include "tools/assetgen/art/GloopArt.h"
#include "tools/assetgen/art/UiArt.h"
#include "tools/assetgen/art/VozerArt.h"
#include "tools/assetgen/raster/SpriteSheet.h"
#include "tools/assetgen/sound/GameMusic.h"
#include "tools/assetgen/sound/GameSounds.h"

#include <cstdio>
#include <sstream>

namespace assetgen
{

namespace
{

// "%g" drops trailing zeros, so 1.0f becomes "1" and 0.75f "0.75", and keeps six significant
// digits at most. That always fits in 32 characters.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

} // namespace

// For art whose `draw` makes the whole sheet in one go; AddSheet is for art drawn cell by cell.
// The asset is returned, not added, so the caller can still change it before passing it to
// AddTexture.
TextureAsset SheetAsset(std::string gamePath, int cellWidth, int cellHeight, int frames, float scaleX,
                        float scaleY, std::string description, std::function<Image()> draw)
{
    TextureAsset t;
    t.gamePath = std::move(gamePath);
    t.cellWidth = cellWidth;
    t.cellHeight = cellHeight;
    t.columns = frames;
    t.frames = frames;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.description = std::move(description);
    t.draw = std::move(draw);
    return t;
}

// The order of these calls is the order of the rows in the tables that ToMarkdown writes.
AssetCatalogue AssetCatalogue::Build()
{
    AssetCatalogue catalogue;
    AddBuiltInArt(catalogue);
    AddVozerArt(catalogue);
    AddGloopArt(catalogue);
    AddEnvironmentArt(catalogue);
    AddEffectArt(catalogue);
    AddUiArt(catalogue);
    AddGameMusic(catalogue);
    AddGameSounds(catalogue);
    return catalogue;
}

void AssetCatalogue::AddTexture(TextureAsset asset)
{
    m_textures.push_back(std::move(asset));
}

void AssetCatalogue::AddSheet(const std::string& gamePath, int cellWidth, int cellHeight, int frames,
                              float scaleX, float scaleY, const std::string& description, FrameDrawer drawer)
{
    TextureAsset asset;
    asset.gamePath = gamePath;
    asset.cellWidth = cellWidth;
    asset.cellHeight = cellHeight;
    asset.columns = frames;
    asset.rows = 1;
    asset.frames = frames;
    asset.scaleX = scaleX;
    asset.scaleY = scaleY;
    asset.description = description;
    // The closure outlives this call, so it holds copies of the sizes and takes over the drawer.
    // Each call makes a new sheet, which means the asset can be drawn more than once.
    asset.draw = [cellWidth, cellHeight, frames, drawer = std::move(drawer)]
    {
        SpriteSheet sheet(cellWidth, cellHeight, frames);
        for (int i = 0; i < frames; ++i)
        {
            Canvas cell = sheet.Cell(i);
            // The drawer gets the frame's index and the total, so it can work out how far the
            // animation has come: with 4 frames it is called with 0 to 3.
            drawer(cell, i, frames);
        }
        return sheet.TakeImage();
    };
    m_textures.push_back(std::move(asset));
}

void AssetCatalogue::AddSound(SoundAsset asset)
{
    m_sounds.push_back(std::move(asset));
}

std::string AssetCatalogue::ToMarkdown() const
{
    std::ostringstream out;
    out << "# Art and sound catalogue\n\n"
        << "Everything below is drawn and synthesised by `glooptown_assetgen` at build time into the staged\n"
        << "tree (`build/stage`); nothing here is committed. Paths are written as the data writes them.\n\n"
        << "Sheets are one row of equal cells, numbered from 0 at the left: \"Rows\" 1, \"Columns\" = the\n"
        << "frame count. The quad is 2 x 2 world units at Transform scale 1; a level is 32 x 18 units at "
           "the\n"
        << "default zoom. The suggested scale shows the art at its intended size and keeps the cell's\n"
        << "aspect. Characters stand on the bottom edge of their cell; creatures are centred in theirs so\n"
        << "they can spin; props fill their cell.\n\n"
        << "## Textures\n\n"
        << "| Game path | Rows | Columns | Frames | Cell (px) | Scale | What it is |\n"
        << "|---|---|---|---|---|---|---|\n";
    for (const TextureAsset& t : m_textures)
    {
        // A sheet of four 128 x 128 cells at scale 1.5 gives "1 | 4 | 4 | 128x128 | 1.5, 1.5". The
        // description goes in as it is, so a '|' or a line break in it would break the table row.
        out << "| " << t.gamePath << " | " << t.rows << " | " << t.columns << " | " << t.frames << " | "
            << t.cellWidth << "x" << t.cellHeight << " | " << Number(t.scaleX) << ", " << Number(t.scaleY)
            << " | " << t.description << " |\n";
    }
    out << "\n## Sounds\n\n"
        << "The game keys sounds by file stem at any depth under \"..\\Assets\\Resources\\Audio\\\".\n"
        << "All are 16-bit PCM WAV at 44100 Hz; music is stereo, effects mono.\n\n"
        << "| Key | File | Loops | What it is |\n"
        << "|---|---|---|---|\n";
    for (const SoundAsset& s : m_sounds)
    {
        out << "| " << SoundKey(s) << " | " << s.gamePath << " | " << (s.loops ? "yes" : "no") << " | "
            << s.description << " |\n";
    }
    return out.str();
}

// "..\Assets\Resources\Audio\Theme.wav" gives "Theme". The folders are cut off first, so the dots
// of ".." can't be taken for the extension. Just the last dot counts: "a.b.wav" gives "a.b", and a
// name without one is kept whole.
std::string SoundKey(const SoundAsset& sound)
{
    const std::size_t slash = sound.gamePath.find_last_of('\\');
    const std::string name = slash == std::string::npos ? sound.gamePath : sound.gamePath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace assetgen
