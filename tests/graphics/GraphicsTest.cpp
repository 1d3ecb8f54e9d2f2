// The renderer against the headless window system and the recording device: start-up, drawing order
// and constants, the "please" pulse, fullscreen toggles, restarts, the close path and fatal set-up
// failures.
#include "graphics/Graphics.h"

#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "graphics/Camera.h"
#include "graphics/Sprite.h"
#include "graphics/Window.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "support/DdsBuilder.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{
using Draw = HeadlessGraphicsDevice::Draw;

// An object with a Transform at (x, y, z), scale 1, and a sprite of `file` (rows x columns).
std::unique_ptr<GameObject> SpriteObject(const std::string& file, float x, float y, float z,
                                         unsigned rows = 1, unsigned columns = 1)
{
    auto object = std::make_unique<GameObject>("Thing");
    object->Add<Transform>(Point3d(x, y, z), 1.0f, 1.0f, 0.0f);
    object->Add<Sprite>(file, rows, columns);
    return object;
}

// Takes a const object but hands back a mutable sprite, because the tests change its frame through
// it. The pointer belongs to the object, so it is good only as long as the object lives.
Sprite* SpriteOf(const GameObject& object)
{
    return object.GetComponent<Sprite>();
}

Transform& TransformOf(const GameObject& object)
{
    return *object.GetComponent<Transform>();
}

// The product works from right to left: world first, then view, then projection. It reads the
// camera at the moment of the call, so it matches a recorded draw only if the camera has not moved
// or been replaced since that frame.
Matrix3d Combined(const Matrix3d& world)
{
    const Camera& camera = *Graphics::GetCamera();
    return camera.GetProjectionMatrix() * camera.GetViewMatrix() * world;
}

// The 16 floats are read row by row: element 7 is compared with row 1, column 3. The second matrix
// must be the identity, whose ones sit at 0, 5, 10 and 15, the multiples of 5. The label in `what`
// tells which draw failed.
void ExpectMatrix(const TransformConstants& constants, const Matrix3d& expected, const std::string& what)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(constants.combined[i], expected.At(i / 4, i % 4), 1e-5f) << what << " element " << i;
        EXPECT_FLOAT_EQ(constants.second[i], i % 5 == 0 ? 1.0f : 0.0f) << what << " second matrix " << i;
    }
}

// The renderer is reached through static functions, so its state is shared and each test sets it
// up anew with Start or its own Init. The window system and the device both come from m_game.
class GraphicsTest : public ::testing::Test
{
protected:
    // The desktop size has to be set before Init, which sizes the window and the picture from it.
    // Init also draws and presents the loading screen, so that is hidden and its recorded draw
    // thrown away; otherwise it would turn up in the first Frame. The present count is not reset
    // and stands at 1 afterwards.
    void Start(int desktopWidth = 1600, int desktopHeight = 900)
    {
        m_game.Windows().SetDesktopSize(desktopWidth, desktopHeight);
        Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        Graphics::HideLoadingScreen();
        m_game.Device().TakeDraws();
    }

    // TakeDraws empties the recording, so each call returns the draws of this one frame. With the
    // default dt of 0 the elapsed time, and with it the pulse, stands still.
    std::vector<Draw> Frame(float dt = 0.0f)
    {
        Graphics::Render(dt);
        return m_game.Device().TakeDraws();
    }

    // The reference is to the live record, so a test can hold it and see later toggles and resizes
    // in it. After a Restart there is a new native window, and the record has to be fetched again.
    const HeadlessWindowSystem::Window& NativeRecord()
    {
        return m_game.Windows().Record(Graphics::GetNativeWindow());
    }

    // Declared first, so the headless game is built before the other members and destroyed after
    // them.
    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};
} // namespace

