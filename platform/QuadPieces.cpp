/*
 * Works on quads drawn unturned, by turning the matrix into a pixel placement and back into
 * smaller quads. A texture's alpha is first summed up per block; a quad is then cut along a pixel
 * grid, and each run of grid cells is labelled empty, opaque or mixed from the blocks its
 * filtering may read. Separately, pixel rectangles mark grid cells of the picture as hidden, and
 * later quads are cut down to the cells still showing. The hidden grid must be reset to the
 * picture's size before it is marked or asked. Turned quads are refused throughout, so callers
 * must handle a false answer.
 */
#include "platform/QuadPieces.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bits kept per texture block. Alpha 0 sets only the second, alpha 255 only the first, and a value
// between sets both, so a block of uniform half-transparency counts as mixed.
constexpr std::uint8_t kSomeAlpha = 1;
constexpr std::uint8_t kSomeSeeThrough = 2;
// How far from a whole pixel a position may lie and still count as on it: far below what moves a
// texel's weight by one step of an 8-bit colour.
constexpr float kPixelSlack = 1.0e-3f;

bool NearWhole(float value)
{
    return std::fabs(value - std::round(value)) < kPixelSlack;
}

// The quad's place in the picture, when it is drawn unturned with an affine matrix: pixel x at the
// texture rectangle's left edge and the signed width towards its right edge, pixel y (down from the top)
// at its top edge and the signed height towards its bottom edge.
struct Placement
{
    float left;
    float across;
    float top;
    float down;
};

// Reads x scale and offset from rows[0] and rows[3], y from rows[5] and rows[7]. With a picture
// 800 wide, scale 0.5 and offset 0, left is (0 - 0.5 + 1) * 800 * 0.5 = 200 and across is 400. A
// negative scale gives a mirrored quad with a negative width or height, which callers must allow
// for.
bool PlaceUnturned(const DeviceQuad& quad, int width, int height, Placement& placement)
{
    const float* rows = quad.rows;
    if (rows[1] != 0.0f || rows[4] != 0.0f || rows[8] != 0.0f || rows[9] != 0.0f || rows[11] != 1.0f)
    {
        // The comparisons are exact: even a tiny turn or perspective term is refused, because
        // Piece rewrites only the scales and offsets and could not carry it over.
        return false;
    }
    const float a = rows[0];
    const float tx = rows[3];
    const float d = rows[5];
    const float ty = rows[7];
    const auto pixelsWide = static_cast<float>(width);
    const auto pixelsHigh = static_cast<float>(height);
    // The quad's corner (-1, 1) carries the texture rectangle's top-left; clip space y points up.
    placement.left = (tx - a + 1.0f) * pixelsWide * 0.5f;
    placement.across = a * pixelsWide;
    placement.top = (1.0f - d - ty) * pixelsHigh * 0.5f;
    placement.down = d * pixelsHigh;
    return true;
}

// Fractions (0 at the rectangle's start edge, 1 at its end edge) where a side of `length` pixels from
// `start` is cut: at every multiple of the piece size, and at the picture's edges where the side
// crosses them; ascending. Empty when the side lies wholly outside the picture.
std::vector<float> Cuts(float start, float length, int picture)
{
    const float low = std::min(start, start + length);
    const float high = std::max(start, start + length);
    const float from = std::max(low, 0.0f);
    const float to = std::min(high, static_cast<float>(picture));
    std::vector<float> pixels;
    // Written as a negation so that a NaN edge also ends up here, before any conversion to int.
    if (!(from < to))
    {
        return {};
    }
    pixels.push_back(from);
    // Starts at the first multiple strictly above `from`, so an edge already on the grid gives no
    // empty piece. If pieces were 64 pixels, a side from 10 to 150 would be cut at 10, 64, 128 and
    // 150.
    for (int cut =
             (static_cast<int>(std::floor(from)) / QuadPieces::kPiecePixels + 1) * QuadPieces::kPiecePixels;
         static_cast<float>(cut) < to; cut += QuadPieces::kPiecePixels)
    {
        pixels.push_back(static_cast<float>(cut));
    }
    pixels.push_back(to);
    std::vector<float> fractions;
    fractions.reserve(pixels.size());
    // Dividing could leave the far edge slightly off 1; exact 0 and 1 let an uncut side reproduce
    // the original quad's matrix and texture rectangle unchanged.
    for (const float pixel : pixels)
    {
        // The quad's own edges keep their exact place.
        fractions.push_back(pixel == start            ? 0.0f
                            : pixel == start + length ? 1.0f
                                                      : (pixel - start) / length);
    }
    // A mirrored side has a negative length, so its pixels ascend while its fractions descend:
    // from 100 with length -80, pixels 20, 64 and 100 become 1, 0.45 and 0.
    std::sort(fractions.begin(), fractions.end());
    // Rounding can give two neighbouring cuts the same fraction, which would make a piece of no
    // width.
    fractions.erase(std::unique(fractions.begin(), fractions.end()), fractions.end());
    return fractions;
}

