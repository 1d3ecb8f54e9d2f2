#include "tools/levelshot/LevelShot.h"

#include "engine/Findings.h"
#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "math/MathUtils.h"
#include "platform/FedInputSource.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/SdlWindowSystem.h"
#include "platform/SteppedClock.h"
#include "tools/levelshot/PngFile.h"

#include <set>

namespace
{
// Every picture draws its random numbers (particles, wandering creatures) from the same seed, so a
// level's picture changes only when the level does.
constexpr std::uint32_t kPictureSeed = 1;

// The offscreen driver's desktop is small; the game's window takes its size from the desktop, so the
// pictures are drawn as on the desktop players have.
class PictureWindows : public SdlWindowSystem
{
public:
    void DesktopSize(int& width, int& height) override
    {
        width = kLevelShotWidth;
        height = kLevelShotHeight;
    }
};

const GameState* StateOfLevel(const std::string& level)
{
    for (const std::unique_ptr<GameState>& state : GSM::GetStates())
    {
        if (state->GetLevelFile() == level)
        {
            return state.get();
        }
    }
    return nullptr;
}

// The checker's word on a level file the game could not read at all (missing, not JSON, no root named
// after the level), or empty: such a level would be a picture of nothing.
std::string Unreadable(const std::string& level, const FindingCollector& heard)
{
    const std::string file = "..\\Assets\\Levels\\" + level + ".json";
    for (const Finding& finding : heard.Findings())
    {
        if (finding.file == file && finding.key.empty())
        {
            return "the level file cannot be read: [" + finding.file + "] " + finding.reason;
        }
    }
    return "";
}

// Enters the level's state as a level exit or the development keys do, and runs its first frame.
bool ShowLevel(const std::string& level, std::string& problem)
{
    const GameState* state = StateOfLevel(level);
    if (state == nullptr)
    {
        problem = "no game state of the state file uses the level file " + level;
        return false;
    }
    const GameState* current = GSM::GetCurrentState();
    GSM::SetNextState(current == state ? "GS_RESTART" : state->GetName(), false);
    SeedRandomWith(kPictureSeed);
    const FindingCollector heard;
    Engine::Update();
    problem = Unreadable(level, heard);
    if (!problem.empty())
    {
        return false;
    }
    if (GSM::GetCurrentState() != state || !Engine::IsRunning())
    {
        problem = "the game did not enter " + state->GetName();
        return false;
    }
    return true;
}

bool TakePicture(GraphicsDevice& device, const std::string& path, std::string& problem)
{
    const int width = Graphics::GetWidth();
    const int height = Graphics::GetHeight();
    std::vector<std::uint8_t> rgba;
    if (!device.ReadPixels(0, 0, width, height, rgba))
    {
        problem = "the frame could not be read back";
        return false;
    }
    // The screen shows every pixel opaque, whatever alpha the blending left in the frame.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4)
    {
        rgba[alpha] = 255;
    }
    return WritePng(path, width, height, rgba, problem);
}

// Starts the engine, draws the shots that `shotsOf` lists once the state file has been read, and ends
// the engine again.
template <class ShotList>
std::vector<std::string> RunEngine(ShotList shotsOf)
{
    std::vector<std::string> problems;
    SteppedClock clock;
    FedInputSource input;
    PictureWindows windows;
    // The picture at its own size, to be read back, whatever size the offscreen driver gives the window.
    GlGraphicsDevice::Choices choices;
    choices.pictureAtOwnSize = true;
    GlGraphicsDevice device(choices);
    Clock::Use(&clock);
    InputSource::Use(&input);
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    {
        // The trace is the game's, not the tool's: only the pictures and the problems come out.
        TraceCapture trace;
        Engine::Init();
        for (const LevelShot& shot : shotsOf())
        {
            std::string problem;
            if (!ShowLevel(shot.level, problem) || !TakePicture(device, shot.picture, problem))
            {
                problems.push_back(shot.level + ": " + problem);
            }
            trace.Take();
        }
        if (Engine::IsRunning())
        {
            Engine::Shutdown();
        }
    }
    GraphicsDevice::Use(nullptr);
    WindowSystem::Use(nullptr);
    InputSource::Use(nullptr);
    Clock::Use(nullptr);
    return problems;
}
} // namespace

std::vector<std::string> ShootLevels(const std::vector<LevelShot>& shots)
{
    return RunEngine([&shots] { return shots; });
}

std::vector<std::string> ShootEveryLevel(const std::string& folder)
{
    return RunEngine(
        [&folder]
        {
            std::vector<LevelShot> shots;
            std::set<std::string> levels;
            for (const std::unique_ptr<GameState>& state : GSM::GetStates())
            {
                const std::string& level = state->GetLevelFile();
                if (level != "~" && levels.insert(level).second)
                {
                    shots.push_back({level, folder + "/" + level + ".png"});
                }
            }
            return shots;
        });
}