TEST_F(GraphicsTest, FirstStartFillsTheDesktopAndShowsTheLoadingScreenAtOnce)
{
    m_game.Windows().SetDesktopSize(1600, 900);
    Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());

    const HeadlessWindowSystem::Window& window = NativeRecord();
    // Its windowed size, for when the player leaves fullscreen: the desktop's picture shrunk to fit
    // below and right of (1, 30), 1599 x 870 pixels of the 1600 x 900 desktop.
    EXPECT_EQ(window.width, 1546);
    // The height is the tighter limit: 870 x 16 / 9 is 1546.67, cut to 1546, while the full width
    // of 1599 would need 899 pixels of height.
    EXPECT_EQ(window.height, 870);
    // The caption is the text the native window is created with, and the title is set by a later
    // step of the set-up. The two are spelled differently, so they show which step has run; where
    // the set-up fails, the title keeps the first text.
    EXPECT_EQ(window.caption, "Mayhem At Gloopton");
    EXPECT_EQ(window.title, "Mayhem at Glooptown");
    EXPECT_EQ(window.x, 1);
    EXPECT_EQ(window.y, 30);
    EXPECT_TRUE(window.bordered);
    EXPECT_FALSE(window.grabbed);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_FALSE(m_game.Windows().CursorVisible());
    EXPECT_FALSE(m_game.Windows().RelativeMouse());
    EXPECT_TRUE(Graphics::IsFullscreen());
    EXPECT_FALSE(Graphics::GetWindow()->IsWindowed());
    EXPECT_EQ(m_game.Device().Width(), 1600);
    EXPECT_EQ(m_game.Device().Window(), Graphics::GetNativeWindow());
    EXPECT_EQ(m_game.Device().VertexCount(), 6u);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1600);
    // Init was given 0.0f, and the zoom still comes out as 32. The zoom is the view's width in
    // world units; at 16:9 the view is then 18 units high.
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 32.0f);
    EXPECT_FLOAT_EQ(Graphics::GetAspectRatio(), 1920.0f / 1080.0f);

    const TextureTable table = Graphics::GetTextureManager().Table();
    EXPECT_EQ(table.at("DebugSquare"), 0);
    EXPECT_EQ(table.at("DebugCircle"), 1);
    EXPECT_EQ(table.at("please"), 2);
    EXPECT_EQ(table.at("LoadingScreen"), 3);

    // The loading screen was presented before start-up went on: a 16-unit square at the centre.
    EXPECT_EQ(m_game.Device().Presents(), 1);
    std::vector<Draw> draws = m_game.Device().TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, "loadingScreenSquare.DDS");
    EXPECT_EQ(draws[0].frame.columns, 1.0f);
    EXPECT_EQ(draws[0].frame.rows, 1.0f);
    // The quad reaches 1 unit to each side at scale 1, so scale 8 makes it 16 units wide. The view
    // reaches 16 units to each side of its centre, which gives 8 / 16 = 0.5 in the first matrix
    // element.
    ExpectMatrix(draws[0].transform, Combined(Matrix3d::Scale(8.0f)), "loading screen");
    EXPECT_FLOAT_EQ(draws[0].transform.combined[0], 0.5f) << "half the visible width";

    Graphics::HideLoadingScreen();
    // A frame with nothing to draw still clears and presents: the present count goes from 1 to 2
    // below.
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(m_game.Device().ClearColour().alpha, 1.0f);
    EXPECT_EQ(m_game.Device().ClearColour().red, 0.0f);
    EXPECT_EQ(m_game.Device().Presents(), 2);
}

TEST_F(GraphicsTest, DrawsTheListFromLargestZToSmallestWithEachItemsConstants)
{
    Start();
    // Red.DDS is written before the sprites that name it are built. Missing.DDS is left unwritten
    // on purpose, so its sprite falls back to the error texture.
    WriteBytes("Red.DDS", DdsBuilder::Solid(2, 2, 255, 0, 0, 255).Bytes());
    auto back = SpriteObject("Red.DDS", 1, 2, 0.5f);
    auto front = SpriteObject("Red.DDS", -3, 0, 0.2f, 2, 4);
    auto sameDepthLater = SpriteObject("Missing.DDS", 0, 0, 0.2f);
    SpriteOf(*front)->SetFrame(7);
    // The items are added out of depth order, so only sorting can give the expected result: z 0.5
    // first, then the two at 0.2 in the order they were added, then the plain item at 0.1.
    Graphics::AddDrawItem(SpriteOf(*front)->GetDrawItem());
    Graphics::AddDrawItem(SpriteOf(*back)->GetDrawItem());
    Graphics::AddDrawItem(SpriteOf(*sameDepthLater)->GetDrawItem());
    // A plain item whose key was never loaded draws texture number 0.
    Matrix3d plainWorld = Matrix3d::Translation(Point3d(4, 4, 0.1f));
    // The draw item holds pointers to this key and to the matrix above, not copies, so both must
    // outlive its stay in the list. That is why it is removed by hand at the end of the test. Its
    // null third member means that no sprite supplies a frame, and the texture is drawn whole as a
    // 1 x 1 sheet.
    const std::string unknownKey = "NeverLoaded";
    DrawItem plain{&plainWorld, &unknownKey, nullptr};
    Graphics::AddDrawItem(&plain);

    // Moving an object in z after it was added does not move it in the drawing order.
    back->GetComponent<Transform>()->SetTranslation(Point3d(1, 2, -5));

    const std::vector<Draw> draws = Frame();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].texture, "Red.DDS");
    ExpectMatrix(draws[0].transform, Combined(Matrix3d::Translation(Point3d(1, 2, -5))),
                 "back, read at draw time");
    EXPECT_EQ(draws[1].texture, "Red.DDS");
    // A sheet of 2 rows and 4 columns has cells 0 to 7, so this is the last one. The cell number
    // and the grid reach the device as they are.
    EXPECT_EQ(draws[1].frame.frame, 7.0f);
    EXPECT_EQ(draws[1].frame.columns, 4.0f);
    EXPECT_EQ(draws[1].frame.rows, 2.0f);
    ExpectMatrix(draws[1].transform, Combined(Matrix3d::Translation(Point3d(-3, 0, 0.2f))), "front");
    EXPECT_EQ(draws[2].texture, TextureManager::kErrorTexture) << "equal z: the later one is drawn over";
    // Box.DDS is the file behind DebugSquare, texture number 0.
    EXPECT_EQ(draws[3].texture, "Box.DDS");
    EXPECT_EQ(draws[3].frame.frame, 0.0f);
    EXPECT_EQ(draws[3].frame.columns, 1.0f);
    EXPECT_EQ(draws[3].frame.rows, 1.0f);
    for (const Draw& draw : draws)
    {
        EXPECT_EQ(draw.blend, BlendMode::Normal);
        EXPECT_EQ(draw.colour.alpha, 0.0f);
    }

    Graphics::RemoveDrawItem(&plain);
    Graphics::RemoveSprite(SpriteOf(*front));
    EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(GraphicsTest, MainMenuBackgroundGetsThePleaseOverlayThatPulsesEveryFourSeconds)
{
    Start();
    // The overlay depends on the sprite's texture key, not on what was loaded: the background's
    // file does not exist here, so it draws the error texture and still gets the overlay.
    auto background = SpriteObject(Graphics::kMainMenuBackground, 0, 0, 1);
    auto button = SpriteObject("Button.DDS", 0, 0, 0);
    Graphics::AddDrawItem(SpriteOf(*background)->GetDrawItem());
    Graphics::AddDrawItem(SpriteOf(*button)->GetDrawItem());

    struct Case
    {
        float dt;
        float elapsed;
        float pulse;
    };
    // Frame times are added up; the pulse is |remainder(elapsed x 0.2, 0.8)|.
    const Case cases[] = {{1.0f, 1.0f, 0.2f}, {1.0f, 2.0f, 0.4f}, {1.5f, 3.5f, 0.1f}, {2.5f, 6.0f, 0.4f}};
    // The cases build on each other, so their order matters: 1, 2, 3.5 and 6 s. At 3.5 s the
    // product is 0.7, which is 0.1 short of 0.8, so the pulse is 0.1. At 6 s it is 1.2, halfway
    // between two multiples, which gives the peak of 0.4. The period is 0.8 / 0.2 = 4 s.
    for (const Case& c : cases)
    {
        const std::vector<Draw> draws = Frame(c.dt);
        EXPECT_FLOAT_EQ(Graphics::GetElapsedTime(), c.elapsed);
        ASSERT_EQ(draws.size(), 3u) << c.elapsed;
        EXPECT_EQ(draws[0].texture, TextureManager::kErrorTexture);
        // The background itself is blended additively too, with a colour of zero. The overlay
        // follows straight after it with the same world matrix, and the blend mode must then be
        // put back, or the button would be added to the picture as well.
        EXPECT_EQ(draws[0].blend, BlendMode::Additive);
        EXPECT_EQ(draws[0].colour.alpha, 0.0f);
        EXPECT_EQ(draws[1].texture, "please.DDS");
        EXPECT_EQ(draws[1].blend, BlendMode::Additive);
        EXPECT_NEAR(draws[1].colour.alpha, c.pulse, 1e-5f) << c.elapsed;
        EXPECT_EQ(draws[1].colour.red, 0.0f);
        ExpectMatrix(draws[1].transform, Combined(Matrix3d::Translation(Point3d(0, 0, 1))), "overlay");
        EXPECT_EQ(draws[2].blend, BlendMode::Normal) << "the next item is drawn normally again";
        EXPECT_EQ(draws[2].colour.alpha, 0.0f);
    }

    // At a pulse of exactly 0 (elapsed 8 s) the overlay would add nothing: it is not drawn.
    const std::vector<Draw> draws = Frame(2.0f);
    EXPECT_FLOAT_EQ(Graphics::GetElapsedTime(), 8.0f);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].blend, BlendMode::Additive);
    EXPECT_EQ(draws[1].blend, BlendMode::Normal);
}

