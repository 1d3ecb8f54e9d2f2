#include "game/Factory.h"
#include "game/FactoryState.h"
#include "game/LevelLoader.h"

using namespace FactoryParts;

std::unique_ptr<Level> Factory::LoadLevelApart(const std::string& name)
{
    FactoryState& state = State();
    auto level = std::make_unique<Level>(name);
    // The loader creates into the current level: for the read, that is the level apart; the level being
    // played is put back as it was, whatever the file holds.
    Level* const played = state.current;
    state.current = level.get();
    LoadLevelFile(name, LevelPlacement::Apart);
    state.current = played;
    return level;
}
