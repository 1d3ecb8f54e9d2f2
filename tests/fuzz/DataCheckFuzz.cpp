// Fuzzes the data checker: the first byte picks which file of a small game tree the rest becomes (the
// state file, the level it names, or an archetype that level places), and the checker reads the whole
// tree as it does for a level author. It must list findings, never crash, hang or leak.
#include "FuzzSupport.h"
#include "check/DataCheck.h"
#include "platform/FedInputSource.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/SteppedClock.h"

#include <array>
#include <string>

namespace
{
const std::string kStates = "..\\Assets\\Levels\\GameStates.txt";
const std::string kLevel = "..\\Assets\\Levels\\One.json";
const std::string kArchetype = "..\\Assets\\Resources\\Archetypes\\Pinata.json";

const std::string kSoundStates = "[GS_One,One]\n[GS_QUIT,~]\n";
const std::string kSoundLevel = R"({"One": {"Main Camera": {"CameraSize": 32}, "Pinata": {}}})";
const std::string kSoundArchetype = R"({"Pinata": {"Transform": {"Rotation": 0},
    "BehaviorPinata": {"ResetTime": 5, "Gloops": ["Pinata"], "Animations": []}}})";

void Write(const std::string& path, const std::string& text)
{
    WriteGameFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void StartOnce()
{
    static bool started = false;
    if (started)
    {
        return;
    }
    started = true;
    static SteppedClock clock;
    static FedInputSource input;
    static HeadlessWindowSystem windows;
    static HeadlessGraphicsDevice device;
    Clock::Use(&clock);
    InputSource::Use(&input);
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    WriteWorkingDirectoryTextures();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    StartOnce();
    const std::array<const std::string*, 3> files = {&kStates, &kLevel, &kArchetype};
    const std::array<const std::string*, 3> sound = {&kSoundStates, &kSoundLevel, &kSoundArchetype};
    const std::size_t fuzzed = size > 0 ? data[0] % files.size() : 0;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        if (i == fuzzed)
        {
            WriteGameFile(*files[i], size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
        }
        else
        {
            Write(*files[i], *sound[i]);
        }
    }
    CheckGameData();
    ForgetTrace();
    return 0;
}
