// Engine core: the reader of the game-state file. Each accepted line [name,levelFile] becomes a state;
// comments (any line with ">") and lines without "[" are skipped; malformed lines are reported and
// skipped. Only lines ended by a line feed are read.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

class GameState;

namespace GSParser
{
// Parses `input` line by line, appending a state per accepted line (writing
// "\t[ADDSTATE] Adding state " name). A malformed line is also recorded as a finding of `file` naming
// its line number.
void Parse(std::istream& input, std::vector<std::unique_ptr<GameState>>& states,
           const std::string& file = "GameStates.txt");
// Opens the game path `path` and parses it; false (with "GSParser: ERROR: States file failed to open!\n")
// when it cannot be opened.
bool ParseFile(const std::string& path, std::vector<std::unique_ptr<GameState>>& states);
} // namespace GSParser
