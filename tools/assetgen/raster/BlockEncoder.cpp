/*
 * Compresses RGBA pixels into BC1 or BC3 blocks and also returns the pixels those blocks decode
 * to. Both public methods go through Encode, which walks the image in 4 x 4 blocks, left to right
 * and top to bottom. Colour endpoints start at the extremes of the block's main colour axis and
 * are refined by least squares; alpha endpoints come from trying both BC3 palette modes. Each fit
 * keeps its palette, so the decoded image is filled from the same numbers the encoder judged.
 * Width and height need to be multiples of 4, as a partial block is not visited.
 */
#include "tools/assetgen/raster/BlockEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace assetgen
{

namespace
{

using Texel = std::array<int, 4>;
using BlockTexels = std::array<Texel, 16>;

// One candidate for a block's colour half. Palette entries are in index order, and the indices
// hold 2 bits per texel with texel 0 lowest. The starting error is the largest double, so that an
// unfilled fit loses any comparison.
struct ColourFit
{
    std::uint16_t packed0 = 0;
    std::uint16_t packed1 = 0;
    std::uint32_t indices = 0;
    std::array<Texel, 4> palette{};
    double error = std::numeric_limits<double>::max();
};

// The decoders' arithmetic exactly: 5 or 6 bits widened by repeating their top bits, thirds truncated.
Texel Expand565(std::uint16_t packed)
{
    const int red = (packed >> 11) & 0x1F;
    const int green = (packed >> 5) & 0x3F;
    const int blue = packed & 0x1F;
    // Repeating the top bits makes the full range reachable: 31 widens to 255 rather than 248, and
    // 16 becomes 132.
    return {(red << 3) | (red >> 2), (green << 2) | (green >> 4), (blue << 3) | (blue >> 2), 255};
}

// Rounds to the nearest step, so a red of 200 gives 24.3 and packs as 24. The clamp is needed
// because fitted endpoints can lie outside 0 to 255, and an unclamped value would spill into the
// neighbouring channel's bits.
std::uint16_t Pack565(double red, double green, double blue)
{
    auto quantise = [](double value, int top)
    { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0) * top / 255.0)); };
    return static_cast<std::uint16_t>((quantise(red, 31) << 11) | (quantise(green, 63) << 5) |
                                      quantise(blue, 31));
}

// Four-colour mode, as BC3 always decodes and BC1 decodes when packed0 > packed1.
std::array<Texel, 4> FourColours(std::uint16_t packed0, std::uint16_t packed1)
{
    const Texel c0 = Expand565(packed0);
    const Texel c1 = Expand565(packed1);
    std::array<Texel, 4> palette{c0, c1, Texel{}, Texel{}};
    for (int channel = 0; channel < 3; ++channel)
    {
        // Integer division drops the remainder: ends of 100 and 50 give 83 and 66.
        palette[2][channel] = (c0[channel] * 2 + c1[channel]) / 3;
        palette[3][channel] = (c0[channel] + c1[channel] * 2) / 3;
    }
    palette[2][3] = palette[3][3] = 255;
    return palette;
}

// Squared distance over red, green and blue; alpha is fitted separately and left out.
double ColourDistance(const Texel& a, const Texel& b)
{
    double sum = 0.0;
    for (int channel = 0; channel < 3; ++channel)
    {
        const double d = a[channel] - b[channel];
        sum += d * d;
    }
    return sum;
}

// Picks each texel's nearest palette colour for endpoints (packed0, packed1), in four-colour order.
ColourFit Assign(const BlockTexels& texels, const std::array<double, 16>& weights, std::uint16_t packed0,
                 std::uint16_t packed1)
{
    // BC1 takes its mode from the order of the endpoints, so the larger goes first. Swapping
    // before the palette is built keeps the indices in step with the stored order.
    if (packed0 < packed1)
    {
        std::swap(packed0, packed1);
    }
    ColourFit fit;
    fit.packed0 = packed0;
    fit.packed1 = packed1;
    fit.palette = FourColours(packed0, packed1);
    fit.error = 0.0;
    for (std::size_t i = 0; i < 16; ++i)
    {
        // Equal endpoints would read as BC1's three-colour mode: only index 0 is safe then.
        const int choices = packed0 == packed1 ? 1 : 4;
        int best = 0;
        double bestDistance = std::numeric_limits<double>::max();
        for (int index = 0; index < choices; ++index)
        {
            const double distance = ColourDistance(texels[i], fit.palette[static_cast<std::size_t>(index)]);
            // The strict comparison gives ties to the lowest index, so a block always encodes the
            // same way.
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = index;
            }
        }
        fit.indices |= static_cast<std::uint32_t>(best) << (2 * i);
        fit.error += weights[i] * bestDistance;
    }
    return fit;
}

