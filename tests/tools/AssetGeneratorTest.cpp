/*
 * Checks the asset generator against the catalogue committed in the source tree. One test compares
 * the catalogue text itself, another the names that must be in it, a third runs the generator
 * twice and compares the files byte by byte, and the last makes a run fail. The third test takes
 * its file list and sizes from the committed tables, parsed by ReadCatalogue, not from the
 * catalogue object it hands to the generator.
 */
#include "tools/assetgen/AssetGenerator.h"

#include "tools/assetgen/AssetCatalogue.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using assetgen::AssetCatalogue;
using assetgen::AssetGenerator;

namespace
{

// Opens at the end so that tellg gives the size. A missing file gives an empty string, which the
// callers' size and equality checks then report.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
    {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Splits one markdown table row into trimmed cells. The text before the first bar is thrown away,
// so "| a | 2 |" gives "a" and "2"; a cell of spaces becomes an empty string.
std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::stringstream stream(row);
    std::string cell;
    std::getline(stream, cell, '|');
    while (std::getline(stream, cell, '|'))
    {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// One row of the texture table: a sheet of `rows` by `columns` cells, with the cell size in
// pixels.
struct CatalogueRow
{
    std::string path;
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

// The texture and sound tables of the committed catalogue, as level authors read them.
void ReadCatalogue(const std::string& markdown, std::vector<CatalogueRow>& textures,
                   std::vector<std::string>& sounds)
{
    std::stringstream lines(markdown);
    std::string line;
    std::string section;
    while (std::getline(lines, line))
    {
        if (line.rfind("## ", 0) == 0)
        {
            // The heading decides how the table rows after it are read, until the next heading.
            section = line;
            continue;
        }
        // Passes over everything that is not a table row, and the dashed line beneath a table's
        // header. The header row itself is recognised below by its first cell.
        if (line.rfind("| ", 0) != 0 || line.find("---") != std::string::npos)
        {
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (section == "## Textures" && cells.size() >= 5 && cells[0] != "Game path")
        {
            CatalogueRow row;
            row.path = cells[0];
            // The table lists rows before columns. std::stoi throws on a cell that does not start
            // with a number, which fails the test.
            row.rows = std::stoi(cells[1]);
            row.columns = std::stoi(cells[2]);
            // The cell size is written as width, "x", height: "64x32" is split at index 2 into 64
            // and 32.
            const std::size_t x = cells[4].find('x');
            row.cellWidth = std::stoi(cells[4].substr(0, x));
            row.cellHeight = std::stoi(cells[4].substr(x + 1));
            textures.push_back(row);
        }
        if (section == "## Sounds" && cells.size() >= 2 && cells[0] != "Key")
        {
            sounds.push_back(cells[1]);
        }
    }
}

// Reads a 32-bit number stored low byte first, so bytes 00 02 00 00 give 512. Going through
// unsigned char keeps bytes from 0x80 up from being sign-extended. There is no range check: the
// caller makes sure that offset + 4 bytes exist.
std::uint32_t Word(const std::string& bytes, std::size_t offset)
{
    const auto b = [&](std::size_t i)
    { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// A folder path in the temporary directory, cleared at both ends of its life so leftovers of an
// earlier run cannot pass for new output. It does not create the folder. The thread id is part of
// the name, but two folders made on the same thread still need different names.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 (name + "_" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()))))
    {
        std::filesystem::remove_all(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(AssetGenerator, CommittedCatalogueMatchesTheGenerator)
{
    const std::string committed =
        ReadAll(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "tools" / "ArtCatalogue.md");
    // Compared as whole text, so any change to the catalogue needs the committed file to be
    // regenerated with it.
    EXPECT_EQ(committed, AssetCatalogue::Build().ToMarkdown())
        << "regenerate it with: glooptown_assetgen --catalogue tools/ArtCatalogue.md";
}

TEST(AssetGenerator, CatalogueHasTheNamesTheGameAndItsDataRelyOn)
{
    const AssetCatalogue catalogue = AssetCatalogue::Build();
    std::set<std::string> paths;
    for (const auto& t : catalogue.Textures())
    {
        // insert reports false for a path already in the set, which is how a duplicate is found.
        EXPECT_TRUE(paths.insert(t.gamePath).second) << "listed twice: " << t.gamePath;
    }
    for (const char* required :
         {"Box.DDS", "Circle.DDS", "please.DDS", "loadingScreenSquare.DDS", "Character_Gloop_ErrorGloop.DDS",
          "DevFont.DDS", "..\\Assets\\Resources\\Art\\UI\\MainMenu\\UI_MainMenuBG_V2.DDS",
          "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_V1.DDS",
          "..\\Assets\\Resources\\Art\\Environments\\Environment_Props_Lantern_On_V1.DDS",
          "..\\Assets\\Resources\\Art\\Characters\\Vozer\\Vozer_Run.DDS"})
    {
        EXPECT_EQ(paths.count(required), 1u) << required;
    }
    std::set<std::string> keys;
    for (const auto& s : catalogue.Sounds())
    {
        // Uniqueness is checked on the key derived from the sound, not on its path, so two
        // different files that yield the same key also fail.
        EXPECT_TRUE(keys.insert(assetgen::SoundKey(s)).second) << "sound key used twice: " << s.gamePath;
    }
    for (const char* required :
         {"Button_TurnOn_0_01", "Button_TurnOff_0_01", "Light_TurnOn_0_01", "Light_TurnOff_0_01"})
    {
        EXPECT_EQ(keys.count(required), 1u) << required;
    }
}

TEST(AssetGenerator, TwoRunsWriteEveryCatalogueFileWithIdenticalBytes)
{
    std::vector<CatalogueRow> textures;
    std::vector<std::string> sounds;
    ReadCatalogue(ReadAll(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "tools" / "ArtCatalogue.md"),
                  textures, sounds);
    // Empty tables would let the loops below pass without checking a single file.
    ASSERT_FALSE(textures.empty());
    ASSERT_FALSE(sounds.empty());

    const AssetCatalogue catalogue = AssetCatalogue::Build();
    ScratchFolder first("glooptown_assets_a");
    ScratchFolder second("glooptown_assets_b");
    // At least 2, so that each run gets a worker even where the hardware count is reported as 0 or
    // 1. With 5 threads the runs get 2 and 3.
    const int threads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    std::string errorA;
    std::string errorB;
    bool okA = false;
    // The two runs overlap in time and split the threads between them, so output that depended on
    // scheduling or on shared state could show up as a difference.
    std::thread other([&] { okA = AssetGenerator::Run(catalogue, first.Path(), threads / 2, errorA); });
    const bool okB = AssetGenerator::Run(catalogue, second.Path(), threads - threads / 2, errorB);
    // Joined before the ASSERTs: okA and errorA are written by the other thread, and returning
    // with the thread still joinable would end the process.
    other.join();
    ASSERT_TRUE(okA) << errorA;
    ASSERT_TRUE(okB) << errorB;

    for (const CatalogueRow& row : textures)
    {
        SCOPED_TRACE(row.path);
        const std::string a = ReadAll(AssetGenerator::OutputPath(first.Path(), row.path));
        // A DDS file starts with a 4-byte mark and a 124-byte header, 128 in all. This check also
        // keeps the Word reads below in range.
        ASSERT_GE(a.size(), 128u) << "missing or short";
        EXPECT_EQ(a, ReadAll(AssetGenerator::OutputPath(second.Path(), row.path)));
        // The DDS header holds the height at byte 12 and the width at byte 16. A row of 8 columns
        // with cells 64 wide must give a width of 512.
        EXPECT_EQ(Word(a, 16), static_cast<std::uint32_t>(row.cellWidth * row.columns)) << "width";
        EXPECT_EQ(Word(a, 12), static_cast<std::uint32_t>(row.cellHeight * row.rows)) << "height";
    }
    for (const std::string& path : sounds)
    {
        SCOPED_TRACE(path);
        const std::string a = ReadAll(AssetGenerator::OutputPath(first.Path(), path));
        // A plain PCM WAV header takes 44 bytes, so a longer file holds some sound data.
        ASSERT_GT(a.size(), 44u) << "missing or empty";
        EXPECT_EQ(a, ReadAll(AssetGenerator::OutputPath(second.Path(), path)));
    }
    // A bare file name goes into Game, while a path starting with "..\Assets" lands in the Assets
    // folder beside it.
    EXPECT_TRUE(std::filesystem::exists(first.Path() / "Game" / "please.DDS"))
        << "working-directory files land in Game";
    EXPECT_TRUE(std::filesystem::exists(first.Path() / "Assets" / "Resources" / "Art" / "UI" / "MainMenu" /
                                        "UI_MainMenuBG_V2.DDS"));
}

TEST(AssetGenerator, UnwritableStageIsReportedNotIgnored)
{
    ScratchFolder folder("glooptown_assets_blocked");
    std::filesystem::create_directories(folder.Path());
    // A plain file under the name Game keeps a folder of that name from being made, whatever
    // rights the test runs with. The temporary stream is closed at the end of the statement, so
    // the file is in place before the run.
    std::ofstream(folder.Path() / "Game") << "a file where the Game folder should be";
    AssetCatalogue catalogue;
    assetgen::TextureAsset texture;
    texture.gamePath = "Box.DDS";
    texture.cellWidth = texture.cellHeight = 4;
    // The image drawn has the same 4 by 4 size as the declared cell, so the blocked folder is what
    // the run fails on.
    texture.draw = [] { return assetgen::Image(4, 4); };
    catalogue.AddTexture(texture);
    std::string error;
    EXPECT_FALSE(AssetGenerator::Run(catalogue, folder.Path(), 1, error));
    // The message has to name the asset that could not be written, not just say that the run
    // failed.
    EXPECT_NE(error.find("Box.DDS"), std::string::npos) << error;
}
