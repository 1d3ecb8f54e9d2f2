// Engine core: the game state manager. It keeps the states of the state file, the current one and the
// name requested next; once a frame it switches states when another was requested, runs the camera pan
// of a transition, or else updates the current state. Requests take effect at the next update; a later
// request in the same frame replaces an earlier one. "GS_RESTART" enters the current state again;
// "GS_QUIT" ends the game.
#pragma once

#include "game/GameState.h"

#include <memory>
#include <string>
#include <vector>

namespace GSM
{
// The state file read by Init.
inline constexpr const char* kStateFile = "..\\Assets\\Levels\\GameStates.txt";

// Reads the state file, then loads, initialises and activates the first state. False when there is no
// state to run (reported on the trace).
bool Init();
void Update(float dt);
void SetNextState(const std::string& name, bool transition);

// The running state, or null before Init (or with no states).
GameState* GetCurrentState();
GameState* GetPreviousState();
struct TransitionInfo
{
    bool transition;
    float savedZoom;
};
TransitionInfo GetTransitionInfo();
bool HasChangedState();
const std::vector<std::unique_ptr<GameState>>& GetStates();
// The first state that loads the level file `levelFile`, or null.
GameState* FindStateOfLevel(const std::string& levelFile);
// Appends a state the state file does not have, for a level being written that no state names yet
// (the level list plays any level file). Returns the state of that name if there is one already.
GameState* AddState(const std::string& name, const std::string& levelFile);
const std::string& GetNextStateName();

// Forgets every state, back to the state before Init: for a new run in the same process.
void Reset();
} // namespace GSM
