/*
 * Holds the one installed sound device; Current aborts the program while none is set.
 */
#include "platform/AudioDevice.h"

#include "platform/Assert.h"

namespace
{
AudioDevice* g_device = nullptr;
} // namespace

AudioDevice& AudioDevice::Current()
{
    GAME_ASSERT(g_device != nullptr, "AudioDevice");
    return *g_device;
}

void AudioDevice::Use(AudioDevice* device)
{
    g_device = device;
}
