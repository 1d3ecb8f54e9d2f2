/*
 * Checks the camera's timed moves and its mapping from window pixels to world units. MoveTo sets a
 * target position and zoom, and Advance carries the camera there, returning true once it has
 * arrived. The zoom is the visible width in world units, so 32 on a 1920 x 1080 picture shows 32 x
 * 18 units. Resize changes the window but not that area: the picture keeps its shape and bars fill
 * the rest.
 */
#include "graphics/Camera.h"

#include <gtest/gtest.h>

TEST(Camera, MoveWithZeroDurationPlacesAtOnce)
{
    Camera camera(1920, 1080, 32);
    camera.MoveTo(Point3d(10, 5, 0), 0.0f, 20.0f);
    EXPECT_EQ(camera.GetPosition(), Point3d(10, 5, 0));
    // Position and target agree straight away, so no part of the move is left for Advance.
    EXPECT_EQ(camera.GetMoveTarget(), camera.GetPosition());
    EXPECT_FLOAT_EQ(camera.GetZoom(), 20.0f);
    // Advancing a move that took no time (or a camera never moved) is done at once and stays put.
    EXPECT_TRUE(camera.Advance(0.017f));
    EXPECT_EQ(camera.GetPosition(), Point3d(10, 5, 0));
    EXPECT_FLOAT_EQ(camera.GetZoom(), 20.0f);
    Camera unmoved(1920, 1080, 32);
    EXPECT_TRUE(unmoved.Advance(0.017f));
    EXPECT_FLOAT_EQ(unmoved.GetZoom(), 32.0f);
}

// 40 units in 2 seconds, advanced by 0.5, makes four steps of 10 units each.
TEST(Camera, TwoSecondMoveStepsByEqualFractionsAndSnapsAtTheEnd)
{
    Camera camera(1920, 1080, 32);
    camera.MoveTo(Point3d(40, 0, 0), 2.0f, 48.0f);
    float total = 0.0f;
    int calls = 0;
    bool done = false;
    while (!done)
    {
        const float before = camera.GetPosition().x;
        done = camera.Advance(0.5f);
        total += 0.5f;
        ++calls;
        // The last step is left out here; the exact comparisons after the loop cover it, as the
        // camera must land on the target without rounding error.
        if (!done)
        {
            EXPECT_FLOAT_EQ(camera.GetPosition().x - before, 10.0f);
        }
    }
    EXPECT_EQ(calls, 4);
    EXPECT_FLOAT_EQ(total, 2.0f);
    EXPECT_EQ(camera.GetPosition(), Point3d(40, 0, 0));
    EXPECT_FLOAT_EQ(camera.GetZoom(), 48.0f);
}

// 1920 pixels over 32 units is 60 pixels a unit. The top-left corner is half the view from the
// camera, at (5 - 16, -3 + 9) = (-11, 6); window y grows downwards and world y upwards.
TEST(Camera, ScreenToWorldMapsTheVisibleArea)
{
    Camera camera(1920, 1080, 32);
    camera.SetPosition(Point3d(5, -3, 0));
    const Vector2d centre = camera.ScreenToWorld(960, 540);
    EXPECT_NEAR(centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -3.0f, 1e-4f);
    const Vector2d topLeft = camera.ScreenToWorld(0, 0);
    EXPECT_NEAR(topLeft.x, 5.0f - 16.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, -3.0f + 9.0f, 1e-4f) << "32 x 18 world units, y up";

    camera.Resize(1280, 720);
    const Vector2d resizedTopLeft = camera.ScreenToWorld(0, 0);
    EXPECT_NEAR(resizedTopLeft.x, topLeft.x, 1e-4f) << "the visible area stays the same after a resize";
    EXPECT_NEAR(resizedTopLeft.y, topLeft.y, 1e-4f);
    EXPECT_NEAR(camera.ScreenToWorld(640, 360).x, 5.0f, 1e-4f);
}

