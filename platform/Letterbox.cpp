/*
 * Fits a picture into a window by comparing their shapes through cross-multiplication, then
 * shrinking one side and centring it. OnPicture tests points against the resulting rectangle.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

PictureRect Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
{
    PictureRect whole{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
    {
        return whole;
    }
    // Compared in whole numbers, so a window of exactly the picture's shape gets no bar at all.
    const std::int64_t wide = static_cast<std::int64_t>(windowWidth) * pictureHeight;
    // Widened to 64 bits before multiplying, since the product of two ints could overflow.
    const std::int64_t tall = static_cast<std::int64_t>(windowHeight) * pictureWidth;
    if (wide == tall)
    {
        return whole;
    }
    PictureRect picture = whole;
    // For an 800 x 600 picture in a 1920 x 1080 window, 1152000 > 864000, so the width becomes
    // 1440 and x 240.
    if (wide > tall)
    {
        // Wider than the picture: full height, bars at the sides.
        picture.width = static_cast<int>(std::lround(static_cast<double>(windowHeight) * pictureWidth /
                                                     static_cast<double>(pictureHeight)));
        picture.width = std::clamp(picture.width, 1, windowWidth);
        picture.x = (windowWidth - picture.width) / 2;
    }
    else
    {
        picture.height = static_cast<int>(std::lround(static_cast<double>(windowWidth) * pictureHeight /
                                                      static_cast<double>(pictureWidth)));
        // Rounding could give 0 for a very flat picture.
        picture.height = std::clamp(picture.height, 1, windowHeight);
        picture.y = (windowHeight - picture.height) / 2;
    }
    return picture;
}

bool OnPicture(const PictureRect& picture, float x, float y)
{
    // The far edges are excluded: with x 240 and width 1440, 240 is on the picture and 1680 is
    // not.
    return x >= static_cast<float>(picture.x) && x < static_cast<float>(picture.x + picture.width) &&
           y >= static_cast<float>(picture.y) && y < static_cast<float>(picture.y + picture.height);
}
