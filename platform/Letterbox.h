// Platform: where the picture lies in a window of another shape. The picture keeps its own shape
// whatever the window's: it is scaled to the largest size that fits, centred, and the rest of the window
// (bars above and below a tall window, at the sides of a wide one) stays black. The graphics device
// draws the picture there and the camera reads the mouse through the same rectangle, so both agree to
// the pixel.
#pragma once

// A rectangle of window pixels, x to the right and y down from the window's top-left corner.
struct PictureRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PictureRect&) const = default;
};

// Where a picture of `pictureWidth` x `pictureHeight` shows in a window of `windowWidth` x
// `windowHeight`: the whole window when the shapes agree to the pixel, otherwise the largest rectangle
// of the picture's shape (rounded to whole pixels, at least 1 x 1) with the spare pixels split between
// the two bars (the odd one to the bar after). An empty window or picture gives the whole window.
PictureRect Letterbox(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// True when window pixel (x, y) (fractions allowed, as the mouse may report) lies on the picture, not
// in a bar.
bool OnPicture(const PictureRect& picture, float x, float y);
