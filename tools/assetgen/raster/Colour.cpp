/*
 * Small value helpers for building and blending colours; channels are not clamped here, only
 * Shade's amount is.
 */
#include "tools/assetgen/raster/Colour.h"

#include <algorithm>

namespace assetgen
{

Colour Hex(std::uint32_t rgb, float alpha)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Colour Mix(Colour from, Colour to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour Shade(Colour colour, float amount)
{
    // The target borrows the colour's own alpha, so Mix leaves alpha unchanged. A channel of 0.4
    // shaded by -0.25 becomes 0.3.
    const Colour target =
        amount >= 0.0f ? Colour{1.0f, 1.0f, 1.0f, colour.a} : Colour{0.0f, 0.0f, 0.0f, colour.a};
    return Mix(colour, target, std::clamp(amount < 0.0f ? -amount : amount, 0.0f, 1.0f));
}

Colour WithAlpha(Colour colour, float alpha)
{
    colour.a = alpha;
    return colour;
}

} // namespace assetgen
