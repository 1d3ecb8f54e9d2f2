// Fuzzes the game-state file reader with arbitrary bytes.
#include "FuzzSupport.h"
#include "game/GSParser.h"
#include "game/GameState.h"

#include <memory>
#include <sstream>
#include <vector>

// Parses the input straight from memory, without writing a game file, and aborts if a state the
// parser hands back has an empty name or level file: the parser must store complete states only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterFuzzTree();
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<GameState>> states;
    GSParser::Parse(input, states);
    for (const std::unique_ptr<GameState>& state : states)
    {
        if (state->GetName().empty() || state->GetLevelFile().empty())
        {
            std::abort();
        }
    }
    ForgetTrace();
    return 0;
}
