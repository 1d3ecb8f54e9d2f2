// Cutting large quads by what their texels hold, and telling when a quad shows one texel a pixel: the
// pieces must cover every pixel of the quad once, show the texture coordinates the whole quad has there,
// and never call a piece empty or opaque that samples a texel that is not.
#include "platform/QuadPieces.h"

#include "platform/GlGraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A 320 x 180 texture: clear on the left third, opaque on the right third, a soft edge between.
TextureImage ThirdsTexture()
{
    TextureImage image;
    image.width = 320;
    image.height = 180;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 200);
    for (std::uint32_t y = 0; y < image.height; ++y)
    {
        for (std::uint32_t x = 0; x < image.width; ++x)
        {
            const int alpha = x < 107 ? 0 : x >= 213 ? 255 : static_cast<int>((x - 107) * 2);
            image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

// A quad of scale (sx, sy) in clip space at (cx, cy), showing the whole texture.
DeviceQuad Quad(float sx, float sy, float cx, float cy)
{
    DeviceQuad quad{};
    quad.rows[0] = sx;
    quad.rows[3] = cx;
    quad.rows[5] = sy;
    quad.rows[7] = cy;
    quad.rows[11] = 1.0f;
    quad.cell[2] = 1.0f;
    quad.cell[3] = 1.0f;
    return quad;
}

// Where a quad's x and y at the pixel centre (px, py) sample the texture: pixel position to clip space,
// through the quad's inverse placement to its own corner space, then to texture coordinates.
bool Covers(const DeviceQuad& quad, float px, float py, float& u, float& v)
{
    const float clipX = px / kWidth * 2.0f - 1.0f;
    const float clipY = 1.0f - py / kHeight * 2.0f;
    const float qx = (clipX - quad.rows[3]) / quad.rows[0];
    const float qy = (clipY - quad.rows[7]) / quad.rows[5];
    u = quad.cell[0] + (qx + 1.0f) * 0.5f * quad.cell[2];
    v = quad.cell[1] + (1.0f - qy) * 0.5f * quad.cell[3];
    return std::fabs(qx) < 1.0f && std::fabs(qy) < 1.0f;
}
} // namespace

TEST(QuadPieces, PiecesCoverEveryPixelOnceWithTheWholeQuadsTextureCoordinatesAndTrueCoverage)
{
    const TextureImage image = ThirdsTexture();
    const TexelCoverage coverage(image);
    // Stretched twice over the whole picture, and once more pushed off its right and top edges and
    // mirrored, as a sprite facing left is.
    for (const DeviceQuad& quad : {Quad(1, 1, 0, 0), Quad(-0.9f, 0.8f, 0.35f, 0.4f)})
    {
        std::vector<QuadPiece> pieces;
        ASSERT_TRUE(QuadPieces::Split(quad, kWidth, kHeight, coverage, pieces));
        bool sawEmpty = false;
        bool sawOpaque = false;
        for (int py = 0; py < kHeight; ++py)
        {
            for (int px = 0; px < kWidth; ++px)
            {
                const float x = static_cast<float>(px) + 0.5f;
                const float y = static_cast<float>(py) + 0.5f;
                float u = 0.0f;
                float v = 0.0f;
                const bool inQuad = Covers(quad, x, y, u, v);
                int owners = 0;
                for (const QuadPiece& piece : pieces)
                {
                    float pu = 0.0f;
                    float pv = 0.0f;
                    if (!Covers(piece.quad, x, y, pu, pv))
                    {
                        continue;
                    }
                    ++owners;
                    EXPECT_NEAR(pu, u, 1.0e-5f) << px << ", " << py;
                    EXPECT_NEAR(pv, v, 1.0e-5f) << px << ", " << py;
                    // The two texels linear filtering reads across here.
                    const float texel = u * static_cast<float>(image.width) - 0.5f;
                    for (const float at : {std::floor(texel), std::floor(texel) + 1.0f})
                    {
                        const auto column = static_cast<std::size_t>(std::clamp(at, 0.0f, 319.0f));
                        const int alpha = image.rgba[column * 4 + 3];
                        if (piece.coverage == Coverage::Empty)
                        {
                            ASSERT_EQ(alpha, 0) << "an empty piece at " << px << ", " << py;
                        }
                        if (piece.coverage == Coverage::Opaque)
                        {
                            ASSERT_EQ(alpha, 255) << "an opaque piece at " << px << ", " << py;
                        }
                    }
                    sawEmpty = sawEmpty || piece.coverage == Coverage::Empty;
                    sawOpaque = sawOpaque || piece.coverage == Coverage::Opaque;
                }
                ASSERT_EQ(owners, inQuad ? 1 : 0) << "pixel " << px << ", " << py;
            }
        }
        EXPECT_TRUE(sawEmpty);
        EXPECT_TRUE(sawOpaque);
    }
}

TEST(QuadPieces, QuadsThatCuttingCannotHelpAreDrawnWhole)
{
    const TexelCoverage thirds(ThirdsTexture());
    TextureImage soft = ThirdsTexture();
    for (std::size_t at = 3; at < soft.rgba.size(); at += 4)
    {
        soft.rgba[at] = 128;
    }
    TextureImage blocks = ThirdsTexture();
    blocks.format = TexelFormat::Bc3;
    DeviceQuad turned = Quad(1, 1, 0, 0);
    turned.rows[1] = 0.1f;
    struct Case
    {
        const char* what;
        DeviceQuad quad;
        TexelCoverage coverage;
    };
    const Case cases[] = {
        {"small on the screen", Quad(0.3f, 0.3f, 0, 0), thirds},
        {"turned", turned, thirds},
        {"no empty or opaque part", Quad(1, 1, 0, 0), TexelCoverage(soft)},
        {"texels not decoded", Quad(1, 1, 0, 0), TexelCoverage(blocks)},
    };
    for (const Case& one : cases)
    {
        std::vector<QuadPiece> pieces;
        EXPECT_FALSE(QuadPieces::Split(one.quad, kWidth, kHeight, one.coverage, pieces)) << one.what;
    }
}

TEST(QuadPieces, OneTexelAPixelOnlyWhereTexelCentresFallOnPixelCentres)
{
    // A 64 x 32 texture; the picture is 640 x 360, so a quad of 64 x 32 pixels has scale 0.1 x 0.0889.
    const float sx = 64.0f / kWidth;
    const float sy = 32.0f / kHeight;
    DeviceQuad turned = Quad(sx, sy, 0, 0);
    turned.rows[4] = 0.01f;
    DeviceQuad cell = Quad(sx, sy, 0, 0);
    cell.cell[2] = 0.5f;
    struct Case
    {
        const char* what;
        DeviceQuad quad;
        bool expected;
    };
    const Case cases[] = {
        {"at the centre", Quad(sx, sy, 0, 0), true},
        {"moved by whole pixels", Quad(sx, sy, 10.0f * 2 / kWidth, -4.0f * 2 / kHeight), true},
        {"mirrored", Quad(-sx, sy, 0, 0), true},
        {"half a pixel off", Quad(sx, sy, 1.0f / kWidth, 0), false},
        {"twice the size", Quad(2 * sx, 2 * sy, 0, 0), false},
        {"turned", turned, false},
        {"half the texture over the whole quad", cell, false},
    };
    for (const Case& one : cases)
    {
        EXPECT_EQ(QuadPieces::TexelForPixel(one.quad, kWidth, kHeight, 64, 32), one.expected) << one.what;
    }
}

TEST(GlGraphicsDeviceKind, SoftwareRasterisersAreKnownByTheirRendererNames)
{
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, software] : cases)
    {
        EXPECT_EQ(GlGraphicsDevice::NamesSoftwareRasteriser(name), software) << name;
    }
    EXPECT_FALSE(GlGraphicsDevice::NamesSoftwareRasteriser(nullptr));
}