// Endpoints that fit the given indices best in the least-squares sense (palette weights 1, 0, 2/3, 1/3
// of endpoint 0 for indices 0 to 3).
bool LeastSquares(const BlockTexels& texels, const std::array<double, 16>& weights, std::uint32_t indices,
                  std::array<double, 3>& end0, std::array<double, 3>& end1)
{
    // Share of endpoint 0 in each palette entry; endpoint 1 has the rest. The sums below are the
    // normal equations for choosing two ends that minimise the weighted squared error, solved per
    // channel with a 2 x 2 determinant.
    constexpr double kShare[4] = {1.0, 0.0, 2.0 / 3.0, 1.0 / 3.0};
    double aa = 0.0, ab = 0.0, bb = 0.0;
    std::array<double, 3> ax{}, bx{};
    for (std::size_t i = 0; i < 16; ++i)
    {
        const double a = kShare[(indices >> (2 * i)) & 3];
        const double b = 1.0 - a;
        const double w = weights[i];
        aa += w * a * a;
        ab += w * a * b;
        bb += w * b * b;
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            ax[channel] += w * a * texels[i][channel];
            bx[channel] += w * b * texels[i][channel];
        }
    }
    const double determinant = aa * bb - ab * ab;
    // When all the texels share one index, only one mix of the ends is known and no unique pair
    // exists. All at index 0, for example, gives ab = bb = 0. The outputs are then left as they
    // were.
    if (std::fabs(determinant) < 1e-9)
    {
        return false;
    }
    for (std::size_t channel = 0; channel < 3; ++channel)
    {
        end0[channel] = (ax[channel] * bb - bx[channel] * ab) / determinant;
        end1[channel] = (bx[channel] * aa - ax[channel] * ab) / determinant;
    }
    return true;
}

// Fits a line through the block's weighted colours, takes its two ends as first endpoints and then
// improves them. The weights must not add up to zero, as the mean divides by their total; Encode
// gives each texel at least 0.1 in BC3 and 1 in BC1.
ColourFit FitColours(const BlockTexels& texels, const std::array<double, 16>& weights)
{
    double total = 0.0;
    std::array<double, 3> mean{};
    for (std::size_t i = 0; i < 16; ++i)
    {
        total += weights[i];
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            mean[channel] += weights[i] * texels[i][channel];
        }
    }
    for (double& value : mean)
    {
        value /= total;
    }
    std::array<std::array<double, 3>, 3> covariance{};
    for (std::size_t i = 0; i < 16; ++i)
    {
        for (std::size_t r = 0; r < 3; ++r)
        {
            for (std::size_t c = 0; c < 3; ++c)
            {
                covariance[r][c] += weights[i] * (texels[i][r] - mean[r]) * (texels[i][c] - mean[c]);
            }
        }
    }
    // The principal axis by power iteration, from the channel that varies most.
    std::array<double, 3> axis{covariance[0][0], covariance[1][1], covariance[2][2]};
    const auto widest = std::max_element(axis.begin(), axis.end()) - axis.begin();
    axis = {0.0, 0.0, 0.0};
    axis[static_cast<std::size_t>(widest)] = 1.0;
    for (int step = 0; step < 8; ++step)
    {
        std::array<double, 3> next{};
        for (std::size_t r = 0; r < 3; ++r)
        {
            for (std::size_t c = 0; c < 3; ++c)
            {
                next[r] += covariance[r][c] * axis[c];
            }
        }
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // A block of one colour has no spread, so the product is zero and cannot be normalised.
        // The axis keeps its unit start, both ends fall on the mean, and Assign uses index 0
        // throughout.
        if (length < 1e-12)
        {
            break;
        }
        for (std::size_t r = 0; r < 3; ++r)
        {
            axis[r] = next[r] / length;
        }
    }
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (std::size_t i = 0; i < 16; ++i)
    {
        if (weights[i] <= 0.0)
        {
            continue;
        }
        double along = 0.0;
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            along += (texels[i][channel] - mean[channel]) * axis[channel];
        }
        low = std::min(low, along);
        high = std::max(high, along);
    }
    std::array<double, 3> end0{}, end1{};
    for (std::size_t channel = 0; channel < 3; ++channel)
    {
        // The projections are distances from the mean along a unit axis, so adding them back gives
        // the outermost points on the line.
        end0[channel] = mean[channel] + axis[channel] * high;
        end1[channel] = mean[channel] + axis[channel] * low;
    }
    ColourFit best =
        Assign(texels, weights, Pack565(end0[0], end0[1], end0[2]), Pack565(end1[0], end1[1], end1[2]));
    // Each round solves for the ends that suit the current indices, then picks indices again for
    // the packed result. Rounding to 565 can make a round worse, so it is kept only if the error
    // falls. Otherwise the loop stops, because another try from the same indices would give the
    // same answer.
    for (int round = 0; round < 3; ++round)
    {
        if (!LeastSquares(texels, weights, best.indices, end0, end1))
        {
            break;
        }
        const ColourFit refined =
            Assign(texels, weights, Pack565(end0[0], end0[1], end0[2]), Pack565(end1[0], end1[1], end1[2]));
        if (refined.error >= best.error)
        {
            break;
        }
        best = refined;
    }
    return best;
}

