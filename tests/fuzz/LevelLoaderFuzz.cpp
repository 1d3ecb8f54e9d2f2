// Fuzzes the level loader with arbitrary level files over a few real archetypes, then activates and
// unloads the level as the game does.
#include "FuzzSupport.h"
#include "game/Factory.h"
#include "graphics/Graphics.h"
#include "platform/HeadlessGraphicsDevice.h"
#include "platform/HeadlessWindowSystem.h"

namespace
{
// Each input becomes level L and goes through one life: load, activate, a single update, sleep,
// removal from graphics, unload. StartOnce must follow EnterFuzzTree, because the crate is written
// to a path relative to the working directory chosen there; what it sets up then serves all later
// inputs.
void StartOnce()
{
    static bool started = false;
    if (started)
    {
        return;
    }
    started = true;
    const std::string crate =
        R"({"Crate": {"Transform": {"Translation": {"x": 0, "y": 0, "z": 0}, "Scale": {"x": 1, "y": 1}, "Rotation": 0}}})";
    WriteGameFile("..\\Assets\\Resources\\Archetypes\\Crate.json",
                  reinterpret_cast<const std::uint8_t*>(crate.data()), crate.size());
    // Static, so the addresses handed to Use stay valid after this function returns.
    static HeadlessWindowSystem windows;
    static HeadlessGraphicsDevice device;
    WindowSystem::Use(&windows);
    GraphicsDevice::Use(&device);
    WriteWorkingDirectoryTextures();
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    StartOnce();
    WriteGameFile("..\\Assets\\Levels\\L.json", data, size);
    Factory::LoadLevel("L");
    Factory::ActivateCurrentLevel();
    Factory::Update(0.016f);
    Level* level = Factory::GetCurrentLevel();
    Factory::SleepLevel(level);
    // Runs between the two calls around it: the sleep list is read after SleepLevel, while the
    // level still exists.
    Factory::RemoveListFromGraphics(level->sleepList.get());
    Factory::UnloadLevel(level);
    ForgetTrace();
    return 0;
}