TEST_F(GraphicsTest, FullscreenTogglesAlternateAndSizeTheCamera)
{
    Start(1600, 900);
    // Held across both toggles: they switch the same native window rather than make a new one, so
    // this record shows each change.
    const HeadlessWindowSystem::Window& window = NativeRecord();
    Graphics::ToggleFullscreen();
    EXPECT_FALSE(Graphics::IsFullscreen());
    EXPECT_FALSE(window.fullscreen);
    EXPECT_TRUE(Graphics::GetWindow()->IsWindowed());
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1546)
        << "the stored size (the desktop's at first start), fitted to the usable area";
    Graphics::ToggleFullscreen();
    EXPECT_TRUE(Graphics::IsFullscreen());
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1600);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelHeight(), 900);
    EXPECT_EQ(m_game.Device().Width(), 1600) << "the picture keeps its size";
}

TEST_F(GraphicsTest, AWindowedWindowStaysInsideTheUsableAreaWithThePicturesAspect)
{
    struct Rect
    {
        int x, y, width, height;
    };
    // One screen layout with the window expected on it. Area and window are in desktop pixels,
    // with the area's corner not necessarily at 0, 0.
    struct Case
    {
        const char* what;
        // The picture's size after a restart; 0 x 0 leaves fullscreen after the first start instead.
        int pictureWidth, pictureHeight;
        Rect area;
        // The window manager's frame: top, left, bottom, right; all 0 for none.
        int frame[4];
        Rect window;
    };
    // The place is 30 below the area's top, and the frame takes its share of the rest. First row:
    // 1080 - 30 = 1050 high, and 1050 x 16 / 9 gives 1866. Second: 1048 - 30 - 25 - 3 = 990 high
    // and 1760 wide. Third: 1280 x 720 fits and is not enlarged. Fourth: the width of 1024 - 1 =
    // 1023 is the limit, which gives a height of 575.
    const Case cases[] = {
        {"leaving fullscreen on a bare screen", 0, 0, {0, 0, 1920, 1080}, {0, 0, 0, 0}, {1, 30, 1866, 1050}},
        {"under a top panel, in a frame", 0, 0, {0, 32, 1920, 1048}, {25, 2, 3, 2}, {2, 62, 1760, 990}},
        {"a restart that fits as it is", 1280, 720, {0, 0, 2560, 1400}, {0, 0, 0, 0}, {1, 30, 1280, 720}},
        {"a restart too wide for a screen", 1280, 720, {0, 0, 1024, 700}, {0, 0, 0, 0}, {1, 30, 1023, 575}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drops the renderer of the case before, so that Init is a first start again, fullscreen
        // at the desktop's size. The desktop, the usable area and the frame are set before Init
        // because the window is fitted to them.
        Graphics::Reset();
        m_game.Windows().SetDesktopSize(1920, 1080);
        m_game.Windows().SetUsableBounds(c.area.x, c.area.y, c.area.width, c.area.height);
        m_game.Windows().SetFrame(c.frame[0], c.frame[1], c.frame[2], c.frame[3]);
        Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        Graphics::HideLoadingScreen();
        // Both ways end in a windowed window: a toggle leaves the fullscreen of the first start,
        // and a Restart comes up windowed by itself.
        if (c.pictureWidth == 0)
        {
            Graphics::ToggleFullscreen();
        }
        else
        {
            Graphics::Restart(c.pictureWidth, c.pictureHeight);
        }
        ASSERT_FALSE(Graphics::IsFullscreen());
        const HeadlessWindowSystem::Window& window = NativeRecord();
        EXPECT_EQ(window.x, c.window.x);
        EXPECT_EQ(window.y, c.window.y);
        EXPECT_EQ(window.width, c.window.width);
        EXPECT_EQ(window.height, c.window.height);
        // Inside even where the window manager puts its frame at the place asked for.
        EXPECT_LE(window.x + c.frame[1] + window.width + c.frame[3], c.area.x + c.area.width);
        // The framed case meets the limit exactly: 62 + 25 + 990 + 3 = 1080, and the area ends at
        // 32 + 1048 = 1080. One more pixel of height would fail.
        EXPECT_LE(window.y + c.frame[0] + window.height + c.frame[2], c.area.y + c.area.height);
        // The tolerance covers sizes cut to whole pixels: 1023 / 575 is 1.7791 where 16 / 9 is
        // 1.7778.
        EXPECT_NEAR(static_cast<float>(window.width) / static_cast<float>(window.height),
                    static_cast<float>(Graphics::GetWidth()) / static_cast<float>(Graphics::GetHeight()),
                    0.005f);
        EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), c.window.width)
            << "the mouse is read in the window's pixels";
        EXPECT_EQ(Graphics::GetCamera()->GetPixelHeight(), c.window.height);
        EXPECT_EQ(m_game.Device().Width(), c.pictureWidth == 0 ? 1920 : c.pictureWidth)
            << "the picture keeps its size and is scaled into the window";
    }
}