// Alpha counterpart of ColourFit, with 3 bits per texel, so the indices fill the low 48 bits.
struct AlphaFit
{
    std::uint8_t alpha0 = 0;
    std::uint8_t alpha1 = 0;
    std::uint64_t indices = 0;
    std::array<int, 8> palette{};
    double error = std::numeric_limits<double>::max();
};

// The decoders' alpha palettes: eight steps when alpha0 > alpha1, else six plus 0 and 255.
std::array<int, 8> AlphaPalette(int alpha0, int alpha1)
{
    std::array<int, 8> palette{alpha0, alpha1};
    if (alpha0 > alpha1)
    {
        for (int i = 1; i <= 6; ++i)
        {
            // Ends of 210 and 70 give 190, 170, 150, 130, 110 and 90 in between.
            palette[static_cast<std::size_t>(i + 1)] = (alpha0 * (7 - i) + alpha1 * i) / 7;
        }
    }
    else
    {
        for (int i = 1; i <= 4; ++i)
        {
            // Ends of 50 and 200 give 80, 110, 140 and 170. Equal ends also come this way, leaving
            // one value beside 0 and 255.
            palette[static_cast<std::size_t>(i + 1)] = (alpha0 * (5 - i) + alpha1 * i) / 5;
        }
        palette[6] = 0;
        palette[7] = 255;
    }
    return palette;
}

// The order of the two ends selects the palette mode, so callers must pass them in the order they
// mean; unlike Assign, nothing is swapped here.
AlphaFit AssignAlpha(const BlockTexels& texels, int alpha0, int alpha1)
{
    AlphaFit fit;
    fit.alpha0 = static_cast<std::uint8_t>(alpha0);
    fit.alpha1 = static_cast<std::uint8_t>(alpha1);
    fit.palette = AlphaPalette(alpha0, alpha1);
    fit.error = 0.0;
    for (std::size_t i = 0; i < 16; ++i)
    {
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int index = 0; index < 8; ++index)
        {
            const int distance = std::abs(texels[i][3] - fit.palette[static_cast<std::size_t>(index)]);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = index;
            }
        }
        fit.indices |= static_cast<std::uint64_t>(best) << (3 * i);
        fit.error += static_cast<double>(bestDistance) * bestDistance;
    }
    return fit;
}

AlphaFit FitAlpha(const BlockTexels& texels)
{
    int lowest = 255, highest = 0, lowInner = 255, highInner = 0;
    for (const Texel& texel : texels)
    {
        lowest = std::min(lowest, texel[3]);
        highest = std::max(highest, texel[3]);
        if (texel[3] != 0 && texel[3] != 255)
        {
            lowInner = std::min(lowInner, texel[3]);
            highInner = std::max(highInner, texel[3]);
        }
    }
    // A uniform block, such as a fully opaque one, is matched exactly by index 0.
    if (lowest == highest)
    {
        return AssignAlpha(texels, lowest, lowest);
    }
    // Largest value first selects the eight-step palette. A block with only 0 and 255 is already
    // exact here, and its inner range stays empty (255 above 0), which skips the second try.
    AlphaFit best = AssignAlpha(texels, highest, lowest);
    // Six steps between the inner values, with 0 and 255 exact: better where edges meet full cover.
    if (lowInner <= highInner)
    {
        // Smallest first selects the six-step palette. For a block with 0, 255 and values from 100
        // to 140, this gives steps of 8 between the inner ends, where the eight-step palette would
        // have to spread over the whole range in steps of about 36.
        const AlphaFit six = AssignAlpha(texels, lowInner, highInner);
        if (six.error < best.error)
        {
            best = six;
        }
    }
    return best;
}

