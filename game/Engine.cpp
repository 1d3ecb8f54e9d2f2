#include "game/Engine.h"

#include "audio/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "game/GameState.h"
#include "game/LoadWatcher.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "math/MathUtils.h"
#include "platform/Clock.h"
#include "platform/Scancodes.h"
#include "ui/Pointer.h"

namespace
{
// The door key is ",", the lantern key ".". An empty binding would count as held all the time and light
// every lantern from its first event, so the lanterns get a key too.
constexpr int kDoorBindingKey = Scancode::kComma;
constexpr int kLanternBindingKey = Scancode::kPeriod;
// Every data path of the game begins here.
const char* const kAssetsFolder = "..\\Assets\\";
// What both bindings hold before start-up resets them.
constexpr int kUnsetBindingKey = Scancode::kClear;
// The limiter sleeps in whole milliseconds until this long before a frame is due, then sleeps finely
// until just before the due millisecond and spins only for the last microseconds.
constexpr std::uint32_t kFineWaitMilliseconds = 2;

struct EngineState
{
    bool running = false;
    std::uint32_t lastFrameClock = 0;
    std::uint32_t currentClock = 0;
    float frameTime = 0.0f;
    std::vector<int> bindings[2] = {{kUnsetBindingKey}, {kUnsetBindingKey}};
};

EngineState& State()
{
    static EngineState state;
    return state;
}

float SecondsBetween(std::uint32_t earlier, std::uint32_t later)
{
    return static_cast<float>(later - earlier) / 1000.0f;
}

void WaitForFrame(EngineState& engine)
{
    Clock& clock = Clock::Current();
    engine.currentClock = clock.Milliseconds();
    engine.frameTime = SecondsBetween(engine.lastFrameClock, engine.currentClock);
    const auto frameMilliseconds = static_cast<std::uint32_t>(Engine::kFrameSeconds * 1000.0f) + 1;
    while (Engine::kFrameSeconds > engine.frameTime)
    {
        const std::uint32_t elapsed = engine.currentClock - engine.lastFrameClock;
        if (elapsed + kFineWaitMilliseconds < frameMilliseconds)
        {
            clock.Sleep(frameMilliseconds - kFineWaitMilliseconds - elapsed);
        }
        else
        {
            clock.SleepUntilJustBefore(engine.lastFrameClock + frameMilliseconds);
        }
        engine.currentClock = clock.Milliseconds();
        engine.frameTime = SecondsBetween(engine.lastFrameClock, engine.currentClock);
    }
}

// A level in play and a podium (where Vozer walks to the exit) are worked with the keys alone, and a
// camera pan has nothing to click; every other screen, and anything under the pause menu, with the mouse
// too.
bool PointerScreen()
{
    if (Factory::IsPaused())
    {
        return true;
    }
    const GameState* state = GSM::GetCurrentState();
    if (state == nullptr)
    {
        return true;
    }
    const bool podium = Factory::GetCurrentLevelName().find("Transition") != std::string::npos;
    return !state->IsGameLevel() && !podium && !GSM::GetTransitionInfo().transition;
}

// A frame whose clock reading and frame time are already taken: the rest of the designed frame.
void RunMeasuredFrame(EngineState& engine)
{
    // Everything that lives in game time (bodies, the time bar, behaviours, animations, particles, the
    // camera's pan) moves by the same step, so a machine too slow for 60 frames plays slower but never
    // lets the clock run ahead of Vozer.
    const float step = Engine::GameStep(engine.frameTime);
    GSM::Update(step);
    InputManager::Instance().Update();
    if (Engine::TakeWindowCloseRequest())
    {
        Graphics::ShutdownWindow();
    }
    if (!engine.running)
    {
        return;
    }
    Pointer::Update(PointerScreen());
    if (LoadWatcher* watcher = LoadWatcher::Current())
    {
        watcher->BeforeRender();
    }
    Graphics::Render(step);
    Audio::Update();
    Trace::EndFrame();
    engine.lastFrameClock = engine.currentClock;
    if (Engine::IsQuitRequested())
    {
        Engine::Shutdown();
    }
}

// "the <what> <resolved path> <problem>": where the game looked, as the player can find it.
std::string Missing(const std::string& what, const std::string& gamePath, const std::string& problem)
{
    return "the " + what + " " + ResolvedPath(gamePath) + " " + problem;
}

void StopForArchetypeFolder()
{
    Engine::RequestStop(Missing("archetype folder", Factory::kArchetypeFolder,
                                PathProblem(Factory::kArchetypeFolder, PathKind::Folder)));
}

void StopForStateFile()
{
    const std::string problem = PathProblem(GSM::kStateFile, PathKind::File);
    Engine::RequestStop(
        Missing("game state file", GSM::kStateFile, problem.empty() ? "holds no game state" : problem));
}

void ResetKeyBindings(EngineState& engine)
{
    engine.bindings[0].clear();
    engine.bindings[1].clear();
    engine.bindings[0].push_back(kLanternBindingKey);
    engine.bindings[1].push_back(kDoorBindingKey);
}
} // namespace