TEST_F(GraphicsTest, AFrameTheWindowManagerAddsLaterFitsTheWindowAgain)
{
    m_game.Windows().SetUsableBounds(0, 0, 1920, 1080);
    Start(1920, 1080);
    Graphics::ToggleFullscreen();
    const HeadlessWindowSystem::Window& window = NativeRecord();
    ASSERT_EQ(window.height, 1050) << "no frame yet";
    // The frame is made known after the window was fitted without one, and the next Render picks
    // it up: 1080 - 30 - 20 - 1 = 1029 high, and 1029 x 16 / 9 gives 1829 wide.
    m_game.Windows().SetFrame(20, 1, 1, 1);
    Frame();
    EXPECT_EQ(window.x, 1);
    EXPECT_EQ(window.y, 30);
    EXPECT_EQ(window.height, 1029) << "1080 less the place and the frame's title bar and bottom edge";
    EXPECT_EQ(window.width, 1829);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelHeight(), 1029);
    // A second fit would give 1080 - 30 - 40 - 1 = 1009. The height staying at 1029 shows that a
    // later change of the frame does not resize the window under the player.
    m_game.Windows().SetFrame(40, 1, 1, 1);
    Frame();
    EXPECT_EQ(window.height, 1029) << "fitted once the frame is known, not again on every frame";
}

TEST_F(GraphicsTest, WhereFullscreenIsRefusedTheCameraReadsTheMouseInTheWindowsOwnPixels)
{
    // Set before Start, so that the first switch to fullscreen is already refused. IsFullscreen
    // goes on reporting what was asked for, which is why the camera has to take its pixel size
    // from the window itself.
    m_game.Windows().RefuseFullscreen();
    Start(1920, 1080);
    ASSERT_TRUE(Graphics::IsFullscreen()) << "the game asked for it";
    Frame();
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1866) << "the window it kept, fitted to the screen";
    EXPECT_EQ(Graphics::GetCamera()->GetPixelHeight(), 1050);
    // Half of 1866 x 1050. The camera stands at the origin, so the window's centre must map to
    // world 0, 0.
    const Vector2d centre = Graphics::ScreenToWorld(933.0f, 525.0f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
}

