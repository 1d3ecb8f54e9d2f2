/*
 * Checks the block compressor and the DDS writer against the reader the game itself uses. Two
 * generated pictures feed the tests: a smooth painting that blocks hold well and random bytes that
 * they hold badly. The encoder's blocks are wrapped in a DDS file, read back and compared with the
 * decoded texels the encoder reported. The writer is then judged by the layout it picks for a
 * picture, and its output goes through the same reader.
 */
#include "tools/assetgen/raster/BlockEncoder.h"

#include "platform/DdsReader.h"
#include "support/DdsBuilder.h"
#include "tools/assetgen/raster/DdsWriter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using assetgen::BlockEncoder;
using assetgen::Colour;
using assetgen::DdsWriter;
using assetgen::Image;

namespace
{
// A soft disc over a gradient, on a transparent ground when `withAlpha`: edges, smooth runs, alpha ramps.
Image Painting(int width, int height, bool withAlpha)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            if (!withAlpha)
            {
                // The opaque ground goes down before the disc, so the disc's soft edge mixes with
                // it and the texels stay opaque.
                image.Blend(x, y, Colour{0.3f + 0.5f * u, 0.6f, 0.9f - 0.6f * v, 1.0f}, 1.0f);
            }
            const float distance = std::hypot(u - 0.5f, v - 0.5f);
            // The edge ramps from no cover at distance 0.35 to full cover at 0.30: at 0.325 it is
            // 0.025 * 20 = 0.5.
            const float cover = std::clamp((0.35f - distance) * 20.0f, 0.0f, 1.0f);
            image.Blend(x, y, Colour{0.9f, 0.3f + 0.4f * v, 0.2f, 1.0f}, cover);
        }
    }
    return image;
}

// The seed is fixed and the standard fixes the generator's sequence, so a failure repeats with the
// same bytes. Alpha is random too.
std::vector<std::uint8_t> Noise(int width, int height)
{
    std::mt19937 random(3);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::uint8_t& byte : rgba)
    {
        byte = static_cast<std::uint8_t>(random());
    }
    return rgba;
}
} // namespace

TEST(BlockEncoder, WhatItSaysTheBlocksDecodeToIsWhatTheGamesReaderDecodes)
{
    for (const bool withAlpha : {false, true})
    {
        for (const std::vector<std::uint8_t>& rgba : {Painting(32, 16, withAlpha).ToRgba8(), Noise(32, 16)})
        {
            const BlockEncoder::Result result =
                withAlpha ? BlockEncoder::EncodeBc3(rgba, 32, 16) : BlockEncoder::EncodeBc1(rgba, 32, 16);
            // 32 x 16 texels make 8 x 4 = 32 blocks, at 16 bytes each for BC3 and 8 for BC1.
            ASSERT_EQ(result.blocks.size(), withAlpha ? 512u : 256u);
            const std::vector<std::uint8_t> file =
                DdsBuilder::Compressed(withAlpha ? "DXT5" : "DXT1", 32, 16, result.blocks).Bytes();
            TextureImage image;
            ASSERT_EQ(DdsReader::Decode(file.data(), file.size(), image), DdsStatus::Ok);
            // The comparison is with the encoder's own account, not with the source, because block
            // compression loses detail.
            EXPECT_EQ(image.rgba, result.decoded) << (withAlpha ? "BC3" : "BC1");
        }
    }
}

TEST(BlockEncoder, FlatBlocksAreExactAndBc1NeverTurnsATexelTransparent)
{
    // Colours that 565 holds exactly; one block each, the second with equal endpoints.
    std::vector<std::uint8_t> rgba;
    // Rows run across both blocks: the left four texels are opaque red, the right four green with
    // alpha 0.
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool left = x < 4;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(left ? 255 : 0), static_cast<std::uint8_t>(left ? 0 : 255),
                         0, static_cast<std::uint8_t>(left ? 255 : 0)});
        }
    }
    const BlockEncoder::Result bc3 = BlockEncoder::EncodeBc3(rgba, 8, 4);
    EXPECT_EQ(bc3.decoded, rgba);
    const BlockEncoder::Result bc1 = BlockEncoder::EncodeBc1(rgba, 8, 4);
    // With equal endpoints a BC1 block is in its three-colour mode, where index 3 means
    // transparent black. The green block must therefore come back opaque and still green, although
    // its source alpha is 0.
    for (std::size_t i = 0; i < bc1.decoded.size(); i += 4)
    {
        EXPECT_EQ(bc1.decoded[i + 3], 255) << "texel " << i / 4;
        EXPECT_EQ(bc1.decoded[i], rgba[i]);
        EXPECT_EQ(bc1.decoded[i + 1], rgba[i + 1]);
    }
}

TEST(DdsWriter, TheGamesFilesAreCompressedWhereTheArtIsLargeAndKeepsItsLook)
{
    struct Case
    {
        const char* what;
        Image image;
        DdsWriter::Layout layout;
    };
    // Large, opaque and with sides divisible by four, so only the loss of quality is left as a
    // reason not to compress it.
    Image noise(128, 128);
    const std::vector<std::uint8_t> speckles = Noise(128, 128);
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            const std::uint8_t* texel = &speckles[(static_cast<std::size_t>(y) * 128 + x) * 4];
            noise.Blend(x, y, Colour{texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, 1.0f}, 1.0f);
        }
    }
    const Case cases[] = {
        {"large and opaque", Painting(128, 64, false), DdsWriter::Layout::Dxt1},
        {"large with alpha", Painting(128, 64, true), DdsWriter::Layout::Dxt5},
        {"small", Painting(32, 32, true), DdsWriter::Layout::Uncompressed},
        {"sides not multiples of four", Painting(130, 64, true), DdsWriter::Layout::Uncompressed},
        {"noise that blocks cannot hold", noise, DdsWriter::Layout::Uncompressed},
    };
    for (const Case& c : cases)
    {
        const DdsWriter::Written written = DdsWriter::EncodeForGame(c.image);
        EXPECT_EQ(written.layout, c.layout) << c.what << " (" << written.psnr << " dB)";
        TextureImage decoded;
        ASSERT_EQ(DdsReader::Decode(written.bytes.data(), written.bytes.size(), decoded), DdsStatus::Ok)
            << c.what;
        ASSERT_EQ(decoded.width, static_cast<std::uint32_t>(c.image.Width())) << c.what;
        if (c.layout != DdsWriter::Layout::Uncompressed)
        {
            EXPECT_GE(written.psnr, DdsWriter::kLeastPsnr) << c.what;
            TextureImage kept;
            // Read is asked for the stored format, which the expanded texels from Decode would not
            // show.
            ASSERT_EQ(DdsReader::Read(written.bytes.data(), written.bytes.size(), kept), DdsStatus::Ok);
            EXPECT_EQ(kept.format, c.layout == DdsWriter::Layout::Dxt1 ? TexelFormat::Bc1 : TexelFormat::Bc3)
                << c.what;
        }
        else
        {
            EXPECT_EQ(decoded.rgba, c.image.ToRgba8()) << c.what << ": stored exactly";
        }
    }
}
