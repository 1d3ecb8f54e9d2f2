// Fuzzes whole levels as the game plays them: an arbitrary level file over the shipped archetypes is the
// first state of a small state file, Vozer walks and jumps and is then set on each exit in turn, so the
// level's objects really collide and its exits really lead somewhere (another state, its own, a restart,
// a state that does not exist, the quit state). No level file may stop the game.
#include "FuzzSupport.h"
#include "audio/Audio.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "behaviors/BehaviorVozer.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "platform/FedInputSource.h"
#include "platform/HeadlessAudioDevice.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/Scancodes.h"
#include "platform/SteppedClock.h"

#include <vector>

namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough for Vozer to meet what stands beside him and for an exit's two-second pan to end.
constexpr int kWalkFrames = 40;
constexpr int kFramesPerExit = 140;
constexpr std::size_t kMostExits = 3;

FedInputSource& Input()
{
    static FedInputSource input;
    return input;
}

void WriteText(const std::string& gamePath, const std::string& text)
{
    WriteGameFile(gamePath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void StartOnce()
{
    static bool started = false;
    if (started)
    {
        return;
    }
    started = true;
    // The shipped archetypes, so the fuzzed level places the game's own creatures and furniture.
    const std::filesystem::path shipped =
        std::filesystem::path(GLOOPTOWN_STAGE_DIR) / "Assets" / "Resources" / "Archetypes";
    std::filesystem::copy(shipped, std::filesystem::path("..") / "Assets" / "Resources" / "Archetypes",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    WriteText("..\\Assets\\Levels\\GameStates.txt", "[GS_Fuzz,Fuzz]\n[GS_Next,Next]\n[GS_QUIT,~]\n");
    WriteText("..\\Assets\\Levels\\Next.json",
              R"({"Next": {"IsGameLevel": true, "Main Camera": {"CameraSize": 32}}})");
    static SteppedClock clock;
    static HeadlessWindowSystem windows;
    static HeadlessGraphicsDevice device;
    static HeadlessAudioDevice sound;
    Clock::Use(&clock);
    InputSource::Use(&Input());
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    AudioDevice::Use(&sound);
    WriteWorkingDirectoryTextures();
    Audio::Init();
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
}

void Frame()
{
    GSM::Update(kFrameSeconds);
    InputManager::Instance().Update();
    Graphics::Render(kFrameSeconds);
    Audio::Update();
    ForgetTrace();
}

std::vector<GameObject*> ActiveWith(bool exits)
{
    std::vector<GameObject*> found;
    if (Level* level = Factory::GetCurrentLevel())
    {
        for (GameObject* object : *level->activeList)
        {
            if (exits ? object->GetComponent<BehaviorLoadLevel>() != nullptr
                      : object->GetComponent<BehaviorVozer>() != nullptr)
            {
                found.push_back(object);
            }
        }
    }
    return found;
}

// Every level and state goes, the archetypes stay: the next input starts the game afresh.
void EndRun()
{
    Factory::SetPaused(false);
    while (!Factory::GetLevels().empty())
    {
        Level* level = Factory::GetLevels().back().get();
        Factory::SleepLevel(level);
        Factory::RemoveListFromGraphics(level->sleepList.get());
        Factory::UnloadLevel(level);
    }
    GSM::Reset();
    Input().KeyUp(Scancode::kD);
    Input().KeyUp(Scancode::kW);
    InputManager::Instance().Update();
    ForgetTrace();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    StartOnce();
    WriteGameFile("..\\Assets\\Levels\\Fuzz.json", data, size);
    if (GSM::Init())
    {
        Input().KeyDown(Scancode::kD);
        for (int frame = 0; frame < kWalkFrames; ++frame)
        {
            if (frame % 20 == 0)
            {
                Input().KeyDown(Scancode::kW);
            }
            else if (frame % 20 == 5)
            {
                Input().KeyUp(Scancode::kW);
            }
            Frame();
        }
        Input().KeyUp(Scancode::kD);
        const std::vector<GameObject*> exits = ActiveWith(true);
        for (std::size_t i = 0; i < exits.size() && i < kMostExits; ++i)
        {
            // Exits and Vozer of a level left are gone: look both up again in the level of now.
            const std::vector<GameObject*> nowExits = ActiveWith(true);
            const std::vector<GameObject*> vozers = ActiveWith(false);
            if (i >= nowExits.size() || vozers.empty())
            {
                break;
            }
            auto* exitPlace = nowExits[i]->GetComponent<Transform>();
            auto* vozerPlace = vozers.front()->GetComponent<Transform>();
            if (exitPlace != nullptr && vozerPlace != nullptr)
            {
                vozerPlace->SetTranslation(exitPlace->GetTranslation());
            }
            for (int frame = 0; frame < kFramesPerExit && GSM::GetCurrentState() != nullptr; ++frame)
            {
                Frame();
            }
        }
    }
    EndRun();
    return 0;
}