TEST_F(GraphicsTest, RestartKeepsTheCameraTheDrawOrderAndTheTexturesButNotTheGame)
{
    Start(1600, 900);
    WriteBytes("Sheet.DDS", DdsBuilder::Solid(2, 2, 1, 2, 3, 255).Bytes());
    // In the view of the camera after its move.
    auto back = SpriteObject("Sheet.DDS", 40, 5, 2);
    auto front = SpriteObject("Other.DDS", 40, 5, 1);
    Graphics::AddDrawItem(SpriteOf(*front)->GetDrawItem());
    Graphics::AddDrawItem(SpriteOf(*back)->GetDrawItem());
    // Zoom 48 makes the view 48 units wide, so it spans x 16 to 64 and both sprites at x 40 lie
    // inside. From the starting position, x -16 to 16, they would be skipped and the draw counts
    // below would be 0.
    Graphics::MoveCamera(Point3d(40, 5, 0), 0.0f, 48.0f);
    ASSERT_EQ(Frame().size(), 2u);
    EXPECT_EQ(m_game.Device().LiveTextures(), 3u)
        << "the loading screen, the sheet and the error texture: each uploaded when first drawn";
    // Kept because Restart replaces the window; afterwards the pointer serves only to look up the
    // old window's record. The trace is emptied next, so that the searches below see what Restart
    // wrote and nothing earlier.
    NativeWindow* firstWindow = Graphics::GetNativeWindow();
    m_trace.Take();

    Graphics::Restart(1280, 720);

    EXPECT_FALSE(Engine::IsQuitRequested()) << "replacing the window must not quit the game";
    const std::string trace = m_trace.Take();
    // Destroying a window writes "WindowProc" and asks the engine to quit. Restart must therefore
    // release the old window without destroying it, or changing the resolution would end the game.
    EXPECT_EQ(trace.find("WindowProc"), std::string::npos);
    EXPECT_TRUE(m_game.Windows().Record(firstWindow).released);
    EXPECT_FALSE(m_game.Windows().Record(firstWindow).destroyed);
    EXPECT_EQ(m_game.Windows().LiveWindows(), 1u);
    EXPECT_NE(trace.find("SDL Shutdown\n"), std::string::npos);
    // The kept table already holds the built-in keys, so loading them again is skipped and they
    // keep their numbers.
    EXPECT_NE(trace.find("Texture Skipped DebugSquare\nTexture Skipped DebugCircle\nTexture Skipped please\n"
                         "Texture Skipped LoadingScreen\n"),
              std::string::npos)
        << trace;

    // Fetched only now: the record from before the restart belongs to the released window.
    const HeadlessWindowSystem::Window& window = NativeRecord();
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 720);
    EXPECT_FALSE(window.fullscreen);
    EXPECT_TRUE(window.bordered);
    EXPECT_EQ(window.x, 1);
    EXPECT_EQ(window.y, 30);
    EXPECT_FALSE(Graphics::IsFullscreen());
    EXPECT_EQ(m_game.Device().Width(), 1280);
    EXPECT_EQ(Graphics::GetCameraPosition(), Point3d(40, 5, 0));
    EXPECT_FLOAT_EQ(Graphics::GetCameraZoom(), 48.0f);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1280);
    EXPECT_EQ(m_game.Device().LiveTextures(), 0u) << "the old ones freed, the new ones not drawn yet";
    // The keys outlive the restart while the uploads do not: six entries in the table, no texture
    // on the device. Each is uploaded again at its next draw, which makes two after the frame
    // below, since the loading screen is not drawn again.
    EXPECT_EQ(Graphics::GetTextureManager().Count(), 6u) << "two sheets and the four built-ins";

    const std::vector<Draw> draws = Frame();
    EXPECT_EQ(m_game.Device().LiveTextures(), 2u);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, "Sheet.DDS");
    EXPECT_EQ(draws[1].texture, TextureManager::kErrorTexture);

    // One toggle after a restart goes fullscreen and sizes the camera to the desktop.
    Graphics::ToggleFullscreen();
    // The desktop is still 1600 wide although the picture is now 1280. The camera follows the
    // window, because the mouse is read in the window's pixels.
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(Graphics::GetCamera()->GetPixelWidth(), 1600);
}

TEST_F(GraphicsTest, ClosingTheWindowDestroysItAndAsksTheEngineToQuit)
{
    Start();
    NativeWindow* native = Graphics::GetNativeWindow();
    // One close names no window and the other names the game's. Both wait in the queue until
    // Render handles the window's events.
    m_game.Windows().PostClose(nullptr);
    m_game.Windows().PostClose(native);
    m_trace.Take();
    Graphics::Render(0.016f);
    EXPECT_EQ(m_trace.Take(), "WindowProc\n") << "one destroy, however many closes were queued";
    EXPECT_TRUE(Engine::IsQuitRequested());
    EXPECT_TRUE(m_game.Windows().Record(native).destroyed);
    EXPECT_FALSE(m_game.Windows().Record(native).released) << "the device may still draw into it";
    // The loading screen's present and this frame's: Render does not stop half way when the window
    // is closed. The native window therefore stays unreleased until Graphics::Shutdown.
    EXPECT_EQ(m_game.Device().Presents(), 2) << "the frame still completes";

    // The SDL view ends as often as it is asked; the game quit path destroys nothing twice.
    Graphics::ShutdownWindow();
    Graphics::ShutdownWindow();
    Graphics::DestroyWindow();
    EXPECT_EQ(m_trace.Take(), "SDL Shutdown\nSDL Shutdown\n");
    // With the SDL view gone the toggle leaves the native window alone, so it keeps the fullscreen
    // state it was closed in.
    Graphics::ToggleFullscreen();
    EXPECT_TRUE(m_game.Windows().Record(native).fullscreen) << "no view left to switch";

    Graphics::Shutdown();
    EXPECT_TRUE(m_game.Windows().Record(native).released);
    EXPECT_EQ(m_game.Device().Releases(), 1);
    EXPECT_EQ(m_game.Device().LiveTextures(), 0u);
    EXPECT_EQ(Graphics::GetCamera(), nullptr);
    // The quit request is shared by the whole program, so it is taken back here; a later test that
    // expects no request, such as the restart test, would otherwise fail.
    Engine::RequestQuit(false);
}

