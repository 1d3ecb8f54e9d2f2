// The OpenGL device's ways of drawing less (uncompressed textures on the software rasteriser, nearest
// sampling at one texel a pixel, quads cut to where their texels show, the untinted program, the first
// quad onto the clear unblended) against drawing everything the long way, as every frame was drawn before
// them: compressed textures, linear filtering, whole quads blended as asked. The staged main menu, with
// its "please" glow near full strength, and level 1-1 are drawn both ways at the game's 1920 x 1080 on
// SDL's offscreen driver, and straight into its smaller window at the letterbox's size; every colour
// must agree within 2/255 (the decoded and the compressed texels may round apart that far).
#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "math/MathUtils.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlWindowSystem.h"
#include "support/HeadlessGame.h"
#include "support/OffscreenVideo.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The desktop players have, whatever size the offscreen driver claims.
class FullHdWindows : public SdlWindowSystem
{
public:
    void DesktopSize(int& width, int& height) override
    {
        width = kWidth;
        height = kHeight;
    }
};

struct Scene
{
    const char* state;
    // Drawn once more this many seconds after the scene starts, nothing else moving: the main menu's
    // glow is at 0.4 two seconds in.
    float later;
};
constexpr Scene kScenes[] = {{"GS_MainMenu", 2.0f}, {"GS_Lvl01-01_V2", 0.5f}};

// The picture of every scene (RGBA rows from the top) drawn by a device with `choices`: read back at
// its own size, or as the window shows it (its letterbox) when the device draws straight into it.
std::vector<std::vector<std::uint8_t>> DrawScenes(const GlGraphicsDevice::Choices& choices, bool& software)
{
    std::vector<std::vector<std::uint8_t>> pictures;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Game");
    {
        TraceCapture trace;
        HeadlessGame game;
        FullHdWindows windows;
        GlGraphicsDevice device(choices);
        WindowSystem::Use(&windows);
        GraphicsDevice::Use(&device);
        ::testing::internal::CaptureStderr();
        Engine::Init();
        ::testing::internal::GetCapturedStderr();
        software = device.IsSoftwareRasteriser();
        for (const Scene& scene : kScenes)
        {
            GSM::SetNextState(scene.state, false);
            // Creatures wander by the random numbers: the same ones both ways.
            SeedRandomWith(1);
            Engine::Update();
            Graphics::Render(scene.later);
            std::vector<std::uint8_t> rgba;
            const PictureRect shown = device.WindowPicture();
            EXPECT_TRUE(choices.pictureAtOwnSize
                            ? device.ReadPixels(0, 0, kWidth, kHeight, rgba)
                            : device.ReadWindowPixels(shown.x, shown.y, shown.width, shown.height, rgba))
                << scene.state;
            pictures.push_back(std::move(rgba));
        }
        Engine::Shutdown();
        Engine::RequestQuit(false);
        GraphicsDevice::Use(nullptr);
        WindowSystem::Use(nullptr);
    }
    std::filesystem::current_path(previous);
    return pictures;
}
} // namespace

TEST(ShortcutPicture, TheMenuAndLevel11LookAsTheyDoDrawnTheLongWay)
{
    StartOffscreenVideo();
    // At the picture's own size, and straight into the offscreen driver's 1024 x 768 window at its
    // letterbox's 1024 x 576, as the game draws a window of another size.
    for (const bool ownSize : {true, false})
    {
        SCOPED_TRACE(ownSize ? "at the picture's own size" : "straight into a smaller window");
        bool software = false;
        bool longWaySoftware = false;
        const auto shortcuts = DrawScenes(GlGraphicsDevice::Choices{false, true, ownSize}, software);
        const auto longWay = DrawScenes(GlGraphicsDevice::Choices{true, false, ownSize}, longWaySoftware);
        ASSERT_TRUE(software) << "the offscreen driver is Mesa's software rasteriser";
        ASSERT_EQ(shortcuts.size(), longWay.size());
        const int width = ownSize ? kWidth : 1024;
        const int height = ownSize ? kHeight : 576;
        for (std::size_t scene = 0; scene < shortcuts.size(); ++scene)
        {
            const std::vector<std::uint8_t>& a = shortcuts[scene];
            const std::vector<std::uint8_t>& b = longWay[scene];
            ASSERT_EQ(a.size(), static_cast<std::size_t>(width) * height * 4) << kScenes[scene].state;
            ASSERT_EQ(a.size(), b.size()) << kScenes[scene].state;
            int worst = 0;
            std::size_t worstAt = 0;
            std::size_t lit = 0;
            for (std::size_t at = 0; at < a.size(); ++at)
            {
                // The screen shows colours only; what alpha blending leaves in the frame is never seen.
                if (at % 4 == 3)
                {
                    continue;
                }
                const int difference = std::abs(a[at] - b[at]);
                if (difference > worst)
                {
                    worst = difference;
                    worstAt = at;
                }
                lit += a[at] > 16 ? 1 : 0;
            }
            EXPECT_LE(worst, 2) << kScenes[scene].state << ": pixel (" << (worstAt / 4) % width << ", "
                                << (worstAt / 4) / width << ")";
            // A black frame both ways would agree too.
            EXPECT_GT(lit, a.size() / 2) << kScenes[scene].state << " drew next to nothing";
        }
    }
}