TEST(Camera, TheMouseIsReadThroughTheLetterboxOfAWindowOfAnyShape)
{
    struct Case
    {
        const char* what;
        int windowWidth, windowHeight;
        // The picture's rectangle in the window.
        float left, top, width, height;
    };
    // The expected rectangles are in whole pixels: the size is rounded to nearest and the offset
    // down. For 1800 x 600 the width is 600 * 16 / 9 = 1066.7, so 1067, and the left edge is (1800
    // - 1067) / 2 = 366.5, so 366.
    const Case cases[] = {
        {"the picture's own size", 1920, 1080, 0, 0, 1920, 1080},
        {"the same shape, smaller", 960, 540, 0, 0, 960, 540},
        {"wide", 1800, 600, 366, 0, 1067, 600},
        {"tall", 1000, 1000, 0, 218, 1000, 563},
        {"fullscreen on a 5:4 screen", 1280, 1024, 0, 152, 1280, 720},
        {"odd sizes", 999, 777, 0, 107, 999, 562},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Camera camera(1920, 1080, 32);
        camera.SetPosition(Point3d(5, -3, 0));
        camera.Resize(c.windowWidth, c.windowHeight);
        // The picture's corners are the view's corners (32 x 18 around the camera), its centre the camera.
        const Vector2d topLeft = camera.ScreenToWorld(c.left, c.top);
        EXPECT_NEAR(topLeft.x, 5.0f - 16.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, -3.0f + 9.0f, 1e-3f);
        const Vector2d bottomRight = camera.ScreenToWorld(c.left + c.width, c.top + c.height);
        EXPECT_NEAR(bottomRight.x, 5.0f + 16.0f, 1e-3f);
        EXPECT_NEAR(bottomRight.y, -3.0f - 9.0f, 1e-3f);
        const Vector2d centre = camera.ScreenToWorld(c.left + c.width / 2, c.top + c.height / 2);
        EXPECT_NEAR(centre.x, 5.0f, 1e-3f);
        EXPECT_NEAR(centre.y, -3.0f, 1e-3f);
        // Nothing stretched: a pixel is as many world units across as down.
        const Vector2d step = camera.ScreenToWorld(c.left + 1, c.top + 1);
        // The y difference is taken the other way round because world y falls as pixel y grows.
        // The tolerance covers the whole-pixel rounding: 32 / 1067 is just under 18 / 600 = 0.03.
        EXPECT_NEAR(step.x - topLeft.x, topLeft.y - step.y, 1e-4f);

        // The left and top edges belong to the picture, while left + width and top + height are
        // the first pixels outside it.
        EXPECT_TRUE(camera.OnPicture(c.left + c.width / 2, c.top + c.height / 2));
        EXPECT_TRUE(camera.OnPicture(c.left, c.top));
        EXPECT_FALSE(camera.OnPicture(c.left - 1, c.top + c.height / 2));
        EXPECT_FALSE(camera.OnPicture(c.left + c.width, c.top + c.height / 2));
        EXPECT_FALSE(camera.OnPicture(c.left + c.width / 2, c.top - 1));
        EXPECT_FALSE(camera.OnPicture(c.left + c.width / 2, c.top + c.height));
        const bool sideBars = c.left > 0;
        const bool topBars = c.top > 0;
        if (sideBars || topBars)
        {
            // A pixel in a bar lies beyond the view's edge.
            const Vector2d inBar = sideBars ? camera.ScreenToWorld(c.left / 2, c.top + c.height / 2)
                                            : camera.ScreenToWorld(c.left + c.width / 2, c.top / 2);
            // Positions in a bar are not clamped. In the wide case pixel x = 183 lies 183 pixels
            // left of the picture, about 5.5 units beyond the view's edge.
            EXPECT_TRUE(sideBars ? inBar.x < 5.0f - 16.0f : inBar.y > -3.0f + 9.0f);
        }
    }
}
