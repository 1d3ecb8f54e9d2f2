/*
 * Stacks the pause level and a confirm dialog over the level being played. Three pointers hold the
 * stack: current on top, previous beneath it, and stashed for the played level while a dialog
 * covers the pause level. A first call to open or close a dialog only sets a flag; UpdateOverlays
 * then compares the flags with the level on top and opens or closes what differs.
 */
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "graphics/Graphics.h"

using namespace FactoryParts;

namespace
{
bool IsConfirmLevel(const Level* level)
{
    return level != nullptr && level->name.find("Conform") != std::string::npos;
}

// Takes the current overlay level down and makes `below` current again.
void CloseOverlay(Level* below)
{
    FactoryState& state = State();
    Level* overlay = state.current;
    // Sleeping first gathers the level's objects in its sleep list, so taking that one list out of
    // the drawing covers the whole level before it is unloaded.
    Factory::SleepLevel(overlay);
    Factory::RemoveListFromGraphics(overlay->sleepList.get());
    Factory::UnloadLevel(overlay);
    state.current = below;
}
} // namespace

void FactoryParts::UpdateOverlays()
{
    FactoryState& state = State();
    if (state.confirmRequested && !IsConfirmLevel(state.current))
    {
        Factory::OpenConfirm(state.confirmName);
    }
    else if (!state.confirmRequested && IsConfirmLevel(state.current))
    {
        Factory::CloseConfirm();
    }
    if (!state.paused && state.current != nullptr && state.current->name == "Pause")
    {
        Factory::Unpause();
    }
}

bool Factory::IsPaused()
{
    return State().paused;
}

void Factory::SetPaused(bool paused)
{
    State().paused = paused;
}

void Factory::Pause()
{
    FactoryState& state = State();
    if (state.stashed != nullptr)
    {
        CloseConfirm();
        return;
    }
    if (state.current == nullptr)
    {
        return;
    }
    // Saved before the load below, which can move the camera.
    state.savedCameraPosition = Graphics::GetCameraPosition();
    state.savedCameraZoom = Graphics::GetCameraZoom();
    SleepLevel(state.current);
    LoadLevel("Pause");
    ActivateLevel(state.current);
    state.paused = true;
}

void Factory::Unpause()
{
    FactoryState& state = State();
    if (state.stashed != nullptr)
    {
        CloseConfirm();
        return;
    }
    if (state.current == nullptr || state.previous == nullptr)
    {
        state.paused = false;
        return;
    }
    Level* below = state.previous;
    CloseOverlay(below);
    state.previous = nullptr;
    ActivateLevel(state.current);
    Graphics::MoveCamera(state.savedCameraPosition, 0.0f, state.savedCameraZoom);
    state.paused = false;
}

void Factory::OpenConfirm(const std::string& name)
{
    FactoryState& state = State();
    if (!state.confirmRequested)
    {
        state.confirmRequested = true;
        state.confirmName = name;
        return;
    }
    // LoadLevel overwrites previous, so it is kept here first. Opened over the pause level, this
    // ends with the dialog current, the pause level previous and the played level stashed.
    state.stashed = state.previous;
    LoadLevel(name);
    SleepLevel(state.previous);
    ActivateLevel(state.current);
}

void Factory::CloseConfirm()
{
    FactoryState& state = State();
    if (state.confirmRequested)
    {
        state.confirmRequested = false;
        return;
    }
    if (state.current == nullptr || state.previous == nullptr)
    {
        return;
    }
    // The reverse of opening: the pause level is current again and the played level previous.
    // Clearing stashed lets Pause and Unpause act on the pause level once more.
    CloseOverlay(state.previous);
    state.previous = state.stashed;
    state.stashed = nullptr;
    ActivateLevel(state.current);
}
