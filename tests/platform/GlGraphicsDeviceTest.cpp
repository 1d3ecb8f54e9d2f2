// The OpenGL device on SDL's offscreen video driver (Mesa's software renderer, no display needed):
// what it draws is read back pixel by pixel.
#include "platform/GlGraphicsDevice.h"

#include "platform/SdlWindowSystem.h"
#include "support/DdsBuilder.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchTree.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
constexpr int kSize = 64;

using Pixel = std::array<int, 4>;

void CopyShaders()
{
    for (const char* name : {"VertexShader.glsl", "PixelShader.glsl"})
    {
        std::filesystem::copy_file(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "Game" / name, name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// `width` x `height` texels where each `cell` x `cell` square has the colour of its cell number.
TextureImage Sheet(std::uint32_t columns, std::uint32_t rows, std::uint32_t cell,
                   const std::vector<Pixel>& colours)
{
    TextureImage image;
    image.width = columns * cell;
    image.height = rows * cell;
    for (std::uint32_t y = 0; y < image.height; ++y)
    {
        for (std::uint32_t x = 0; x < image.width; ++x)
        {
            const Pixel& colour = colours[(y / cell) * columns + x / cell];
            for (int channel : colour)
            {
                image.rgba.push_back(static_cast<std::uint8_t>(channel));
            }
        }
    }
    return image;
}

// Scales the quad (side 2) by `scale` and moves it by (x, y) in clip space.
TransformConstants Placed(float scale, float x, float y)
{
    TransformConstants constants{};
    const float combined[16] = {scale, 0, 0, x, 0, scale, 0, y, 0, 0, 1, 0, 0, 0, 0, 1};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(std::begin(combined), std::end(combined), constants.combined);
    std::copy(std::begin(identity), std::end(identity), constants.second);
    return constants;
}

const Vertex kQuad[6] = {
    {-1, 1, 0, 0, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 1, 0, 0},   {1, -1, 0, 1, 1, 0, 1, 0},
    {1, -1, 0, 1, 1, 0, 1, 0}, {-1, -1, 0, 0, 1, 1, 0, 0}, {-1, 1, 0, 0, 0, 0, 0, 1},
};

class GlGraphicsDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartOffscreenVideo();
        CopyShaders();
        m_window = m_windows.CreateNativeWindow(kSize, kSize, "Mayhem At Gloopton", nullptr);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        m_device.Release();
        m_windows.ReleaseNativeWindow(m_window);
    }

    // Starts the device for a picture of kSize x kSize in `window` (the test's own when null).
    void StartDevice(NativeWindow* window = nullptr)
    {
        ASSERT_TRUE(m_device.Setup(kSize, kSize, window != nullptr ? window : m_window));
        ASSERT_TRUE(m_device.CreateVertexBuffer(kQuad, 6));
        m_device.BindConstants(ConstantBlock::Transform, ShaderStage::Vertex, 1);
        m_device.BindConstants(ConstantBlock::Frame, ShaderStage::Vertex, 2);
        m_device.BindConstants(ConstantBlock::Colour, ShaderStage::Pixel, 2);
        m_device.Write(ColourConstants{0, 0, 0, 0});
    }

    void Draw(TextureHandle texture, const TransformConstants& transform, const FrameConstants& frame)
    {
        m_device.BindTexture(texture, 0);
        m_device.Write(transform);
        m_device.Write(frame);
        m_device.DrawQuad();
    }

    Pixel PixelAt(int x, int y)
    {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(m_device.ReadPixels(x, y, 1, 1, rgba));
        if (rgba.size() != 4)
        {
            return {-1, -1, -1, -1};
        }
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    ScratchTree m_tree;
    SdlWindowSystem m_windows;
    NativeWindow* m_window = nullptr;
    // Drawing as on a graphics card, which keeps compressed textures: Mesa's software rasteriser has
    // S3TC too, so both upload paths are tried here. The picture is always there at its own size to be
    // read back.
    GlGraphicsDevice m_device{GlGraphicsDevice::Choices{true, true, true}};
};

void ExpectNear(const Pixel& actual, const Pixel& expected, const char* what)
{
    for (std::size_t channel = 0; channel < 3; ++channel)
    {
        EXPECT_NEAR(actual[channel], expected[channel], 2) << what << " channel " << channel;
    }
}
} // namespace

TEST_F(GlGraphicsDeviceTest, DrawsTheSheetCellCountedRowByRowFromTheTopLeft)
{
    StartDevice();
    const std::vector<Pixel> colours = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    const TextureHandle sheet = m_device.CreateTexture(Sheet(3, 2, 8, colours), "sheet");
    ASSERT_NE(sheet, 0u);
    for (int frame = 0; frame < 6; ++frame)
    {
        m_device.Clear(0, 0, 0, 1);
        Draw(sheet, Placed(1, 0, 0), FrameConstants{static_cast<float>(frame), 3, 2, 0});
        ExpectNear(PixelAt(kSize / 2, kSize / 2), colours[static_cast<std::size_t>(frame)], "cell");
    }

    // The whole texture (frame 0 of a 1 x 1 grid): its top-left cell shows at the quad's top-left.
    m_device.Clear(0, 0, 0, 1);
    Draw(sheet, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    ExpectNear(PixelAt(4, 4), colours[0], "top-left");
    ExpectNear(PixelAt(kSize - 5, kSize - 5), colours[5], "bottom-right");
}

TEST_F(GlGraphicsDeviceTest, ClearsBlackAndBlendsNormallyOrAdditively)
{
    StartDevice();
    const TextureHandle grey = m_device.CreateTexture(Sheet(1, 1, 4, {{100, 100, 100, 255}}), "grey");
    const TextureHandle halfRed = m_device.CreateTexture(Sheet(1, 1, 4, {{200, 0, 0, 128}}), "half red");

    m_device.Clear(0, 0, 0, 1);
    ExpectNear(PixelAt(10, 10), {0, 0, 0, 255}, "clear");

    // Normal: red at half alpha over grey gives the mean; later draws cover earlier ones.
    Draw(grey, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    Draw(halfRed, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    ExpectNear(PixelAt(kSize / 2, kSize / 2), {150, 50, 50, 255}, "normal");

    // Additive: the source times its alpha is added to what is there.
    m_device.Clear(0, 0, 0, 1);
    Draw(grey, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    m_device.SetBlend(BlendMode::Additive);
    Draw(halfRed, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    ExpectNear(PixelAt(kSize / 2, kSize / 2), {200, 100, 100, 255}, "additive");

    // The overlay strength in the colour constants scales the added light.
    m_device.Clear(0, 0, 0, 1);
    m_device.Write(ColourConstants{0, 0, 0, 0.5f});
    Draw(halfRed, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
    ExpectNear(PixelAt(kSize / 2, kSize / 2), {50, 0, 0, 255}, "overlay at half strength");
    m_device.SetBlend(BlendMode::Normal);
}

TEST_F(GlGraphicsDeviceTest, PlacesQuadsByTheCombinedMatrixWhateverTheirDepth)
{
    StartDevice();
    const TextureHandle white = m_device.CreateTexture(Sheet(1, 1, 2, {{255, 255, 255, 255}}), "white");
    m_device.Clear(0, 0, 0, 1);
    // A quarter-size quad in the top-right quadrant, with a z far outside the clip range.
    TransformConstants transform = Placed(0.5f, 0.5f, 0.5f);
    transform.combined[11] = 40.0f;
    Draw(white, transform, FrameConstants{0, 1, 1, 0});
    ExpectNear(PixelAt(kSize * 3 / 4, kSize / 4), {255, 255, 255, 255}, "top-right");
    ExpectNear(PixelAt(kSize / 4, kSize / 4), {0, 0, 0, 255}, "top-left");
    ExpectNear(PixelAt(kSize * 3 / 4, kSize * 3 / 4), {0, 0, 0, 255}, "bottom-right");

    // The frame survives being presented and can still be read back.
    m_device.Present();
    ExpectNear(PixelAt(kSize * 3 / 4, kSize / 4), {255, 255, 255, 255}, "after present");
    m_device.DestroyTexture(white);
}

TEST_F(GlGraphicsDeviceTest, SetupFailsWithTheReasonOnStandardError)
{
    // The vertex shader's file holds `vertexSource`; null: there is no such file; kFolder: it is a folder.
    const char* const kFolder = "";
    // Messages name the file where the player finds it.
    const std::string shader = (std::filesystem::current_path() / "VertexShader.glsl").string();
    struct Case
    {
        const char* name;
        const char* vertexSource;
        std::string message;
    };
    const Case cases[] = {
        {"missing shader", nullptr, "cannot read the shader file " + shader + ": it is missing"},
        {"folder for a shader", kFolder,
         "cannot read the shader file " + shader + ": it is a folder, not a file"},
        {"compile error", "void main() { gl_Position = undefined; }\n", shader + " does not compile"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all("VertexShader.glsl");
        if (c.vertexSource == kFolder)
        {
            std::filesystem::create_directory("VertexShader.glsl");
        }
        else if (c.vertexSource != nullptr)
        {
            std::ofstream("VertexShader.glsl") << c.vertexSource;
        }
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(m_device.Setup(kSize, kSize, m_window)) << c.name;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
        EXPECT_EQ(m_device.CreateTexture(Sheet(1, 1, 1, {{1, 2, 3, 4}}), "x"), 0u) << c.name;
    }
    // A device that failed can still be started once the files are right.
    CopyShaders();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(m_device.Setup(kSize, kSize, m_window));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("GL version: "), std::string::npos);
}

TEST_F(GlGraphicsDeviceTest, AWindowOfThePictureSizeIsDrawnStraightAndALargerOneGetsTheSamePictureScaled)
{
    // The same scene: the right half white over black, drawn into a window of the picture's size and
    // into one twice as large, where the picture goes through the offscreen buffer.
    NativeWindow* large = m_windows.CreateNativeWindow(kSize * 2, kSize * 2, "Mayhem At Gloopton", nullptr);
    ASSERT_NE(large, nullptr);
    for (NativeWindow* window : {m_window, large})
    {
        const bool straight = window == m_window;
        StartDevice(window);
        const TextureHandle white = m_device.CreateTexture(Sheet(1, 1, 2, {{255, 255, 255, 255}}), "white");
        m_device.Clear(0, 0, 0, 1);
        TransformConstants transform = Placed(1, 0.5f, 0);
        transform.combined[0] = 0.5f;
        Draw(white, transform, FrameConstants{0, 1, 1, 0});
        EXPECT_EQ(m_device.DrawsStraightIntoWindow(), straight);
        for (bool presented : {false, true})
        {
            if (presented)
            {
                m_device.Present();
            }
            ExpectNear(PixelAt(kSize / 4, kSize / 2), {0, 0, 0, 255},
                       straight ? "straight, left" : "scaled, left");
            ExpectNear(PixelAt(kSize * 3 / 4, kSize / 2), {255, 255, 255, 255},
                       straight ? "straight, right" : "scaled, right");
        }
        m_device.Release();
    }
    m_windows.ReleaseNativeWindow(large);
}

TEST_F(GlGraphicsDeviceTest, CompressedBlocksDrawAsTheirDecodedTexels)
{
    StartDevice();
    ASSERT_TRUE(m_device.DrawsBlockTextures()) << "Mesa's drivers have S3TC";
    // 8 x 8 texels of every format: blocks of arbitrary bytes, so every colour and alpha mode shows up
    // (BC1's transparent black included).
    for (const char* fourCc : {"DXT1", "DXT3", "DXT5"})
    {
        const std::size_t blockBytes = std::string(fourCc) == "DXT1" ? 8 : 16;
        std::vector<std::uint8_t> blocks;
        std::uint32_t seed = 12345;
        for (std::size_t i = 0; i < 4 * blockBytes; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            blocks.push_back(static_cast<std::uint8_t>(seed >> 16));
        }
        const std::vector<std::uint8_t> file = DdsBuilder::Compressed(fourCc, 8, 8, blocks).Bytes();
        TextureImage kept;
        TextureImage decoded;
        ASSERT_EQ(DdsReader::Read(file.data(), file.size(), kept), DdsStatus::Ok);
        ASSERT_EQ(DdsReader::Decode(file.data(), file.size(), decoded), DdsStatus::Ok);
        ASSERT_NE(kept.format, TexelFormat::Rgba8);
        const TextureHandle compressed = m_device.CreateTexture(kept, "compressed");
        const TextureHandle plain = m_device.CreateTexture(decoded, "plain");
        ASSERT_NE(compressed, 0u) << fourCc;
        ASSERT_NE(plain, 0u) << fourCc;

        std::vector<std::uint8_t> pictures[2];
        for (int which = 0; which < 2; ++which)
        {
            m_device.Clear(0.2f, 0.4f, 0.6f, 1);
            Draw(which == 0 ? compressed : plain, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
            ASSERT_TRUE(m_device.ReadPixels(0, 0, kSize, kSize, pictures[which]));
        }
        int worst = 0;
        for (std::size_t i = 0; i < pictures[0].size(); ++i)
        {
            worst = std::max(worst, std::abs(pictures[0][i] - pictures[1][i]));
        }
        // The driver may round the interpolated colours the other way.
        EXPECT_LE(worst, 2) << fourCc;
        m_device.DestroyTexture(compressed);
        m_device.DestroyTexture(plain);
    }
}

TEST_F(GlGraphicsDeviceTest, AnOpaqueTextureDrawnWithoutBlendingLooksAsItDoesBlended)
{
    StartDevice();
    // A speckled ground, then an opaque 8 x 8 texture over the middle; and again with a twin whose
    // top-left texel is not quite opaque, which the device has to blend.
    auto speckled = [](std::uint32_t seed, std::uint8_t alpha)
    {
        TextureImage image;
        image.width = image.height = 8;
        for (int i = 0; i < 64; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                               static_cast<std::uint8_t>(seed >> 24), alpha});
        }
        return image;
    };
    const TextureHandle ground = m_device.CreateTexture(speckled(7, 200), "ground");
    TextureImage opaque = speckled(99, 255);
    const TextureHandle solid = m_device.CreateTexture(opaque, "opaque");
    opaque.rgba[3] = 254;
    const TextureHandle blended = m_device.CreateTexture(opaque, "nearly opaque");
    std::vector<std::uint8_t> pictures[2];
    for (int which = 0; which < 2; ++which)
    {
        m_device.Clear(0, 0, 0, 1);
        Draw(ground, Placed(1, 0, 0), FrameConstants{0, 1, 1, 0});
        Draw(which == 0 ? solid : blended, Placed(0.5f, 0, 0), FrameConstants{0, 1, 1, 0});
        ASSERT_TRUE(m_device.ReadPixels(0, 0, kSize, kSize, pictures[which]));
    }
    // The quad spans pixels 16 to 47; the changed texel reaches 8 pixels into its top-left corner.
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            if (x >= 16 && x < 24 && y >= 16 && y < 24)
            {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * kSize + x) * 4;
            for (std::size_t channel = 0; channel < 4; ++channel)
            {
                differing += pictures[0][at + channel] != pictures[1][at + channel] ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(GlGraphicsDeviceTest, AWindowOfAnotherShapeShowsThePictureWholeInItsLetterboxWithBlackBars)
{
    // A white picture (a quad over the whole 64 x 64 picture) in windows of other shapes and sizes: on
    // the window it covers exactly the letterbox, and the bars are black, whether the picture is drawn
    // straight into the window at the letterbox's size (as the game does) or scaled from its own size.
    struct Case
    {
        const char* what;
        int width, height;
        PictureRect picture;
    };
    const Case cases[] = {
        {"wide", 160, 64, {48, 0, 64, 64}},
        {"tall, odd bars", 64, 101, {0, 18, 64, 64}},
        {"larger and wide", 200, 100, {50, 0, 100, 100}},
        {"smaller and tall", 40, 60, {0, 10, 40, 40}},
        {"the picture's own size", 64, 64, {0, 0, 64, 64}},
    };
    for (const bool offscreen : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (offscreen ? ", scaled offscreen" : ", drawn straight"));
            NativeWindow* window =
                m_windows.CreateNativeWindow(c.width, c.height, "Mayhem At Gloopton", nullptr);
            ASSERT_NE(window, nullptr);
            GlGraphicsDevice device{GlGraphicsDevice::Choices{true, true, offscreen}};
            ASSERT_TRUE(device.Setup(kSize, kSize, window));
            ASSERT_TRUE(device.CreateVertexBuffer(kQuad, 6));
            device.BindConstants(ConstantBlock::Transform, ShaderStage::Vertex, 1);
            device.BindConstants(ConstantBlock::Frame, ShaderStage::Vertex, 2);
            device.BindConstants(ConstantBlock::Colour, ShaderStage::Pixel, 2);
            device.Write(ColourConstants{0, 0, 0, 0});
            const TextureHandle white = device.CreateTexture(Sheet(1, 1, 2, {{255, 255, 255, 255}}), "white");
            // Two frames, since a back buffer holds nothing certain after a swap: the bars must be
            // black in every frame, not just the first.
            for (int frame = 0; frame < 2; ++frame)
            {
                device.Clear(0, 0, 0, 1);
                device.BindTexture(white, 0);
                device.Write(Placed(1, 0, 0));
                device.Write(FrameConstants{0, 1, 1, 0});
                device.DrawQuad();
                device.Present();
            }
            EXPECT_EQ(device.WindowPicture(), c.picture);
            std::vector<std::uint8_t> rgba;
            ASSERT_TRUE(device.ReadWindowPixels(0, 0, c.width, c.height, rgba));
            int wrong = 0;
            for (int y = 0; y < c.height; ++y)
            {
                for (int x = 0; x < c.width; ++x)
                {
                    const bool onPicture = OnPicture(c.picture, static_cast<float>(x), static_cast<float>(y));
                    const std::uint8_t red = rgba[(static_cast<std::size_t>(y) * c.width + x) * 4];
                    // The picture's edge pixels may blend a little when it is scaled; the rest is exact.
                    const bool edge = x == c.picture.x || x == c.picture.x + c.picture.width - 1 ||
                                      y == c.picture.y || y == c.picture.y + c.picture.height - 1;
                    if ((onPicture && !edge && red < 250) || (!onPicture && red > 5))
                    {
                        ++wrong;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels off the letterbox's white picture and black bars";
            const bool ownSize = c.width == kSize && c.height == kSize;
            EXPECT_EQ(device.DrawsStraightIntoWindow(), ownSize || !offscreen);
            // The picture itself reads back at its own size, except where it only exists scaled.
            const bool unscaled = c.picture.width == kSize && c.picture.height == kSize;
            std::vector<std::uint8_t> picture;
            ASSERT_EQ(device.ReadPixels(0, 0, kSize, kSize, picture), offscreen || unscaled);
            if (offscreen || unscaled)
            {
                EXPECT_EQ(std::count(picture.begin(), picture.end(), std::uint8_t{255}), kSize * kSize * 4)
                    << "the whole picture white";
            }
            device.Release();
            m_windows.ReleaseNativeWindow(window);
        }
    }
}