// The texels bilinear filtering may read for the pixels between two fractions of a rectangle side that
// starts at texture coordinate `origin` and spans `extent`, in a texture `texels` wide.
void TexelSpan(float origin, float extent, float from, float to, std::uint32_t texels, int& first, int& last)
{
    // Both ends of the span are inclusive and may lie outside the texture; TexelCoverage::Of
    // clamps them. For 64 texels, origin 0, extent 1 and fractions 0.25 to 0.5, the sample points
    // run from 16 to 32 and the span is 14 to 33.
    const auto size = static_cast<float>(texels);
    const float a = (origin + from * extent) * size;
    const float b = (origin + to * extent) * size;
    // The two texels around each sample point, and one more each way for rounding.
    first = static_cast<int>(std::floor(std::min(a, b) - 0.5f)) - 1;
    last = static_cast<int>(std::floor(std::max(a, b) - 0.5f)) + 2;
}

// Cuts out the part between the given fractions, measured from the texture rectangle's left and
// top edges, with left not above right and top not above bottom. Position and texture rectangle
// shrink together, so the image stays where it was. Valid only for quads PlaceUnturned accepts.
DeviceQuad Piece(const DeviceQuad& quad, float left, float right, float top, float bottom)
{
    DeviceQuad piece = quad;
    // The piece spans quad x from 2 left - 1 to 2 right - 1 and quad y from 1 - 2 bottom to 1 - 2 top.
    const float spanX = right - left;
    // The piece's centre in quad coordinates. For the right half, 0.5 to 1, the span is 0.5 and
    // the centre 0.5, so scale 0.5 and offset 0 become scale 0.25 and offset 0.25.
    const float middleX = left + right - 1.0f;
    const float spanY = bottom - top;
    const float middleY = 1.0f - (top + bottom);
    piece.rows[0] = quad.rows[0] * spanX;
    piece.rows[3] = quad.rows[3] + quad.rows[0] * middleX;
    piece.rows[5] = quad.rows[5] * spanY;
    piece.rows[7] = quad.rows[7] + quad.rows[5] * middleY;
    piece.cell[0] = quad.cell[0] + left * quad.cell[2];
    piece.cell[1] = quad.cell[1] + top * quad.cell[3];
    piece.cell[2] = spanX * quad.cell[2];
    piece.cell[3] = spanY * quad.cell[3];
    return piece;
}
} // namespace

