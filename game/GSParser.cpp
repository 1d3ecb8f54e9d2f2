#include "game/GSParser.h"

#include "engine/FileUtils.h"
#include "engine/Findings.h"
#include "engine/Trace.h"
#include "game/GameState.h"
#include "platform/RegularFile.h"

#include <sstream>

namespace
{
// The state file lists a few dozen lines; a megabyte is already far past any real one.
constexpr std::uint64_t kMaxFileBytes = 1u << 20;
} // namespace

namespace
{
// The parser's own trace lines are the game's; the data checker also gets each as a finding naming
// the line.
void RecordLine(const std::string& file, int lineNumber, const std::string& reason)
{
    Findings::Record({file, "line " + std::to_string(lineNumber), reason});
}

void ParseLine(const std::string& line, std::vector<std::unique_ptr<GameState>>& states,
               const std::string& file, int lineNumber)
{
    if (line.find('>') != std::string::npos)
    {
        return;
    }
    const std::size_t open = line.find('[');
    if (open == std::string::npos)
    {
        return;
    }
    const std::size_t comma = line.find(',', open);
    if (comma == std::string::npos)
    {
        Trace::Stream() << "GSParser: ERROR: Missing '"
                        << ","
                        << "' in State\n";
        RecordLine(file, lineNumber, "the state has no \",\" between its name and its level file");
        return;
    }
    if (comma == open + 1)
    {
        Trace::Stream() << "GSParser: ERROR: No Name Provided!\n";
        RecordLine(file, lineNumber, "the state has no name");
        return;
    }
    const std::string name = line.substr(open + 1, comma - open - 1);
    const std::size_t close = line.find(']', comma);
    // A line that ends right after the "," names no level file either.
    if (close == comma + 1 || (close == std::string::npos && comma + 1 == line.size()))
    {
        Trace::Stream() << "GSParser: ERROR: Level file for GameState: " << name
                        << " - Incorrect Formatting!\n";
        RecordLine(file, lineNumber,
                   "the state " + name + " has no level file (\"~\" is a state without one)");
        return;
    }
    const std::string levelFile =
        close == std::string::npos ? line.substr(comma + 1) : line.substr(comma + 1, close - comma - 1);

    const int index = static_cast<int>(states.size());
    states.push_back(std::make_unique<GameState>(levelFile, name, index));
    Trace::Stream() << "\t[ADDSTATE] Adding state " << name;
}
} // namespace

void GSParser::Parse(std::istream& input, std::vector<std::unique_ptr<GameState>>& states,
                     const std::string& file)
{
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line))
    {
        ++lineNumber;
        // A last line without its line feed is not part of the file.
        if (input.eof())
        {
            break;
        }
        ParseLine(line, states, file, lineNumber);
    }
}

bool GSParser::ParseFile(const std::string& path, std::vector<std::unique_ptr<GameState>>& states)
{
    // Read only as a regular file of a sane size: a pipe here would hold the game before its window.
    std::vector<std::uint8_t> bytes;
    const std::string problem = ReadRegularFile(ToPlatformPath(path), kMaxFileBytes, bytes);
    if (!problem.empty())
    {
        Trace::Stream() << "GSParser: ERROR: States file failed to open!\n";
        Findings::Record({path, "", "the state file cannot be opened: it " + problem});
        return false;
    }
    std::istringstream input(std::string(bytes.begin(), bytes.end()));
    Parse(input, states, path);
    return true;
}
