#include "engine/Engine.h"

#include "audio/Audio.h"
#include "engine/GSM.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "objects/Factory.h"
#include "physics/MathUtils.h"
#include "platform/Clock.h"

namespace
{
// The door key: scancode 54 (","), and the lantern key: scancode 55 ("."). An empty binding would count
// as held all the time and light every lantern from its first event, so the lanterns get a key too.
constexpr int kDoorBindingKey = 54;
constexpr int kLanternBindingKey = 55;
// What both bindings hold before start-up resets them.
constexpr int kUnsetBindingKey = 156;
// The limiter sleeps until this many milliseconds before a frame is due, then spins for the rest.
constexpr std::uint32_t kSpinMilliseconds = 2;

struct EngineState
{
    bool running = false;
    bool quitRequested = false;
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
        if (elapsed + kSpinMilliseconds < frameMilliseconds)
        {
            clock.Sleep(frameMilliseconds - kSpinMilliseconds - elapsed);
        }
        engine.currentClock = clock.Milliseconds();
        engine.frameTime = SecondsBetween(engine.lastFrameClock, engine.currentClock);
    }
}

// A frame whose clock reading and frame time are already taken: the rest of the designed frame.
void RunMeasuredFrame(EngineState& engine)
{
    GSM::Update(engine.frameTime);
    InputManager::Instance().Update();
    if (!engine.running)
    {
        return;
    }
    Graphics::Render(engine.frameTime);
    Audio::Update();
    Trace::EndFrame();
    engine.lastFrameClock = engine.currentClock;
    if (engine.quitRequested)
    {
        Engine::Shutdown();
    }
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
    Trace::Stream() << "Engine Init\n";
    Trace::Stream() << "INIT FACTORY TRACE\n";
    Trace::Stream() << "INIT LEVEL TRACE\n";
    Trace::Stream() << "Init Input Trace\n";
    Trace::Stream() << "GameObject Trace Init\n";
    Trace::Stream() << "Component Trace Init\n";
    Trace::Stream() << "Game State Trace Init\n";

    Graphics::Init(false, 1920, 1080, 0.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    if (!GSM::Init())
    {
        // Without a single state there is nothing to show: end the game after its first frame.
        Trace::Stream() << "[GSM INIT] No state to run, the game ends.\n";
        engine.quitRequested = true;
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
}

bool Engine::IsRunning()
{
    return State().running;
}

void Engine::RequestQuit(bool quit)
{
    State().quitRequested = quit;
}

bool Engine::IsQuitRequested()
{
    return State().quitRequested;
}

float Engine::GetFrameTime()
{
    return State().frameTime;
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