// What later unblended quads paint over is left out of an earlier large quad: never a pixel that stays
// in sight, every other pixel drawn once with the whole quad's texture coordinates.
TEST(HiddenCells, LeftOutPartsAreWhollyPaintedOverAndTheRestIsDrawnOnce)
{
    // Ground tiles of 60 pixels on their grid, one tile off the cells' grid, and a quad reaching past
    // the picture's right edge; mirrored or not, the background over the whole picture.
    const PixelRect tiles[] = {
        {0, 300, 60, 360}, {60, 300, 120, 360}, {122, 241, 182, 301}, {600, 0, 700, 40}};
    for (const DeviceQuad& quad : {Quad(1, 1, 0, 0), Quad(-1.2f, 1, 0.1f, 0)})
    {
        HiddenCells hidden;
        hidden.Reset(kWidth, kHeight);
        for (const PixelRect& tile : tiles)
        {
            hidden.Hide(tile);
        }
        std::vector<DeviceQuad> pieces;
        ASSERT_TRUE(hidden.Uncovered(quad, pieces));
        std::size_t shown = 0;
        for (int py = 0; py < kHeight; ++py)
        {
            for (int px = 0; px < kWidth; ++px)
            {
                const float x = static_cast<float>(px) + 0.5f;
                const float y = static_cast<float>(py) + 0.5f;
                float u = 0.0f;
                float v = 0.0f;
                if (!Covers(quad, x, y, u, v))
                {
                    continue;
                }
                int drawn = 0;
                for (const DeviceQuad& piece : pieces)
                {
                    float pu = 0.0f;
                    float pv = 0.0f;
                    if (Covers(piece, x, y, pu, pv))
                    {
                        ++drawn;
                        EXPECT_NEAR(pu, u, 1e-4f) << px << ", " << py;
                        EXPECT_NEAR(pv, v, 1e-4f) << px << ", " << py;
                    }
                }
                const bool underTile =
                    std::any_of(std::begin(tiles), std::end(tiles),
                                [&](const PixelRect& t)
                                { return px >= t.left && px < t.right && py >= t.top && py < t.bottom; });
                ASSERT_TRUE(drawn == 1 || (drawn == 0 && underTile))
                    << px << ", " << py << ": drawn " << drawn;
                shown += static_cast<std::size_t>(drawn);
            }
        }
        // Most of what the tiles hide is left out (the tile off the grid loses its cut edges).
        EXPECT_LT(shown, static_cast<std::size_t>(kWidth * kHeight - 3 * 60 * 60));
    }

    // Nothing hidden under it, a small quad, a turned one: drawn whole.
    HiddenCells hidden;
    hidden.Reset(kWidth, kHeight);
    std::vector<DeviceQuad> pieces;
    EXPECT_FALSE(hidden.Uncovered(Quad(1, 1, 0, 0), pieces));
    hidden.Hide({0, 0, 40, 40});
    EXPECT_FALSE(hidden.Uncovered(Quad(1, 1, 0.5f, 0.5f), pieces)) << "none of its part is hidden";
    EXPECT_FALSE(hidden.Uncovered(Quad(0.2f, 0.2f, -0.9f, 0.9f), pieces)) << "small";
    DeviceQuad turned = Quad(1, 1, 0, 0);
    turned.rows[1] = 0.1f;
    EXPECT_FALSE(hidden.Uncovered(turned, pieces));
    // Hidden whole: nothing left to draw.
    hidden.Hide({0, 0, kWidth, kHeight});
    ASSERT_TRUE(hidden.Uncovered(Quad(1, 1, 0, 0), pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(HiddenCells, AQuadCoversTheWholePixelsInsideItClippedToThePicture)
{
    struct Case
    {
        DeviceQuad quad;
        bool covers;
        PixelRect expected;
    };
    // 640 x 360: a clip unit is 320 pixels across and 180 down.
    const Case cases[] = {
        {Quad(0.5f, 0.5f, 0, 0), true, {160, 90, 480, 270}},
        // Edges half a pixel off: only the pixels wholly inside.
        {Quad(0.5f, 0.5f, 0.5f / 320.0f, 0), true, {161, 90, 480, 270}},
        {Quad(1, 1, 1.5f, 0), true, {480, 0, 640, 360}},
        {Quad(0.001f, 0.5f, 0, 0), false, {}},
    };
    for (const Case& c : cases)
    {
        PixelRect covered;
        ASSERT_EQ(QuadPieces::CoveredPixels(c.quad, kWidth, kHeight, covered), c.covers);
        if (c.covers)
        {
            EXPECT_EQ(covered.left, c.expected.left);
            EXPECT_EQ(covered.top, c.expected.top);
            EXPECT_EQ(covered.right, c.expected.right);
            EXPECT_EQ(covered.bottom, c.expected.bottom);
        }
    }
}
