/*
 * Takes the game's process-wide systems back one after another, then leaves a fresh headless sound
 * device installed and the random generator reseeded. HeadlessSound owns the single device as a
 * function-local static, and UseHeadlessAudio and the tests all reach that same object.
 */
#include "support/GameReset.h"

#include "audio/Audio.h"
#include "behaviors/BehaviorLight.h"
#include "check/DataNote.h"
#include "engine/TraceCapture.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "input/InputManager.h"
#include "math/MathUtils.h"
#include "platform/HeadlessAudioDevice.h"
#include "ui/LevelTracker.h"
#include "ui/MenuFocus.h"
#include "ui/Pointer.h"

namespace
{
// The C runtime's generator starts from seed 1 in every fresh process.
constexpr std::uint32_t kFreshProcessSeed = 1;
} // namespace

HeadlessAudioDevice& HeadlessSound()
{
    static HeadlessAudioDevice device;
    return device;
}

void UseHeadlessAudio()
{
    // Overwrites the static device in place, so its address does not change and a reference taken
    // before a reset sees the fresh device.
    HeadlessSound() = HeadlessAudioDevice();
    AudioDevice::Use(&HeadlessSound());
}

void ResetGameState()
{
    TraceCapture quiet;
    GSM::Reset();
    DataNote::Uninstall();
    DataNote::Clear();
    Factory::Reset();
    Graphics::Reset();
    InputManager::Instance().Reset();
    InputManager::Instance().CopyObserversFrom(Subject());
    LevelTracker::Instance().Clear();
    MenuFocus::Reset();
    Pointer::Reset();
    Audio::Shutdown();
    // Comes after Audio::Shutdown because it overwrites the very device object the audio engine
    // may have been using until then.
    UseHeadlessAudio();
    Engine::Reset();
    BehaviorLight::LastBindingHeld() = false;
    SeedRandomWith(kFreshProcessSeed);
}
