// Where the picture lies in windows of every shape: the rectangle the device draws into and the camera
// reads the mouse through.
#include "platform/Letterbox.h"

#include <algorithm>
#include <gtest/gtest.h>

// The picture is scaled to fill the window one way, the other side is rounded to the nearest
// pixel, and the spare pixels are split between two bars. For 1800 x 600 the width is 600 * 1920 /
// 1080 = 1066.7, so 1067. That leaves 733 spare pixels: 366 on the left and 367 on the right.
TEST(Letterbox, KeepsThePicturesShapeCentredInAnyWindow)
{
    struct Case
    {
        const char* what;
        int windowWidth, windowHeight;
        int pictureWidth, pictureHeight;
        PictureRect expected;
    };
    // Rounding goes both ways: 1000 x 1000 gives a height of 562.5, kept as 563, while 1920 x 1061
    // gives a width of 1886.2, kept as 1886. With a picture of no size the whole window is used,
    // and a window of no size gives an empty rectangle.
    const Case cases[] = {
        {"the picture's own size", 1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},
        {"the same shape, smaller", 1280, 720, 1920, 1080, {0, 0, 1280, 720}},
        {"the same shape, larger", 3840, 2160, 1920, 1080, {0, 0, 3840, 2160}},
        {"wide: bars at the sides", 1800, 600, 1920, 1080, {366, 0, 1067, 600}},
        {"tall: bars above and below", 1000, 1000, 1920, 1080, {0, 218, 1000, 563}},
        {"a 5:4 screen", 1280, 1024, 1920, 1080, {0, 152, 1280, 720}},
        {"maximised under a title bar", 1920, 1061, 1920, 1080, {17, 0, 1886, 1061}},
        {"odd spare pixels: the extra one goes to the bar after", 1001, 100, 16, 9, {411, 0, 178, 100}},
        {"odd heights", 999, 777, 1920, 1080, {0, 107, 999, 562}},
        {"a sliver of a window still shows a pixel", 1000, 1, 1920, 1080, {499, 0, 2, 1}},
        {"a square picture in a wide window", 128, 64, 64, 64, {32, 0, 64, 64}},
        {"no window yet", 0, 0, 1920, 1080, {0, 0, 0, 0}},
        {"no picture", 800, 600, 0, 0, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
    {
        // Names the case in every failure below, since the checks themselves show only numbers.
        SCOPED_TRACE(c.what);
        const PictureRect picture = Letterbox(c.windowWidth, c.windowHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(picture.x, c.expected.x);
        EXPECT_EQ(picture.y, c.expected.y);
        EXPECT_EQ(picture.width, c.expected.width);
        EXPECT_EQ(picture.height, c.expected.height);
        // Inside the window, and the two bars of a side differ by a pixel at most.
        EXPECT_GE(picture.x, 0);
        EXPECT_GE(picture.y, 0);
        EXPECT_LE(picture.x + picture.width, std::max(c.windowWidth, 0));
        EXPECT_LE(picture.y + picture.height, std::max(c.windowHeight, 0));
        // The bar after the picture is what the window has left. With 733 spare pixels, x is 366
        // and right is 367, which the check below allows; the reverse would fail.
        const int right = c.windowWidth - picture.x - picture.width;
        const int below = c.windowHeight - picture.y - picture.height;
        EXPECT_TRUE(right == picture.x || right == picture.x + 1) << right << " right of the picture";
        EXPECT_TRUE(below == picture.y || below == picture.y + 1) << below << " below the picture";
    }
}

TEST(Letterbox, OnlyThePicturesOwnPixelsAreOnIt)
{
    // A 1800 x 600 window: the picture spans x 366 to 1432 (1067 pixels).
    const PictureRect picture = Letterbox(1800, 600, 1920, 1080);
    struct Case
    {
        float x, y;
        bool on;
    };
    // The left and top edges belong to the picture, the right and bottom ones do not: x runs from
    // 366 up to but not including 366 + 1067 = 1433, and y from 0 up to but not including 600. So
    // 1432.9 is on it and 1433 is off.
    const Case cases[] = {
        {366.0f, 0.0f, true},     {1432.9f, 599.9f, true}, {900.0f, 300.0f, true}, {365.9f, 300.0f, false},
        {1433.0f, 300.0f, false}, {100.0f, 300.0f, false}, {900.0f, -0.1f, false}, {900.0f, 600.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OnPicture(picture, c.x, c.y), c.on) << "(" << c.x << ", " << c.y << ")";
    }
}