void Engine::Init()
{
    EngineState& engine = State();
    ClearStopReason();
    Trace::Stream() << "Engine Init\n";
    Trace::Stream() << "INIT FACTORY TRACE\n";
    Trace::Stream() << "INIT LEVEL TRACE\n";
    Trace::Stream() << "Init Input Trace\n";
    Trace::Stream() << "GameObject Trace Init\n";
    Trace::Stream() << "Component Trace Init\n";
    Trace::Stream() << "Game State Trace Init\n";

    Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
    // Every system still starts and writes its trace lines; the first thing missing is the one told.
    Engine::CheckAssetsFolder();
    {
        // What the archetypes and the state file hold wrong goes to the author's tools; each level's own
        // problems are heard as it loads.
        FindingCollector heard;
        if (!Factory::Init())
        {
            StopForArchetypeFolder();
        }
        if (!GSM::Init())
        {
            // Without a single state there is nothing to show: end the game after its first frame.
            Trace::Stream() << "[GSM INIT] No state to run, the game ends.\n";
            StopForStateFile();
        }
        if (LoadWatcher* watcher = LoadWatcher::Current())
        {
            watcher->StartupRead(heard);
        }
    }
    ResetKeyBindings(engine);
    SeedRandom();

    engine.running = true;
    engine.lastFrameClock = 0;
    engine.currentClock = 0;
    engine.frameTime = 0.0f;
    Graphics::HideLoadingScreen();
}

void Engine::Update()
{
    EngineState& engine = State();
    WaitForFrame(engine);
    RunMeasuredFrame(engine);
}

std::uint32_t Engine::MillisecondsSinceFrame()
{
    const EngineState& engine = State();
    return Clock::Current().Milliseconds() - engine.lastFrameClock;
}

void Engine::RunFrame()
{
    EngineState& engine = State();
    engine.currentClock = Clock::Current().Milliseconds();
    engine.frameTime = SecondsBetween(engine.lastFrameClock, engine.currentClock);
    RunMeasuredFrame(engine);
}

void Engine::Shutdown()
{
    EngineState& engine = State();
    engine.running = false;
    Trace::Stream() << "Engine Shutdown\n";
    Audio::Shutdown();
    Graphics::Shutdown();
    Trace::EndFrame();
    if (!StopReason().empty())
    {
        ReportStop(StopReason());
    }
}

bool Engine::CheckAssetsFolder()
{
    const std::string problem = PathProblem(kAssetsFolder, PathKind::Folder);
    if (!problem.empty())
    {
        Engine::RequestStop(Missing("Assets folder", kAssetsFolder, problem));
    }
    return problem.empty();
}

bool Engine::IsRunning()
{
    return State().running;
}

float Engine::GetFrameTime()
{
    return State().frameTime;
}

float Engine::GameStep(float frameTime)
{
    return frameTime > kLongestGameStep ? kLongestGameStep : frameTime;
}

void Engine::Reset()
{
    State() = EngineState();
    RequestQuit(false);
    TakeWindowCloseRequest();
    ClearStopReason();
}

bool Engine::KeyBindingHeld(int index)
{
    if (index < 0 || index > 1)
    {
        return false;
    }
    for (int key : State().bindings[index])
    {
        if (!IsKeyDown(key))
        {
            return false;
        }
    }
    return true;
}

const std::vector<int>& Engine::KeyBindingKeys(int index)
{
    return State().bindings[index == 0 ? 0 : 1];
}

void Engine::SetKeyBinding(int index, std::vector<int> scancodes)
{
    State().bindings[index == 0 ? 0 : 1] = std::move(scancodes);
}
