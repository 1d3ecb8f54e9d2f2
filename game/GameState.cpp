/*
 * Carries one state of the game from entry to exit: it loads the level, updates it each frame and
 * answers the development keys. GSM calls Load and then Init on entry, Update in each frame
 * without a camera pan, and Shutdown before the next Load, even when the same state restarts. The
 * level itself belongs to Factory, and a jump key only files a request that GSM acts on at its
 * next update.
 */
#include "game/GameState.h"

#include "audio/Audio.h"
#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "game/LoadWatcher.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "platform/PlatformTraits.h"
#include "platform/Scancodes.h"
#include "ui/LevelTracker.h"
#include "ui/MenuFocus.h"

namespace
{
// Development keys and the states they jump to, in the order they are tested.
struct StateKey
{
    int scancode;
    const char* state;
};
// Apart from GS_RESTART, which GSM handles itself, each name must match one in the state file; GSM
// reports an unknown name and stays in the current state.
constexpr StateKey kStateKeys[] = {
    {Scancode::k1, "GS_SplashScreenZantLogo"},
    {Scancode::k2, "GS_SplashScreenVorlix"},
    {Scancode::k4, "GS_MainMenu"},
    {Scancode::k5, "GS_WinScreen"},
    {Scancode::k6, "GS_Credits"},
    {Scancode::k7, "GS_LevelSelect"},
    {Scancode::kMinus, "GS_Lvl01-01_V2"},
    {Scancode::kEquals, "GS_Lvl02-04_V1"},
    {Scancode::kGrave, "GS_TEST"},
    {Scancode::kR, "GS_RESTART"},
};
constexpr int kEscape = Scancode::kEscape;
constexpr int kFullscreenKey = Scancode::kF;
constexpr int kRestart1080Key = Scancode::k0;
constexpr int kRestart720Key = Scancode::k9;
constexpr int kRestart576Key = Scancode::k8;
constexpr int kMuteKey = Scancode::kM;
} // namespace

GameState::GameState(std::string levelFile, std::string name, int index)
    : m_levelFile(std::move(levelFile)), m_name(std::move(name)), m_index(index)
{
}

void GameState::Load()
{
    Trace::Stream() << "\t[GS " << m_name << " LOAD]";
    if (m_levelFile != "~")
    {
        // The author's tools hear of the level's data problems (never the trace).
        FindingCollector heard;
        m_isGameLevel = Factory::LoadLevel(m_levelFile);
        if (LoadWatcher* watcher = LoadWatcher::Current())
        {
            watcher->LevelRead(m_levelFile, heard);
        }
        LevelTracker::Instance().OnStateLoaded(m_name, m_isGameLevel, Factory::GetCurrentSleepList());
    }
    // Called for a "~" state too, although nothing was loaded.
    Factory::SleepPreviousLevel();
}

void GameState::Init()
{
    Trace::Stream() << "\t[GS " << m_name << " INIT]";
}

void GameState::Update(float dt)
{
    Factory::Update(dt);
    MenuFocus::Update();
    HandleDevelopmentKeys();
}

void GameState::Shutdown()
{
    Trace::Stream() << "\t[GS " << m_name << " SHUTDOWN]\n\n";
}

void GameState::HandleDevelopmentKeys()
{
    // Jumps are off while the game is paused; Escape and the keys below it still work.
    if (!Factory::IsPaused())
    {
        for (const StateKey& key : kStateKeys)
        {
            if (IsKeyPressed(key.scancode))
            {
                // Without a transition there is no pan, so GSM activates the new level in the same
                // update that switches to it.
                GSM::SetNextState(key.state, false);
                break;
            }
        }
    }
    if (IsKeyPressed(kEscape))
    {
        const std::string level = Factory::GetCurrentLevelName();
        // Matches any part of the level's name, so a menu whose name has none of these words
        // cannot be paused.
        if (level.find("Lvl") != std::string::npos || level.find("Transition") != std::string::npos ||
            level.find("Pause") != std::string::npos)
        {
            if (Factory::IsPaused())
            {
                Factory::Unpause();
            }
            else
            {
                Factory::Pause();
            }
        }
        // Escape ends the key handling for this frame even where it paused nothing.
        return;
    }
    // The restarts at fixed sizes are the desktop's: a page's canvas takes the size the page gives it.
    constexpr bool kRestarts = PlatformTraits::kGraphicsRestartsAtFixedSizes;
    // One chain, so at most one of these keys acts in a frame, the fullscreen key first.
    if (IsKeyPressed(kFullscreenKey))
    {
        Graphics::ToggleFullscreen();
    }
    else if (kRestarts && IsKeyPressed(kRestart1080Key))
    {
        Graphics::Restart(1920, 1080);
    }
    else if (kRestarts && IsKeyPressed(kRestart720Key))
    {
        Graphics::Restart(1280, 720);
    }
    else if (kRestarts && IsKeyPressed(kRestart576Key))
    {
        Graphics::Restart(1024, 576);
    }
    else if (IsKeyPressed(kMuteKey))
    {
        if (Audio::TracksMuted())
        {
            Audio::UnmuteTracks();
        }
        else
        {
            Audio::MuteTracks();
        }
    }
}
