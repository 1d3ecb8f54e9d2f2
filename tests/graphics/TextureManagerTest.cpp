/*
 * Checks how texture keys become numbers and how numbers become textures on the device, using a
 * headless device that can be asked what it holds. Loading a key checks its file and gives it a
 * number; the texels follow only when the texture is first bound or its handle is asked for, and a
 * file that cannot be used then shows the error texture. Each test starts with one good file and
 * an empty table, and writes whatever other files it needs.
 */
#include "graphics/TextureManager.h"

#include "engine/FileUtils.h"
#include "engine/TraceCapture.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "support/DdsBuilder.h"
#include "support/ScratchTree.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
class TextureManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteBytes("Real.DDS", DdsBuilder::Solid(2, 2, 1, 2, 3, 255).Bytes());
        m_textures.Init(&m_device, false, TextureTable());
    }
    void TearDown() override { m_textures.Clear(); }

    // Tells what a key shows on the device: key to number through the table, number to handle,
    // handle to label. Asking for the handle counts as drawing, so this also uploads the texture
    // or makes the manager fall back to the error texture. A key missing from the table gives
    // "<absent>" and touches nothing.
    std::string LabelOf(const std::string& key)
    {
        const TextureTable table = m_textures.Table();
        const auto found = table.find(key);
        return found == table.end() ? "<absent>" : m_device.TextureLabel(m_textures.Handle(found->second));
    }

    // The manager is handed a pointer to the device, so the device is declared first and destroyed
    // after it.
    ScratchTree m_tree;
    HeadlessGraphicsDevice m_device;
    TextureManager m_textures;
};
} // namespace

TEST_F(TextureManagerTest, KeysAreExactAndEachLoadIsItsOwnTexture)
{
    m_textures.LoadIfAbsent("Real.DDS", "Real.DDS");
    m_textures.LoadIfAbsent("Real.DDS", "Real.DDS");
    EXPECT_EQ(m_textures.Count(), 1u) << "the same key loads once";
    m_textures.LoadIfAbsent("Alias", "Real.DDS");
    EXPECT_EQ(m_textures.Count(), 2u) << "two keys naming one file load it twice";
    EXPECT_NE(m_textures.Table().at("Alias"), m_textures.Table().at("Real.DDS"));
    m_textures.LoadIfAbsent("real.dds", "real.dds");
    EXPECT_EQ(m_textures.Count(), 3u) << "keys differing in case are distinct";
    EXPECT_EQ(LabelOf("real.dds"), TextureManager::kErrorTexture) << "the file names are exact too";

    // Load itself keeps the earlier number of a key it is asked for again.
    m_textures.Load("Real.DDS", "Real.DDS");
    // The numbers so far are 0 for Real.DDS, 1 for Alias and 2 for real.dds. The repeated load
    // takes up number 3, raising the count to 4, while the key goes on pointing at 0.
    EXPECT_EQ(m_textures.Table().at("Real.DDS"), 0);
    EXPECT_EQ(m_textures.Count(), 4u);
}

