#include "game/GSM.h"

#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/GSParser.h"
#include "graphics/Graphics.h"
#include "ui/LevelTracker.h"

namespace
{
const char* const kRestart = "GS_RESTART";
const char* const kQuit = "GS_QUIT";

struct GsmState
{
    std::vector<std::unique_ptr<GameState>> states;
    GameState* current = nullptr;
    GameState* previous = nullptr;
    bool stateChanged = false;
    std::string nextName;
    bool transition = false;
    float savedZoom = 0.0f;
};

GsmState& State()
{
    static GsmState state;
    return state;
}

GameState* FindState(const std::string& name)
{
    for (const std::unique_ptr<GameState>& state : State().states)
    {
        if (state->GetName() == name)
        {
            return state.get();
        }
    }
    return nullptr;
}

void SwitchState()
{
    GsmState& gsm = State();
    GameState* target = gsm.current;
    if (gsm.nextName != kRestart)
    {
        target = FindState(gsm.nextName);
        if (target == nullptr)
        {
            // The data names a state the state file does not have: the game stays where it is.
            Trace::Stream() << "[GSM SETSTATE] ERROR: No state named " << gsm.nextName
                            << " in the state file, staying in " << gsm.current->GetName() << "\n";
            gsm.nextName = gsm.current->GetName();
            gsm.transition = false;
            return;
        }
    }

    gsm.current->Shutdown();
    if (gsm.nextName != kRestart)
    {
        Trace::Stream() << "[GSM SETSTATE] Setting state to: " << gsm.nextName << "\n";
        gsm.previous = gsm.current;
        gsm.stateChanged = true;
        gsm.current = target;
    }
    else
    {
        Trace::Stream() << "[GSM SETSTATE] Restarting state " << gsm.current->GetName() << ". . . \n";
        gsm.nextName = gsm.current->GetName();
    }

    if (gsm.current->GetName() != kQuit)
    {
        gsm.current->Load();
        gsm.current->Init();
        if (!gsm.transition)
        {
            Factory::ActivateCurrentLevel();
        }
    }
    else
    {
        Trace::Stream() << "[GSM SETSTATE] Shutting down game...\n";
        Graphics::ShutdownWindow();
        Graphics::DestroyWindow();
    }
}
} // namespace

bool GSM::Init()
{
    GsmState& gsm = State();
    Trace::Stream() << "[GSM INIT]\n";
    GSParser::ParseFile(GSM::kStateFile, gsm.states);
    if (gsm.states.empty())
    {
        Trace::Stream() << "[GSM INIT] Invalid game state!\n";
        return false;
    }
    gsm.stateChanged = false;
    gsm.current = gsm.states.front().get();
    gsm.nextName = gsm.current->GetName();
    gsm.transition = false;
    LevelTracker::Instance();
    Trace::Stream() << "\n[GSM INIT] Initializing State: " << gsm.current->GetName() << "\n";
    gsm.current->Load();
    gsm.current->Init();
    Factory::ActivateCurrentLevel();
    return true;
}

void GSM::Update(float dt)
{
    GsmState& gsm = State();
    if (gsm.current == nullptr)
    {
        return;
    }
    if (gsm.nextName != gsm.current->GetName() && !gsm.nextName.empty())
    {
        SwitchState();
    }
    // The frame that switches to the quit state completes like any other: the level left is still the
    // current one and is updated once more before the engine shuts down at the end of the frame.
    if (gsm.transition)
    {
        if (Graphics::AdvanceCamera(dt))
        {
            gsm.transition = false;
            Factory::ActivateCurrentLevel();
        }
        return;
    }
    gsm.current->Update(dt);
}

void GSM::SetNextState(const std::string& name, bool transition)
{
    GsmState& gsm = State();
    // Asking for the state already running does nothing: it starts no pan (an exit that leads back to
    // its own level would pan a camera that has nowhere to go), and it stops none that is running.
    const bool running = gsm.current != nullptr && gsm.nextName == gsm.current->GetName();
    const bool panning = gsm.transition && running;
    gsm.nextName = name;
    gsm.transition = gsm.current != nullptr && name == gsm.current->GetName() ? panning : transition;
    gsm.savedZoom = gsm.current != nullptr ? gsm.current->GetCameraZoom() : 0.0f;
}

GameState* GSM::GetCurrentState()
{
    return State().current;
}

GameState* GSM::GetPreviousState()
{
    return State().previous;
}

GSM::TransitionInfo GSM::GetTransitionInfo()
{
    return {State().transition, State().savedZoom};
}

bool GSM::HasChangedState()
{
    return State().stateChanged;
}

const std::vector<std::unique_ptr<GameState>>& GSM::GetStates()
{
    return State().states;
}

const std::string& GSM::GetNextStateName()
{
    return State().nextName;
}

void GSM::Reset()
{
    State() = GsmState();
}
