// The renderer with the real OpenGL device on SDL's offscreen driver: a small scene is drawn through
// Graphics::Render and read back pixel by pixel (sheet cells, drawing order, blending, the error texture
// and the "please" overlay).
#include "engine/FileUtils.h"
#include "engine/TraceCapture.h"
#include "graphics/Camera.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlWindowSystem.h"
#include "support/DdsBuilder.h"
#include "support/OffscreenVideo.h"
#include "support/ScratchTree.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Pixel = std::array<int, 3>;

// 320 x 180 pixels over 32 x 18 world units: 10 pixels a unit, the origin at pixel (160, 90).
constexpr int kWidth = 320;
constexpr int kHeight = 180;

class GlRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartOffscreenVideo();
        for (const char* name : {"VertexShader.glsl", "PixelShader.glsl"})
        {
            std::filesystem::copy_file(std::filesystem::path(GLOOPTOWN_SOURCE_DIR) / "Game" / name, name);
        }
        WindowSystem::Use(&m_windows);
        GraphicsDevice::Use(&m_device);
        ::testing::internal::CaptureStderr();
        Graphics::Init(true, kWidth, kHeight, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        ::testing::internal::GetCapturedStderr();
    }
    void TearDown() override
    {
        m_objects.clear();
        Graphics::Reset();
        GraphicsDevice::Use(nullptr);
        WindowSystem::Use(nullptr);
    }

    // A sprite object of scale 2 (4 x 4 units) at (x, y, z), added to the draw list.
    Sprite* Add(const std::string& file, float x, float y, float z, unsigned rows = 1, unsigned columns = 1)
    {
        auto object = std::make_unique<GameObject>("Thing");
        object->Add<Transform>(Point3d(x, y, z), 2.0f, 2.0f, 0.0f);
        auto* sprite = object->Add<Sprite>(file, rows, columns);
        Graphics::AddDrawItem(sprite->GetDrawItem());
        m_objects.push_back(std::move(object));
        return sprite;
    }

    Pixel At(float worldX, float worldY)
    {
        std::vector<std::uint8_t> rgba;
        const int x = static_cast<int>(kWidth / 2 + worldX * 10);
        const int y = static_cast<int>(kHeight / 2 - worldY * 10);
        EXPECT_TRUE(m_device.ReadPixels(x, y, 1, 1, rgba));
        return rgba.size() == 4 ? Pixel{rgba[0], rgba[1], rgba[2]} : Pixel{-1, -1, -1};
    }

    ScratchTree m_tree;
    TraceCapture m_trace;
    SdlWindowSystem m_windows;
    GlGraphicsDevice m_device;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

void ExpectNear(const Pixel& actual, const Pixel& expected, const char* what)
{
    for (std::size_t channel = 0; channel < 3; ++channel)
    {
        EXPECT_NEAR(actual[channel], expected[channel], 3) << what << ", channel " << channel;
    }
}

std::vector<std::uint8_t> Solid(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    return DdsBuilder::Solid(4, 4, red, green, blue, alpha).Bytes();
}
} // namespace

TEST_F(GlRendererTest, DrawsASceneInDrawListOrderWithCellsBlendingAndFallbacks)
{
    // A 2 x 2 sheet of 8 x 8 cells: red, green / blue, yellow.
    DdsBuilder sheet;
    sheet.width = sheet.height = 16;
    for (std::uint32_t y = 0; y < 16; ++y)
    {
        for (std::uint32_t x = 0; x < 16; ++x)
        {
            const std::uint32_t cell = (y / 8) * 2 + x / 8;
            const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
            sheet.data.insert(sheet.data.end(), {colours[cell][0], colours[cell][1], colours[cell][2], 255});
        }
    }
    WriteBytes("Sheet.DDS", sheet.Bytes());
    WriteBytes("Red.DDS", Solid(255, 0, 0, 255));
    WriteBytes("Green.DDS", Solid(0, 255, 0, 255));
    WriteBytes("White.DDS", Solid(255, 255, 255, 255));
    WriteBytes("HalfBlue.DDS", Solid(0, 0, 255, 128));

    Add("Sheet.DDS", -10, 0, 1, 2, 2)->SetFrame(3);
    // Added nearer first: the drawing order comes from z, not from the order of adding.
    Add("Green.DDS", 1, 0, 0.2f);
    Add("Red.DDS", 0, 0, 0.5f);
    Add("HalfBlue.DDS", 10, 0, 0.1f);
    Add("White.DDS", 10, 0, 0.9f);
    Add("Missing.DDS", 0, 6, 0);
    Graphics::Render(0.016f);

    ExpectNear(At(-15, 8), {0, 0, 0}, "the clear is black");
    ExpectNear(At(-10, 0), {255, 255, 0}, "frame 3 of the sheet is its bottom-right cell");
    ExpectNear(At(1.5f, 0), {0, 255, 0}, "the smaller z is drawn over");
    ExpectNear(At(-1.5f, 0), {255, 0, 0}, "the larger z shows where nothing covers it");
    ExpectNear(At(10, 0), {127, 127, 255}, "half-alpha blue over white");
    ExpectNear(At(0, 6), {50, 0, 0}, "a missing file shows the error texture");
}

