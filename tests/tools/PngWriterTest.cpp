/*
 * Encodes pictures to PNG in memory and takes the bytes apart again without the project's own code
 * for reading them. The file is split into chunks with their checksums verified, then zlib unpacks
 * the pixel data and each row is compared byte for byte. A second test covers sizes and pixel
 * counts that do not agree, for which the encoder must return an empty result.
 */
#include "tools/assetgen/raster/PngWriter.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

using assetgen::Hex;
using assetgen::Image;
using assetgen::PngWriter;

namespace
{

// PNG stores its numbers with the highest byte first, so 00 00 00 0D reads as 13.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) << 24 |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | static_cast<std::uint32_t>(bytes[offset + 3]);
}

// One chunk without its length and checksum: the four-letter type and the data, which may be
// empty.
struct Chunk
{
    std::string type;
    std::vector<std::uint8_t> data;
};

// Reads the chunks as any PNG decoder would, checking each one's length and checksum.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& file)
{
    std::vector<Chunk> chunks;
    // The first chunk follows the eight signature bytes.
    std::size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and checksum of four bytes each, with no
    // data.
    while (at + 12 <= file.size())
    {
        const std::uint32_t length = BigEndian(file, at);
        // Must come before the checksum, which would otherwise read beyond the vector when the
        // length is wrong.
        if (at + 12 + length > file.size())
        {
            ADD_FAILURE() << "chunk at " << at << " runs past the end";
            break;
        }
        // The checksum covers the type and the data but not the length field. For a first chunk
        // with 13 data bytes the type is at 12, the checksum at 29 and the next chunk at 33.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), &file[at + 4], length + 4);
        EXPECT_EQ(BigEndian(file, at + 8 + length), crc) << "checksum of the chunk at " << at;
        chunks.push_back({std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                          {file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)}});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last chunk";
    return chunks;
}

} // namespace

TEST(PngWriter, AnyDecoderReadsBackTheStraightColours)
{
    // Two columns of a half-transparent colour and an opaque one: PNG wants straight alpha, and the
    // picture is premultiplied inside.
    Image image(2, 3);
    for (int y = 0; y < 3; ++y)
    {
        // Half-covered red must come out as 255 with alpha 128; a premultiplied value would show
        // up as a red of about 128.
        image.Blend(0, y, Hex(0xFF0000), 0.5f);
        image.Blend(1, y, Hex(0x2B1B35), 1.0f);
    }
    const std::vector<std::uint8_t> file = PngWriter::Encode(image);
    ASSERT_GE(file.size(), 8u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(file.data(), signature, 8), 0);

    const std::vector<Chunk> chunks = Chunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(BigEndian(chunks[0].data, 0), 2u);
    EXPECT_EQ(BigEndian(chunks[0].data, 4), 3u);
    EXPECT_EQ(chunks[0].data[8], 8) << "bits per channel";
    EXPECT_EQ(chunks[0].data[9], 6) << "RGBA";

    // Three rows of nine bytes, a filter byte and two RGBA pixels each, make 27.
    std::vector<std::uint8_t> rows(3 * (1 + 2 * 4));
    // Goes in as the room available and comes back as the bytes unpacked, so the check after the
    // call also catches data that is too short.
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    ASSERT_EQ(size, rows.size());
    for (int y = 0; y < 3; ++y)
    {
        const std::uint8_t* row = &rows[static_cast<std::size_t>(y) * 9];
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(row[0], 0) << "unfiltered";
        EXPECT_EQ(std::vector<std::uint8_t>(row + 1, row + 9),
                  (std::vector<std::uint8_t>{255, 0, 0, 128, 0x2B, 0x1B, 0x35, 255}));
    }
}

TEST(PngWriter, PixelsThatDoNotFillThePictureWriteNothing)
{
    const struct
    {
        int width;
        int height;
        // A 2x2 picture needs 16 bytes, so 15 and 17 miss by one on either side. The 0x4 case has
        // the matching count of zero bytes and must still be refused, as must a negative width.
        std::size_t bytes;
    } cases[] = {{2, 2, 15}, {2, 2, 17}, {0, 4, 0}, {-1, 1, 4}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(PngWriter::Encode(c.width, c.height, std::vector<std::uint8_t>(c.bytes)).empty())
            << c.width << " x " << c.height << " with " << c.bytes << " bytes";
    }
}
