// Platform: cutting a large quad into pieces by what its texels hold, so the graphics device can leave
// out what adds nothing to the picture and draw opaque parts without blending. A software rasteriser
// pays for every pixel it shades and blends, and the game's large overlays (the main menu's "please"
// glow) are mostly empty. Pieces are cut on whole pixels of the picture, so neighbouring pieces share
// their edges exactly and every pixel of the quad belongs to one piece; each piece keeps the texture
// coordinates the whole quad has at its pixels. Pure arithmetic on the quad and the texels' alpha: used
// by the OpenGL device, tested on its own.
#pragma once

#include "platform/DdsReader.h"

#include <cstdint>
#include <vector>

// One quad as the vertex shader reads it (std140): the x, y and w rows of its combined matrix (quad
// corners at x, y = -1 or 1), then the texture rectangle it shows: left, top, width, height in texture
// coordinates (0 to 1, top-left origin).
struct DeviceQuad
{
    float rows[12];
    float cell[4];
};
static_assert(sizeof(DeviceQuad) == 64, "a quad is four std140 vec4s");

// What the texels under part of a texture hold.
enum class Coverage : std::uint8_t
{
    // Every alpha is 0: drawn with either blend mode, the part leaves the picture as it was.
    Empty,
    // Every alpha is 255: drawn unchanged with normal blending, the part is its texels, blended or not.
    Opaque,
    Mixed,
};

// The alpha of a decoded texture, summed up over small blocks of texels.
class TexelCoverage
{
public:
    static constexpr int kBlock = 8;

    TexelCoverage() = default;
    // From an RGBA8 image; any other format gives no coverage (Known is false).
    explicit TexelCoverage(const TextureImage& image);

    bool Known() const { return m_width > 0; }
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    // What the texels from (left, top) to (right, bottom), inclusive and clamped to the texture, hold. A
    // block only partly inside counts whole, so the answer may say Mixed for a part that is not, never
    // Empty or Opaque for one that is not.
    Coverage Of(int left, int top, int right, int bottom) const;
    // True when some part of the texture is empty or opaque, so cutting it up can pay.
    bool HasUniformParts() const { return m_hasUniformParts; }

private:
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    // Per block: bit 0 set when some alpha is above 0, bit 1 when some alpha is below 255.
    std::vector<std::uint8_t> m_blocks;
    bool m_hasUniformParts = false;
};

// A piece of a quad and what its texels hold.
struct QuadPiece
{
    DeviceQuad quad;
    Coverage coverage;
};

// Whole pixels of the picture: columns left to right - 1, rows top to bottom - 1 (down from the top).
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What quads drawn later without blending paint over, in square cells of the picture: every pixel of a
// hidden cell is replaced by a later quad, so nothing earlier needs to be drawn there.
class HiddenCells
{
public:
    static constexpr int kCellPixels = 4;

    // Nothing hidden, in a picture of `width` x `height` pixels.
    void Reset(int width, int height);
    // Hides the cells lying wholly inside `pixels`.
    void Hide(const PixelRect& pixels);
    bool AnyHidden() const { return m_anyHidden; }
    // True when every pixel of the picture is painted over.
    bool AllHidden() const { return m_hiddenCells == m_cells.size(); }
    // Cuts `quad` (unturned, at least QuadPieces::kLeastSplitPixels on each side) into pieces that leave
    // out its hidden cells, each keeping the texture coordinates the quad has at its pixels. Returns
    // false, `pieces` untouched, when the quad is not cut (turned, small, or nothing of it hidden); an
    // empty `pieces` means the quad is hidden whole.
    bool Uncovered(const DeviceQuad& quad, std::vector<DeviceQuad>& pieces) const;

private:
    bool HiddenAt(int column, int row) const
    {
        return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                       static_cast<std::size_t>(column)] != 0;
    }

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_cells;
    std::size_t m_hiddenCells = 0;
    bool m_anyHidden = false;
};

class QuadPieces
{
public:
    // Pieces are cut at every multiple of this many pixels of the picture.
    static constexpr int kPiecePixels = 64;
    // Quads smaller than this on either side are drawn whole: cutting them saves too little.
    static constexpr float kLeastSplitPixels = 256.0f;

    // Cuts `quad` (of a texture with `coverage`) as drawn into a picture of `width` x `height` pixels.
    // Fills `pieces` (runs of equal coverage along a row merged) and returns true when the quad is
    // axis-aligned, large enough and its texture has uniform parts; pieces wholly outside the picture
    // are left out. Otherwise returns false and the quad is to be drawn whole.
    static bool Split(const DeviceQuad& quad, int width, int height, const TexelCoverage& coverage,
                      std::vector<QuadPiece>& pieces);
    // True when the quad shows its texture one texel to one pixel, texel centres on pixel centres,
    // unturned (mirrored or not): nearest filtering then gives the same picture as linear.
    static bool TexelForPixel(const DeviceQuad& quad, int width, int height, std::uint32_t textureWidth,
                              std::uint32_t textureHeight);
    // True when the quad shows its whole texture at another size than its own, unturned, its edges on
    // whole pixels: a copy of the texture made at `pixelsWide` x `pixelsHigh` by drawing it so once then
    // shows one texel a pixel, as the quad would have shown it.
    // The whole pixels an unturned quad covers in a picture of `width` x `height` (clipped to it): drawn
    // without blending, it replaces every one of them. False when it is turned or covers none.
    static bool CoveredPixels(const DeviceQuad& quad, int width, int height, PixelRect& covered);
    static bool ResizedOnWholePixels(const DeviceQuad& quad, int width, int height,
                                     std::uint32_t textureWidth, std::uint32_t textureHeight, int& pixelsWide,
                                     int& pixelsHigh);
};