TEST_F(GlRendererTest, ThePleaseOverlayGlowsOverTheMainMenuBackgroundWithThePulse)
{
    m_tree.MakeFolder("..\\Assets\\Resources\\Art\\UI\\MainMenu");
    WriteBytes(ToPlatformPath(Graphics::kMainMenuBackground), Solid(100, 100, 100, 255));
    Add(Graphics::kMainMenuBackground, 0, 0, 1);

    // please.DDS of the scratch tree is red 30: at elapsed 2 s the pulse is 0.4, at 4 s it is 0.
    Graphics::Render(2.0f);
    ExpectNear(At(0, 0), {112, 100, 100}, "pulse 0.4");
    Graphics::Render(1.0f);
    ExpectNear(At(0, 0), {106, 100, 100}, "pulse 0.2 on the way down");
    Graphics::Render(1.0f);
    ExpectNear(At(0, 0), {100, 100, 100}, "pulse 0");
}

TEST_F(GlRendererTest, AFullSceneDrawnInBatchesLooksExactlyAsDrawingEveryItemOnItsOwn)
{
    // Four textures with soft alpha, two of them 2 x 2 sheets; runs of one texture, turned and scaled
    // items, items across the view's edges and items wholly outside it.
    const char* files[] = {"A.DDS", "B.DDS", "SheetA.DDS", "SheetB.DDS"};
    for (int t = 0; t < 4; ++t)
    {
        DdsBuilder texture;
        texture.width = texture.height = 16;
        for (std::uint32_t y = 0; y < 16; ++y)
        {
            for (std::uint32_t x = 0; x < 16; ++x)
            {
                texture.data.insert(texture.data.end(),
                                    {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                                     static_cast<std::uint8_t>(60 * t),
                                     static_cast<std::uint8_t>(40 + x * 12)});
            }
        }
        WriteBytes(files[t], texture.Bytes());
    }
    for (int i = 0; i < 240; ++i)
    {
        const int t = (i / 7) % 4;
        const float x = static_cast<float>((i * 37) % 61) - 30.0f;
        const float y = static_cast<float>((i * 23) % 37) - 18.0f;
        Sprite* sprite = Add(files[t], x, y, static_cast<float>(i % 3), t >= 2 ? 2 : 1, t >= 2 ? 2 : 1);
        sprite->SetFrame(static_cast<unsigned>(i % 4));
        auto& transform = *m_objects.back()->GetComponent<Transform>();
        transform.SetScale(0.5f + static_cast<float>(i % 5) * 0.4f, 0.5f + static_cast<float>(i % 3) * 0.5f);
        transform.SetRotation(static_cast<float>(i % 8) * 0.4f);
    }
    std::vector<std::uint8_t> rendered;
    const int batchesBefore = m_device.BatchesDrawn();
    Graphics::Render(0.016f);
    ASSERT_TRUE(m_device.ReadPixels(0, 0, kWidth, kHeight, rendered));
    const int batches = m_device.BatchesDrawn() - batchesBefore;
    EXPECT_LT(batches, 240 / 3) << "runs of one texture are drawn together";

    // The same list drawn item by item, every state written for every item (a colour write ends a
    // batch, so each quad is a draw of its own), nothing skipped.
    const int referenceBefore = m_device.BatchesDrawn();
    const Camera& camera = *Graphics::GetCamera();
    const Matrix3d projectionView = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    m_device.Clear(0, 0, 0, 1);
    m_device.SetBlend(BlendMode::Normal);
    std::size_t drawn = 0;
    for (const DrawList::Entry& entry : Graphics::GetDrawList().Entries())
    {
        const Sprite& sprite = *entry.item->sprite;
        m_device.Write(ColourConstants{0, 0, 0, 0});
        m_device.BindConstants(ConstantBlock::Colour, ShaderStage::Pixel, 2);
        m_device.BindTexture(Graphics::GetTextureManager().HandleFor(sprite.GetSpriteFile()), 0);
        m_device.Write(FrameConstants{static_cast<float>(sprite.GetFrame()),
                                      static_cast<float>(sprite.GetColumns()),
                                      static_cast<float>(sprite.GetRows()), 0});
        m_device.BindConstants(ConstantBlock::Frame, ShaderStage::Vertex, 2);
        const Matrix3d combined = projectionView * *entry.item->World();
        TransformConstants constants{};
        for (int k = 0; k < 16; ++k)
        {
            constants.combined[k] = combined.At(k / 4, k % 4);
            constants.second[k] = k % 5 == 0 ? 1.0f : 0.0f;
        }
        m_device.Write(constants);
        m_device.BindConstants(ConstantBlock::Transform, ShaderStage::Vertex, 1);
        m_device.DrawQuad();
        ++drawn;
    }
    ASSERT_EQ(drawn, 240u);
    std::vector<std::uint8_t> expected;
    ASSERT_TRUE(m_device.ReadPixels(0, 0, kWidth, kHeight, expected));
    EXPECT_EQ(m_device.BatchesDrawn() - referenceBefore, 240);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        differing += rendered[i] != expected[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "bytes that differ from drawing every item on its own";
}

TEST_F(GlRendererTest, TheDevelopersLayerDrawsOverThePictureInWorldAndPictureSpaceForOneFrame)
{
    // A white lettering sheet: every character is a solid cell, so text shows where it is placed.
    WriteBytes(DevDraw::kFontFile, DdsBuilder::Solid(16, 6, 255, 255, 255, 255).Bytes());
    WriteBytes("Grey.DDS", Solid(100, 100, 100, 255));
    Add("Grey.DDS", 6, -4, 0);
    // The picture is 1920 x 1080 whatever the window: its top-left quarter is world x < 0, y > 0 here.
    DevDraw::Rect(DevDraw::Space::Picture, {0, 0}, {960, 540}, {1, 0, 0, 1});
    DevDraw::Rect(DevDraw::Space::World, {5, -5}, {7, -3}, {0, 1, 0, 0.5f});
    DevDraw::Line(DevDraw::Space::World, {-10, -6}, {-2, -6}, 12.0f, {0, 0, 1, 1});
    DevDraw::Text(DevDraw::Space::Picture, {1200, 100}, 60.0f, {1, 1, 0, 1}, "AB");
    Graphics::Render(0.016f);

    ExpectNear(At(-8, 4.5f), {255, 0, 0}, "picture rectangle");
    ExpectNear(At(6, -4), {50, 177, 50}, "half-green world rectangle over the sprite drawn before it");
    ExpectNear(At(-6, -6), {0, 0, 255}, "world line, 12 picture pixels thick");
    ExpectNear(At(-6, -5), {0, 0, 0}, "a unit (60 picture pixels) beside the line");
    // The first character's cell is centred half an advance right of the text's left edge.
    ExpectNear(At((1200 + 30 * DevDraw::kAdvance - 960) / 60.0f, (540 - 130) / 60.0f), {255, 255, 0},
               "text, tinted");
    EXPECT_FLOAT_EQ(DevDraw::TextWidth("AB", 60.0f), 2 * 60 * DevDraw::kAdvance);

    Graphics::Render(0.016f);
    ExpectNear(At(-8, 4.5f), {0, 0, 0}, "what a tool stops drawing is gone at the next frame");
    ExpectNear(At(6, -4), {100, 100, 100}, "the sprite alone");
}