TEST_F(GraphicsTest, TheGameQuitPathDestroysTheWindowSynchronously)
{
    Start();
    m_trace.Take();
    // The SDL view ends first and the native window is destroyed after it; the trace checks this
    // order. No Render is needed in between, unlike a close posted to the queue.
    Graphics::ShutdownWindow();
    Graphics::DestroyWindow();
    EXPECT_EQ(m_trace.Take(), "SDL Shutdown\nWindowProc\n");
    EXPECT_TRUE(Engine::IsQuitRequested());
    Engine::RequestQuit(false);
}

TEST_F(GraphicsTest, WindowSetUpFailuresAreReportedAndTheGameGoesOn)
{
    // A set-up step that can fail and what must be seen of it. The failure is a plain function
    // pointer, which works because the lambdas below capture nothing.
    struct Case
    {
        const char* name;
        void (*fail)(HeadlessWindowSystem&);
        const char* box;
        const char* trace;
        // Whether SDL holds a view of the window, which later toggles switch.
        bool hasView;
    };
    const Case cases[] = {
        {"video", [](HeadlessWindowSystem& w) { w.FailVideoInit("no video device"); }, "no video device", "",
         false},
        {"take over", [](HeadlessWindowSystem& w) { w.FailTakeOver("bad handle"); },
         "SDL_GetWindowWMInfo failed", "WINDOW COULD NOT BE CREATED, ERROR: bad handle\n", false},
        {"window manager", [](HeadlessWindowSystem& w) { w.FailWindowManager(); },
         "SDL_GetWindowWMInfo failed", "", true},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own window system, so one case's failure and message box do not carry
        // over to the next. The native window is created before the failure is set, so what fails
        // is taking it over, not making it. The window system is declared before the Window that
        // uses it and so outlives it.
        HeadlessWindowSystem windows;
        WindowSystem::Use(&windows);
        NativeWindow* native = windows.CreateNativeWindow(800, 600, "Mayhem At Gloopton", nullptr);
        c.fail(windows);
        m_trace.Take();
        ::testing::internal::CaptureStderr();
        Window window(native, true, 800, 600);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_trace.Take(), c.trace) << c.name;
        ASSERT_EQ(windows.MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(windows.MessageBoxes()[0].caption, "Error") << c.name;
        EXPECT_EQ(windows.MessageBoxes()[0].text, c.box) << c.name;
        EXPECT_NE(errors.find(c.box), std::string::npos)
            << c.name << ": the box's text is on standard error too";
        EXPECT_EQ(windows.Record(native).x, 0) << c.name << ": left where it was";
        EXPECT_EQ(windows.Record(native).title, "Mayhem At Gloopton") << c.name;
        // After the toggle IsWindowed is false in all three cases, even where no view exists and
        // the native window did not change. The flag follows the request, the record shows the
        // result.
        window.Toggle();
        EXPECT_EQ(windows.Record(native).fullscreen, c.hasView) << c.name;
        EXPECT_FALSE(window.IsWindowed()) << c.name;
    }
    // The fixture's window system has to be put back, since the one last installed was local to
    // the loop and is gone.
    WindowSystem::Use(&m_game.Windows());
}

TEST_F(GraphicsTest, ADeviceThatCannotStartStopsTheGameWithAMessage)
{
    // The statement runs in a child process, so the failed set-up and the exit leave this process
    // as it was. The exit code must be 1 and the text must appear on standard error.
    EXPECT_EXIT(
        {
            m_game.Device().FailNextSetup();
            Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        },
        ::testing::ExitedWithCode(1), "Glooptown cannot go on: the graphics device could not start");
}

TEST_F(GraphicsTest, AMissingErrorTextureStopsTheGameWithAMessage)
{
    // Removed before Start, which must still succeed: a missing error texture is fatal only once
    // another texture needs it. Present.DDS shows this, as its file Box.DDS exists; Gone.DDS has
    // no file and needs the fallback.
    std::remove(TextureManager::kErrorTexture);
    Start();
    Graphics::LoadTexture("Present.DDS", "Box.DDS");
    EXPECT_TRUE(Graphics::GetTextureManager().Has("Present.DDS")) << "needs no error texture";
    EXPECT_EXIT(Graphics::LoadTexture("Gone.DDS", "Gone.DDS"), ::testing::ExitedWithCode(1),
                "Glooptown cannot go on: the error texture Character_Gloop_ErrorGloop.DDS cannot be loaded");
}