// Scans every texel once and ORs its alpha bits into the block holding it. An image in another
// format, without texels or with a byte count that does not match its size returns before any
// member is filled in.
TexelCoverage::TexelCoverage(const TextureImage& image)
{
    if (image.format != TexelFormat::Rgba8 || image.width == 0 || image.height == 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    {
        return;
    }
    m_width = image.width;
    m_height = image.height;
    // Rounded up, so a partial block at the right or bottom edge has its own entry.
    m_columns = static_cast<int>((image.width + kBlock - 1) / kBlock);
    m_rows = static_cast<int>((image.height + kBlock - 1) / kBlock);
    m_blocks.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    for (std::uint32_t y = 0; y < image.height; ++y)
    {
        std::uint8_t* row =
            m_blocks.data() + static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(m_columns);
        const std::uint8_t* texel = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (std::uint32_t x = 0; x < image.width; ++x, texel += 4)
        {
            const std::uint8_t alpha = texel[3];
            row[x / kBlock] |= static_cast<std::uint8_t>((alpha != 0 ? kSomeAlpha : 0) |
                                                         (alpha != 255 ? kSomeSeeThrough : 0));
        }
    }
    // When every block is mixed, no piece could come out empty or opaque, and Split uses this to
    // give up before cutting.
    m_hasUniformParts =
        std::any_of(m_blocks.begin(), m_blocks.end(),
                    [](std::uint8_t block) { return block != (kSomeAlpha | kSomeSeeThrough); });
}

// Takes inclusive texel bounds in either order. Whole blocks are consulted, so texels just outside
// the bounds can turn the answer into Mixed, but a mixed area is never reported as Empty or
// Opaque.
Coverage TexelCoverage::Of(int left, int top, int right, int bottom) const
{
    if (!Known())
    {
        return Coverage::Mixed;
    }
    const auto clampTo = [](int value, std::uint32_t size)
    { return std::clamp(value, 0, static_cast<int>(size) - 1); };
    const int firstColumn = clampTo(std::min(left, right), m_width) / kBlock;
    const int lastColumn = clampTo(std::max(left, right), m_width) / kBlock;
    const int firstRow = clampTo(std::min(top, bottom), m_height) / kBlock;
    const int lastRow = clampTo(std::max(top, bottom), m_height) / kBlock;
    std::uint8_t seen = 0;
    for (int row = firstRow; row <= lastRow; ++row)
    {
        const std::uint8_t* block =
            m_blocks.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        for (int column = firstColumn; column <= lastColumn; ++column)
        {
            seen |= block[column];
        }
    }
    if ((seen & kSomeAlpha) == 0)
    {
        return Coverage::Empty;
    }
    return (seen & kSomeSeeThrough) == 0 ? Coverage::Opaque : Coverage::Mixed;
}

// Cuts the quad into grid rows and joins neighbouring columns of equal coverage into one piece;
// rows are not joined. Empty pieces are listed too, labelled as such. False means the quad was not
// split and `pieces` is empty; true with no pieces means it lies outside the picture.
bool QuadPieces::Split(const DeviceQuad& quad, int width, int height, const TexelCoverage& coverage,
                       std::vector<QuadPiece>& pieces)
{
    pieces.clear();
    Placement placement{};
    if (!coverage.Known() || !coverage.HasUniformParts() || !PlaceUnturned(quad, width, height, placement) ||
        std::fabs(placement.across) < kLeastSplitPixels || std::fabs(placement.down) < kLeastSplitPixels)
    {
        return false;
    }
    const std::vector<float> across = Cuts(placement.left, placement.across, width);
    const std::vector<float> down = Cuts(placement.top, placement.down, height);
    for (std::size_t row = 0; row + 1 < down.size(); ++row)
    {
        int top = 0;
        int bottom = 0;
        TexelSpan(quad.cell[1], quad.cell[3], down[row], down[row + 1], coverage.Height(), top, bottom);
        std::size_t runStart = 0;
        Coverage runCoverage = Coverage::Mixed;
        for (std::size_t column = 0; column + 1 < across.size(); ++column)
        {
            int left = 0;
            int right = 0;
            TexelSpan(quad.cell[0], quad.cell[2], across[column], across[column + 1], coverage.Width(), left,
                      right);
            const Coverage held = coverage.Of(left, top, right, bottom);
            // The first column has no run before it, so the starting value of runCoverage must not
            // be compared. With columns Empty, Empty, Opaque, the change at column 2 emits the
            // piece from across[0] to across[2].
            if (column > 0 && held != runCoverage)
            {
                pieces.push_back(
                    {Piece(quad, across[runStart], across[column], down[row], down[row + 1]), runCoverage});
                runStart = column;
            }
            runCoverage = held;
        }
        // Closes the row's last run, which no change of coverage ended. Without the check,
        // across.back() would be called on an empty list for a quad beside the picture.
        if (across.size() > 1)
        {
            pieces.push_back(
                {Piece(quad, across[runStart], across.back(), down[row], down[row + 1]), runCoverage});
        }
    }
    return true;
}

// True when each pixel centre falls on a texel centre, so filtering blends nothing: the size in
// pixels equals the size in texels, and both start on whole positions. A 64-texel rectangle drawn
// 64 pixels wide at 10.5 fails, as each pixel would straddle two texels. Mirrored quads can pass.
bool QuadPieces::TexelForPixel(const DeviceQuad& quad, int width, int height, std::uint32_t textureWidth,
                               std::uint32_t textureHeight)
{
    Placement placement{};
    if (!PlaceUnturned(quad, width, height, placement))
    {
        return false;
    }
    const auto texelsWide = static_cast<float>(textureWidth);
    const auto texelsHigh = static_cast<float>(textureHeight);
    return std::fabs(std::fabs(placement.across) - quad.cell[2] * texelsWide) < kPixelSlack &&
           std::fabs(std::fabs(placement.down) - quad.cell[3] * texelsHigh) < kPixelSlack &&
           NearWhole(placement.left) && NearWhole(placement.top) && NearWhole(quad.cell[0] * texelsWide) &&
           NearWhole(quad.cell[1] * texelsHigh);
}

// Accepts only the entire texture, placed on whole pixels at a size differing from its own on at
// least one axis. A 128 by 64 texture drawn over 256 by 64 pixels gives 256 and 64. The sizes are
// positive even when mirrored and are written only on success.
bool QuadPieces::ResizedOnWholePixels(const DeviceQuad& quad, int width, int height,
                                      std::uint32_t textureWidth, std::uint32_t textureHeight,
                                      int& pixelsWide, int& pixelsHigh)
{
    Placement placement{};
    if (quad.cell[0] != 0.0f || quad.cell[1] != 0.0f || quad.cell[2] != 1.0f || quad.cell[3] != 1.0f ||
        !PlaceUnturned(quad, width, height, placement))
    {
        return false;
    }
    const float across = std::fabs(placement.across);
    const float down = std::fabs(placement.down);
    const auto texelsWide = static_cast<float>(textureWidth);
    const auto texelsHigh = static_cast<float>(textureHeight);
    // A size near 0 also passes NearWhole, hence the separate lower limit of half a pixel.
    if (!NearWhole(placement.left) || !NearWhole(placement.top) || !NearWhole(across) || !NearWhole(down) ||
        across < 0.5f || down < 0.5f ||
        (std::fabs(across - texelsWide) < 0.5f && std::fabs(down - texelsHigh) < 0.5f))
    {
        return false;
    }
    pixelsWide = static_cast<int>(std::round(across));
    pixelsHigh = static_cast<int>(std::round(down));
    return true;
}

// Gives a half-open rectangle clipped to the picture: edges at 10.3 and 20.6 yield 11 to 20. On
// false, `covered` may be partly written and must not be used.
bool QuadPieces::CoveredPixels(const DeviceQuad& quad, int width, int height, PixelRect& covered)
{
    Placement placement{};
    if (!PlaceUnturned(quad, width, height, placement))
    {
        return false;
    }
    const float left = std::min(placement.left, placement.left + placement.across);
    const float right = std::max(placement.left, placement.left + placement.across);
    const float top = std::min(placement.top, placement.top + placement.down);
    const float bottom = std::max(placement.top, placement.top + placement.down);
    // Pixels lying wholly inside: their centres are well within every edge.
    const auto inward = [](float low, float high, int size, int& from, int& to)
    {
        // The slack keeps rounding noise from costing a pixel: an edge at 10.0005 still starts at
        // 10 instead of 11.
        from = std::max(static_cast<int>(std::ceil(low - kPixelSlack)), 0);
        to = std::min(static_cast<int>(std::floor(high + kPixelSlack)), size);
        return from < to;
    };
    return inward(left, right, width, covered.left, covered.right) &&
           inward(top, bottom, height, covered.top, covered.bottom);
}

// Drops all earlier marks. Cell counts are rounded up, so the last column and row may reach past
// the picture.
void HiddenCells::Reset(int width, int height)
{
    m_width = width;
    m_height = height;
    m_columns = (width + kCellPixels - 1) / kCellPixels;
    m_rows = (height + kCellPixels - 1) / kCellPixels;
    m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_hiddenCells = 0;
    m_anyHidden = false;
}

// Start edges round up and end edges down, so a partly covered cell stays shown. If cells were 16
// pixels, 5 to 40 would hide only cell 1, pixels 16 to 31. Two rectangles that fill a cell only
// together do not hide it.
void HiddenCells::Hide(const PixelRect& pixels)
{
    // Cells wholly inside; a cell at the picture's right or bottom edge ends there.
    const auto firstCell = [](int from) { return (from + kCellPixels - 1) / kCellPixels; };
    const auto endCell = [](int to, int size, int cells)
    { return to >= size ? cells : std::max(to, 0) / kCellPixels; };
    const int fromColumn = firstCell(std::max(pixels.left, 0));
    const int toColumn = endCell(pixels.right, m_width, m_columns);
    const int fromRow = firstCell(std::max(pixels.top, 0));
    const int toRow = endCell(pixels.bottom, m_height, m_rows);
    for (int row = fromRow; row < toRow; ++row)
    {
        std::uint8_t* cells =
            m_cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        for (int column = fromColumn; column < toColumn; ++column)
        {
            // Counts a cell only the first time, since rectangles may overlap.
            m_hiddenCells += cells[column] == 0 ? 1 : 0;
            cells[column] = 1;
            m_anyHidden = true;
        }
    }
}

// Replaces the quad by pieces over the cells not hidden. False leaves `pieces` untouched and means
// the quad should be taken whole; true with no pieces means it is completely hidden. The quad must
// be meant for the picture size given to Reset.
bool HiddenCells::Uncovered(const DeviceQuad& quad, std::vector<DeviceQuad>& pieces) const
{
    Placement placement{};
    if (!m_anyHidden || !PlaceUnturned(quad, m_width, m_height, placement) ||
        std::fabs(placement.across) < QuadPieces::kLeastSplitPixels ||
        std::fabs(placement.down) < QuadPieces::kLeastSplitPixels)
    {
        return false;
    }
    const float left = std::max(std::min(placement.left, placement.left + placement.across), 0.0f);
    const float right =
        std::min(std::max(placement.left, placement.left + placement.across), static_cast<float>(m_width));
    const float top = std::max(std::min(placement.top, placement.top + placement.down), 0.0f);
    const float bottom =
        std::min(std::max(placement.top, placement.top + placement.down), static_cast<float>(m_height));
    if (!(left < right) || !(top < bottom))
    {
        return false;
    }
    // The cell range is widened outwards to take in every cell the quad touches, so a partly
    // touched cell that still shows keeps its share of the quad.
    const int fromColumn = static_cast<int>(std::floor(left)) / kCellPixels;
    const int toColumn =
        std::min((static_cast<int>(std::ceil(right)) + kCellPixels - 1) / kCellPixels, m_columns);
    const int fromRow = static_cast<int>(std::floor(top)) / kCellPixels;
    const int toRow = std::min((static_cast<int>(std::ceil(bottom)) + kCellPixels - 1) / kCellPixels, m_rows);

    // Where a pixel position lies along a side, 0 at the texture rectangle's start edge and 1 at its end;
    // the quad's own edges keep their exact place.
    const auto fraction = [](float pixel, float start, float length) {
        return pixel == start ? 0.0f : pixel == start + length ? 1.0f : (pixel - start) / length;
    };
    bool anyHidden = false;
    std::vector<DeviceQuad> cut;
    // Runs of shown cells along each row of cells; equal runs on following rows make one piece.
    using Run = std::pair<int, int>;
    std::vector<Run> open;
    int openFrom = fromRow;
    // Turns the open runs into pieces spanning the given rows of cells, end row excluded, trimmed
    // to the quad's visible part so that nothing grows beyond its edges.
    const auto emit = [&](int rowFrom, int rowTo)
    {
        const float pieceTop = std::max(static_cast<float>(rowFrom * kCellPixels), top);
        const float pieceBottom = std::min(static_cast<float>(rowTo * kCellPixels), bottom);
        for (const Run& run : open)
        {
            const float pieceLeft = std::max(static_cast<float>(run.first * kCellPixels), left);
            const float pieceRight = std::min(static_cast<float>(run.second * kCellPixels), right);
            const float a = fraction(pieceLeft, placement.left, placement.across);
            const float b = fraction(pieceRight, placement.left, placement.across);
            const float c = fraction(pieceTop, placement.top, placement.down);
            const float d = fraction(pieceBottom, placement.top, placement.down);
            // On a mirrored quad the left pixel has the larger fraction, so the pair is put in
            // order for Piece; the negative scale keeps the mirroring.
            cut.push_back(Piece(quad, std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d)));
        }
    };
    std::vector<Run> runs;
    for (int row = fromRow; row < toRow; ++row)
    {
        runs.clear();
        for (int column = fromColumn; column < toColumn;)
        {
            if (HiddenAt(column, row))
            {
                anyHidden = true;
                ++column;
                continue;
            }
            const int start = column;
            while (column < toColumn && !HiddenAt(column, row))
            {
                ++column;
            }
            runs.emplace_back(start, column);
        }
        // Rows 0 to 2 with the same two runs become two tall pieces once row 3 differs. On the
        // first row `open` is still empty, so emit adds nothing.
        if (runs != open)
        {
            emit(openFrom, row);
            open = runs;
            openFrom = row;
        }
    }
    // The loop emits only when the runs change, so the last group is still waiting here.
    emit(openFrom, toRow);
    if (!anyHidden)
    {
        return false;
    }
    pieces = std::move(cut);
    return true;
}
