// Compresses straight 8-bit RGBA pictures into the 4 x 4 blocks of the DDS formats BC1 (DXT1: colour
// only, for opaque art) and BC3 (DXT5: colour and a smooth alpha), which the game keeps compressed on the
// graphics card. Each block's colours are fitted along their principal axis and refined by least
// squares; its alpha takes the better of the format's two alpha modes. The encoder also gives back the
// picture as a reader will decode it, so the generator can judge whether a texture keeps its look.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen
{

class BlockEncoder
{
public:
    // What the blocks are and what they decode to (straight RGBA8, rows from the top).
    struct Result
    {
        std::vector<std::uint8_t> blocks;
        std::vector<std::uint8_t> decoded;
    };

    // `rgba` holds width x height texels, rows from the top; both sides must be multiples of four.
    // BC1 stores every texel opaque.
    static Result EncodeBc1(const std::vector<std::uint8_t>& rgba, int width, int height);
    static Result EncodeBc3(const std::vector<std::uint8_t>& rgba, int width, int height);
};

} // namespace assetgen