// Copies the block's texels row by row, so texel i is row i / 4, column i % 4, the order the index
// bits follow. The image must hold width * height * 4 bytes; there is no bounds check.
BlockTexels ReadBlock(const std::vector<std::uint8_t>& rgba, int width, int blockX, int blockY)
{
    BlockTexels texels{};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            const std::size_t at =
                (static_cast<std::size_t>(blockY * 4 + row) * static_cast<std::size_t>(width) + blockX * 4 +
                 column) *
                4;
            Texel& texel = texels[static_cast<std::size_t>(row * 4 + column)];
            for (std::size_t channel = 0; channel < 4; ++channel)
            {
                texel[channel] = rgba[at + channel];
            }
        }
    }
    return texels;
}

// Writes 8 bytes: both endpoints and then the indices, low byte first. Shifting instead of copying
// memory keeps the output the same on any host.
void PutColourBlock(const ColourFit& fit, std::vector<std::uint8_t>& out)
{
    out.push_back(static_cast<std::uint8_t>(fit.packed0));
    out.push_back(static_cast<std::uint8_t>(fit.packed0 >> 8));
    out.push_back(static_cast<std::uint8_t>(fit.packed1));
    out.push_back(static_cast<std::uint8_t>(fit.packed1 >> 8));
    for (int byte = 0; byte < 4; ++byte)
    {
        out.push_back(static_cast<std::uint8_t>(fit.indices >> (8 * byte)));
    }
}

// Also 8 bytes: two ends and the 48 index bits, low byte first.
void PutAlphaBlock(const AlphaFit& fit, std::vector<std::uint8_t>& out)
{
    out.push_back(fit.alpha0);
    out.push_back(fit.alpha1);
    for (int byte = 0; byte < 6; ++byte)
    {
        out.push_back(static_cast<std::uint8_t>(fit.indices >> (8 * byte)));
    }
}

BlockEncoder::Result Encode(const std::vector<std::uint8_t>& rgba, int width, int height, bool withAlpha)
{
    BlockEncoder::Result result;
    // BC3 takes 16 bytes for 16 texels and BC1 takes 8, so an 8 x 8 image needs 64 or 32 bytes.
    result.blocks.reserve(static_cast<std::size_t>(width) * height / (withAlpha ? 1 : 2));
    result.decoded.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int blockY = 0; blockY < height / 4; ++blockY)
    {
        for (int blockX = 0; blockX < width / 4; ++blockX)
        {
            const BlockTexels texels = ReadBlock(rgba, width, blockX, blockY);
            // Colour under a transparent texel still shows through the game's filtering at edges, so
            // it counts, but less than colour that is seen.
            std::array<double, 16> weights{};
            for (std::size_t i = 0; i < 16; ++i)
            {
                // An opaque texel weighs 1.1 and a fully transparent one 0.1, eleven times less.
                // The constant also keeps the total above zero when the whole block is
                // transparent.
                weights[i] = withAlpha ? 0.1 + texels[i][3] / 255.0 : 1.0;
            }
            const ColourFit colours = FitColours(texels, weights);
            AlphaFit alpha;
            if (withAlpha)
            {
                alpha = FitAlpha(texels);
                // BC3 stores the alpha half before the colour half, so this must be written first.
                PutAlphaBlock(alpha, result.blocks);
            }
            PutColourBlock(colours, result.blocks);
            // Looks the chosen indices up in the kept palettes, which gives the decoded pixels
            // without unpacking the bytes just written.
            for (std::size_t i = 0; i < 16; ++i)
            {
                const int row = static_cast<int>(i) / 4;
                const int column = static_cast<int>(i) % 4;
                const std::size_t at =
                    (static_cast<std::size_t>(blockY * 4 + row) * static_cast<std::size_t>(width) +
                     blockX * 4 + column) *
                    4;
                const Texel& colour = colours.palette[(colours.indices >> (2 * i)) & 3];
                for (std::size_t channel = 0; channel < 3; ++channel)
                {
                    result.decoded[at + channel] = static_cast<std::uint8_t>(colour[channel]);
                }
                result.decoded[at + 3] =
                    withAlpha ? static_cast<std::uint8_t>(alpha.palette[(alpha.indices >> (3 * i)) & 7])
                              : 255;
            }
        }
    }
    return result;
}

} // namespace

// Treats the image as opaque: source alpha affects neither the fit nor the output, and the decoded
// alpha is 255.
BlockEncoder::Result BlockEncoder::EncodeBc1(const std::vector<std::uint8_t>& rgba, int width, int height)
{
    return Encode(rgba, width, height, false);
}

// Keeps alpha, at twice the size of BC1, and lets it weight the colour fit.
BlockEncoder::Result BlockEncoder::EncodeBc3(const std::vector<std::uint8_t>& rgba, int width, int height)
{
    return Encode(rgba, width, height, true);
}

} // namespace assetgen