TEST_F(GraphicsTest, ItemsWhollyOutsideTheViewAreSkippedAndItemsReachingIntoItAreDrawn)
{
    Start();
    // The view spans x -16 to 16 and y -9 to 9; a sprite of scale 1 covers 1 unit on each side.
    struct Case
    {
        const char* what;
        float x;
        float y;
        float rotation;
        bool drawn;
    };
    // At 16.9 the sprite's left edge is at 15.9, inside 16; at 17.1 it is at 16.1, outside. Turned
    // by 0.785398, an eighth of a full turn, its corner reaches 1.414 units, and 17.3 - 1.414 =
    // 15.886 is inside. The check must use the turned extent: a fixed reach of 1.414 would also
    // let 17.1 in.
    const Case cases[] = {
        {"centre", 0, 0, 0, true},
        {"reaching in from the right", 16.9f, 0, 0, true},
        {"beyond the right edge", 17.1f, 0, 0, false},
        {"beyond the left edge", -17.1f, 0, 0, false},
        {"reaching down from the top", 0, 9.9f, 0, true},
        {"above the top", 0, 10.1f, 0, false},
        {"turned so a corner reaches in", 17.3f, 0, 0.785398f, true},
        {"beyond the bottom-right corner", 17.5f, -10.5f, 0, false},
    };
    for (const Case& c : cases)
    {
        auto object = SpriteObject("Thing.DDS", c.x, c.y, 0);
        TransformOf(*object).SetRotation(c.rotation);
        Graphics::AddDrawItem(SpriteOf(*object)->GetDrawItem());
        EXPECT_EQ(Frame().size(), c.drawn ? 1u : 0u) << c.what;
        // Taken out again, so that the next case counts its own sprite alone.
        Graphics::RemoveSprite(SpriteOf(*object));
    }
}

TEST_F(GraphicsTest, ASpriteSkippedOffScreenIsDrawnTheFrameAfterItsTransformBringsItIn)
{
    Start();
    // The renderer keeps each sprite's last matrix to skip it off screen: every way a Transform changes
    // must reach that copy, both ways, by the next frame.
    struct Case
    {
        const char* what;
        float startX;
        void (*bringIn)(Transform&);
        void (*takeOut)(Transform&);
    };
    // Each row changes the Transform through a different setter, so one that fails to reach the
    // renderer's copy shows up by name. Grown to 4, the left edge is at 17.3 - 4 = 13.3; turned,
    // the corner is at 15.886. Both are inside 16.
    const Case cases[] = {
        {"moved", 20.0f, [](Transform& t) { t.SetTranslation(Point3d(0, 0, 0)); },
         [](Transform& t) { t.SetTranslation(Point3d(20, 0, 0)); }},
        {"grown", 17.3f, [](Transform& t) { t.SetScale(4, 1); }, [](Transform& t) { t.SetScale(1, 1); }},
        {"turned", 17.3f, [](Transform& t) { t.SetRotation(0.785398f); },
         [](Transform& t) { t.SetRotation(0); }},
    };
    for (const Case& c : cases)
    {
        // Scale 1 at x 17.3 lies just beyond the right edge (x 16); grown to 4 or turned, it reaches in.
        auto object = SpriteObject("Thing.DDS", c.startX, 0, 0);
        Transform& place = TransformOf(*object);
        Graphics::AddDrawItem(SpriteOf(*object)->GetDrawItem());
        EXPECT_EQ(Frame().size(), 0u) << c.what << ": starts off screen";
        // The second frame changes nothing, so it checks that the skip holds when the renderer
        // works from its kept matrix.
        EXPECT_EQ(Frame().size(), 0u) << c.what << ": still off screen";
        c.bringIn(place);
        EXPECT_EQ(Frame().size(), 1u) << c.what << ": brought in";
        c.takeOut(place);
        EXPECT_EQ(Frame().size(), 0u) << c.what << ": taken out again";
        Graphics::RemoveSprite(SpriteOf(*object));
    }
}

TEST_F(GraphicsTest, EachItemWritesOnlyTheStateThatDiffersFromTheItemBefore)
{
    Start();
    WriteBytes("Tile.DDS", DdsBuilder::Solid(2, 2, 1, 2, 3, 255).Bytes());
    WriteBytes("Sheet.DDS", DdsBuilder::Solid(4, 4, 9, 9, 9, 255).Bytes());
    std::vector<std::unique_ptr<GameObject>> objects;
    // All five sprites share z 1, so they are drawn in the order added. That keeps equal textures
    // next to each other, on which the counts below depend.
    for (int i = 0; i < 3; ++i)
    {
        objects.push_back(SpriteObject("Tile.DDS", static_cast<float>(i) * 2, 0, 1));
    }
    objects.push_back(SpriteObject("Sheet.DDS", 0, 4, 1, 2, 2));
    objects.push_back(SpriteObject("Sheet.DDS", 2, 4, 1, 2, 2));
    SpriteOf(*objects.back())->SetFrame(3);
    for (const auto& object : objects)
    {
        Graphics::AddDrawItem(SpriteOf(*object)->GetDrawItem());
    }
    const HeadlessGraphicsDevice& device = m_game.Device();
    // The device's counters run on from start-up and include the loading screen's draw, so the
    // test notes them first and compares differences.
    const int transforms = device.Writes(ConstantBlock::Transform);
    const int frames = device.Writes(ConstantBlock::Frame);
    const int colours = device.Writes(ConstantBlock::Colour);
    const int binds = device.TextureBinds();

    const std::vector<Draw> draws = Frame();
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(device.Writes(ConstantBlock::Transform) - transforms, 5) << "every item has its own place";
    // Going from tile to sheet the cell number stays 0, but the grid changes from 1 x 1 to 2 x 2,
    // so the block is written. The last sprite changes only the cell, from 0 to 3.
    EXPECT_EQ(device.Writes(ConstantBlock::Frame) - frames, 3) << "the tiles' cell, the sheet's two cells";
    EXPECT_EQ(device.Writes(ConstantBlock::Colour) - colours, 1) << "once a frame";
    EXPECT_EQ(device.TextureBinds() - binds, 2) << "once for the tiles, once for the sheet";
    // What each draw shows is still its own.
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draws[i].texture, "Tile.DDS");
        EXPECT_EQ(draws[i].frame.frame, 0.0f);
        ExpectMatrix(draws[i].transform, Combined(TransformOf(*objects[i]).GetMatrix()), "tile");
    }
    EXPECT_EQ(draws[3].frame.frame, 0.0f);
    EXPECT_EQ(draws[4].frame.frame, 3.0f);
    EXPECT_EQ(draws[4].texture, "Sheet.DDS");
    EXPECT_EQ(draws[4].colour.alpha, 0.0f);
}

