// Fuzzes the archetype loader with arbitrary file contents.
#include "FuzzSupport.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "objects/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    // The static initialiser registers the components once per process, although this function
    // runs for every input.
    static const bool registered = (ComponentFactory::RegisterAll(), true);
    (void)registered;
    const std::string path = "..\\Assets\\Resources\\Archetypes\\Crate.json";
    WriteGameFile(path, data, size);
    std::unique_ptr<GameObject> archetype = LoadArchetype(path);
    // Null is a fine answer to bad input; a loaded archetype must carry its file's name, and abort
    // reports a mismatch as a crash.
    if (archetype != nullptr && archetype->Name() != "Crate")
    {
        std::abort();
    }
    ForgetTrace();
    return 0;
}