TEST_F(TextureManagerTest, UnreadableFilesShowTheErrorTextureForTheRestOfTheRun)
{
    // Seven bytes: the right magic, then far less than a header.
    WriteBytes("Broken.DDS", {'D', 'D', 'S', ' ', 1, 2, 3});
    // 4 KiB on disk once cost the game 2.2 GiB: the header announces 16383 x 16383 texels.
    WriteBytes("Bomb.DDS",
               DdsBuilder::Compressed("DXT1", 16383, 16383, std::vector<std::uint8_t>(8, 0)).Bytes());
    // 16383 texels round up to 4096 blocks a side at 8 bytes each, so with the 128 bytes of magic
    // and header the file is exactly as long as it claims. Its size in texels is then the only
    // reason left to refuse it.
    std::filesystem::resize_file("Bomb.DDS", 128 + 4096ull * 4096 * 8);
    struct Case
    {
        const char* file;
        const char* told;
    };
    for (const Case& c :
         {Case{"Missing.DDS", "is missing"}, Case{"Broken.DDS", "is too short to hold a DDS header"},
          Case{"..\\Assets\\Nowhere\\Missing.DDS", "is missing"},
          Case{"Bomb.DDS", "is a DDS file larger than the game ever shows (more than 4096 x 4096 texels)"}})
    {
        m_textures.LoadIfAbsent(c.file, c.file);
        // Capturing begins after the load, so the message has to come from LabelOf, the first use.
        testing::internal::CaptureStderr();
        EXPECT_EQ(LabelOf(c.file), TextureManager::kErrorTexture) << c.file;
        // Named once, when first drawn, with the reason and the place the game looked.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "glooptown: the texture " + ResolvedPath(c.file) +
                                                              " " + c.told +
                                                              "; the error Gloop stands in for it\n");
    }
    EXPECT_TRUE(m_textures.Has("Missing.DDS"));
    m_tree.Write("..\\Assets\\Art\\Sheet.DDS", "");
    // Written with forward slashes and loaded with the game's backslashes: the label below shows
    // that both reach one file.
    WriteBytes("../Assets/Art/Sheet.DDS", DdsBuilder::Solid(1, 1, 9, 9, 9, 9).Bytes());
    m_textures.LoadIfAbsent("..\\Assets\\Art\\Sheet.DDS", "..\\Assets\\Art\\Sheet.DDS");
    EXPECT_EQ(LabelOf("..\\Assets\\Art\\Sheet.DDS"), "..\\Assets\\Art\\Sheet.DDS") << "game paths are mapped";
}

TEST_F(TextureManagerTest, BindingAKeyNeverLoadedUsesTextureZero)
{
    m_textures.Load("First", "Real.DDS");
    m_textures.Load("Second", "Missing.DDS");
    // Binding changes the table: the unknown key is entered under number 0, beside First, and Has
    // reports it from then on.
    m_textures.Bind("Unknown", 0);
    EXPECT_TRUE(m_textures.Has("Unknown")) << "bind files the key under number 0";
    EXPECT_EQ(m_textures.Table().at("Unknown"), 0);
}

TEST_F(TextureManagerTest, ReloadSkipsNonFileKeysAndLoadsFilesInTheirOrder)
{
    // Numbered 0 to 3 in this order. After the reload Real.DDS moves from 1 to 0 and Gone.DDS from
    // 3 to 1; going through the keys alphabetically would have put Gone.DDS first.
    m_textures.Load("DebugSquare", "Real.DDS");
    m_textures.Load("Real.DDS", "Real.DDS");
    m_textures.Load("please", "Real.DDS");
    m_textures.Load("Gone.DDS", "Gone.DDS");
    const TextureTable table = m_textures.Table();

    TraceCapture trace;
    m_textures.Init(&m_device, true, table);
    // Gone.DDS is not on disk either and yet is not skipped, so the form of the key decides, not
    // whether a file exists.
    EXPECT_EQ(trace.Text(), "Texture Skipped DebugSquare\nTexture Skipped please\n");
    EXPECT_EQ(m_textures.Count(), 2u);
    EXPECT_EQ(m_textures.Table().at("Real.DDS"), 0);
    EXPECT_EQ(m_textures.Table().at("Gone.DDS"), 1);
    EXPECT_EQ(LabelOf("Real.DDS"), "Real.DDS");
    EXPECT_EQ(LabelOf("Gone.DDS"), TextureManager::kErrorTexture);
    EXPECT_FALSE(m_textures.Has("please"));
    // These two are what the LabelOf calls above brought up: Real.DDS and the error texture
    // standing in for Gone.DDS.
    EXPECT_EQ(m_device.LiveTextures(), 2u) << "the textures before the reload are freed";

    m_textures.Clear();
    EXPECT_EQ(m_device.LiveTextures(), 0u);
    EXPECT_EQ(m_textures.Count(), 0u);
    m_textures.Load("After", "Real.DDS");
    EXPECT_FALSE(m_textures.Has("After")) << "without a device nothing loads";
}