TEST_F(GraphicsTest, TheWindowedWindowResizesFreelyAndTheMouseFollowsThePicturesLetterbox)
{
    Start(1920, 1080);
    Graphics::ToggleFullscreen();
    NativeWindow* native = Graphics::GetNativeWindow();
    const HeadlessWindowSystem::Window& window = NativeRecord();
    ASSERT_TRUE(window.resizable) << "the window manager may resize and maximise it";
    EXPECT_EQ(window.minimumWidth, 960) << "a quarter of the picture";
    EXPECT_EQ(window.minimumHeight, 540);

    // Dragged tall: the picture keeps its shape across the window's width, bars above and below.
    m_game.Windows().ResizeByPlayer(native, 1000, 1000);
    // The new size reaches the camera during a frame. At 1000 wide the picture is 562.5 high,
    // rounded to 563, and the bar above is (1000 - 563) / 2 = 218.5, cut to 218.
    Frame();
    const Camera& camera = *Graphics::GetCamera();
    EXPECT_EQ(camera.GetPicture(), (PictureRect{0, 218, 1000, 563}));
    const Vector2d centre = Graphics::ScreenToWorld(500.0f, 218.0f + 281.5f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Graphics::ScreenToWorld(0.0f, 218.0f).y, 9.0f, 1e-3f) << "the picture's top is the view's";
    EXPECT_FALSE(Graphics::OnPicture(500.0f, 100.0f)) << "the bar above";
    EXPECT_TRUE(Graphics::OnPicture(500.0f, 300.0f));
    EXPECT_EQ(m_game.Device().Width(), 1920) << "the picture keeps its size";

    // Maximised on a 1920 x 1080 screen under a title bar: thin bars at the sides.
    m_game.Windows().ResizeByPlayer(native, 1920, 1061);
    Frame();
    // Now the height is the limit: 1061 x 16 / 9 is 1886.2, so 1886 wide, which leaves (1920 -
    // 1886) / 2 = 17 on the left.
    EXPECT_EQ(Graphics::GetCamera()->GetPicture(), (PictureRect{17, 0, 1886, 1061}));

    // Not below the minimum.
    m_game.Windows().ResizeByPlayer(native, 300, 200);
    Frame();
    EXPECT_EQ(window.width, 960);
    EXPECT_EQ(window.height, 540);
    // The minimum is half the picture's width and half its height, so it has the same shape and no
    // bars are left.
    EXPECT_EQ(Graphics::GetCamera()->GetPicture(), (PictureRect{0, 0, 960, 540}));
}

TEST_F(GraphicsTest, ADesktopOfAnotherShapeShowsThePictureInTheGamesOwnShapeLetterboxed)
{
    // A 5:4 desktop: the width is the limit, and 1280 x 9 / 16 = 720. The remaining 1024 - 720 =
    // 304 rows are shared between the bars, 152 each, so y 512 is the picture's centre and y 100
    // lies in the upper bar.
    Start(1280, 1024);
    EXPECT_EQ(Graphics::GetWidth(), 1280) << "the largest 16:9 picture the screen holds";
    EXPECT_EQ(Graphics::GetHeight(), 720);
    EXPECT_EQ(m_game.Device().Width(), 1280);
    EXPECT_EQ(m_game.Device().Height(), 720);
    Frame();
    const Camera& camera = *Graphics::GetCamera();
    EXPECT_FLOAT_EQ(camera.GetZoomHeight(), 18.0f) << "the view is 32 x 18 world units as on any screen";
    EXPECT_EQ(camera.GetPixelHeight(), 1024) << "the mouse is read over the whole fullscreen window";
    EXPECT_EQ(camera.GetPicture(), (PictureRect{0, 152, 1280, 720}));
    EXPECT_NEAR(Graphics::ScreenToWorld(640.0f, 512.0f).y, 0.0f, 1e-3f);
    EXPECT_FALSE(Graphics::OnPicture(640.0f, 100.0f));
}
