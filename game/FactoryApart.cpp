#include "game/Factory.h"
#include "game/FactoryState.h"
#include "game/LevelLoader.h"

using namespace FactoryParts;

LevelApart Factory::LoadLevelApart(const std::string& name)
{
    FactoryState& state = State();
    LevelApart apart;
    apart.level = std::make_unique<Level>(name);
    // Placing creates into the current level: for the read, that is the level apart; the level being
    // played is put back as it was, whatever the file holds.
    Level* const played = state.current;
    state.current = apart.level.get();
    LevelFileReader reader(name);
    apart.placed = PlaceLevel(reader, LevelPlacement::Apart);
    state.current = played;
    return apart;
}