TEST_F(TextureManagerTest, CompressedArtStaysCompressedOnADeviceThatDrawsItAndIsDecodedOnOneThatDoesNot)
{
    // 8 x 8 texels are 2 x 2 blocks of 16 bytes, hence 64.
    WriteBytes("Packed.DDS",
               DdsBuilder::Compressed("DXT5", 8, 8, std::vector<std::uint8_t>(64, 0x3C)).Bytes());
    // 6 texels across need two blocks of 4, so the second hangs over by 2; two blocks of 8 bytes
    // make 16.
    WriteBytes("Odd.DDS", DdsBuilder::Compressed("DXT1", 6, 4, std::vector<std::uint8_t>(16, 0x3C)).Bytes());
    for (const bool drawsBlocks : {true, false})
    {
        m_device.SetDrawsBlockTextures(drawsBlocks);
        // Starting over with an empty table keeps the textures of the first kind of device out of
        // the second pass.
        m_textures.Init(&m_device, true, TextureTable());
        m_textures.Load("Packed.DDS", "Packed.DDS");
        m_textures.Load("Odd.DDS", "Odd.DDS");
        m_textures.Load("Real.DDS", "Real.DDS");
        const TextureTable table = m_textures.Table();
        EXPECT_EQ(m_device.TextureFormat(m_textures.Handle(table.at("Packed.DDS"))),
                  drawsBlocks ? TexelFormat::Bc3 : TexelFormat::Rgba8);
        // Expected on both devices, unlike Packed.DDS, whose sides are whole blocks.
        EXPECT_EQ(m_device.TextureFormat(m_textures.Handle(table.at("Odd.DDS"))), TexelFormat::Rgba8)
            << "blocks hanging over a side are decoded";
        EXPECT_EQ(LabelOf("Packed.DDS"), "Packed.DDS") << "loaded, not the error texture";
        EXPECT_EQ(LabelOf("Odd.DDS"), "Odd.DDS");
    }
}

TEST_F(TextureManagerTest,
       ATexturesTexelsGoToTheDeviceWhenItIsFirstDrawnAndAFileGoneByThenShowsTheErrorTexture)
{
    WriteBytes("Second.DDS", DdsBuilder::Solid(4, 4, 9, 9, 9, 255).Bytes());
    // One byte short of the 64 that 8 x 8 DXT5 texels take, so the header is sound and only the
    // data falls short.
    WriteBytes("Short.DDS", DdsBuilder::Compressed("DXT5", 8, 8, std::vector<std::uint8_t>(63, 0)).Bytes());
    m_textures.Load("Real.DDS", "Real.DDS");
    m_textures.Load("Second.DDS", "Second.DDS");
    m_textures.Load("Short.DDS", "Short.DDS");
    EXPECT_EQ(m_device.LiveTextures(), 0u) << "nothing drawn yet";
    ASSERT_NE(m_textures.FileInfo("Second.DDS"), nullptr);
    EXPECT_EQ(m_textures.FileInfo("Second.DDS")->width, 4u) << "the file is checked at once";
    EXPECT_EQ(m_textures.FileInfo("Short.DDS")->status, DdsStatus::Truncated);

    // The second bind has to find the texture already there, or the counts below would be 2.
    m_textures.Bind("Real.DDS", 0);
    m_textures.Bind("Real.DDS", 0);
    EXPECT_EQ(m_device.LiveTextures(), 1u) << "uploaded once, when first drawn";
    EXPECT_EQ(m_textures.UploadedCount(), 1u);
    EXPECT_EQ(LabelOf("Short.DDS"), TextureManager::kErrorTexture);

    // A file that passed its check but has gone by the time it is drawn.
    std::filesystem::remove("Second.DDS");
    // The check made at load time still stands in the table, so the failure is met only now, when
    // the file is read for its texels.
    EXPECT_EQ(LabelOf("Second.DDS"), TextureManager::kErrorTexture);
    m_textures.Clear();
    EXPECT_EQ(m_device.LiveTextures(), 0u);
}
