/*
 * Checks whole files and appends each problem to the caller's list, which is never cleared here.
 * The state file is walked line by line and then compared with the states the parser made of it.
 * Sound files are reduced to one per key before the mixer decodes them together, and textures are
 * inspected one at a time. JSON documents are walked recursively for repeated member names. The
 * four checks share no state and can run in any order.
 */
#include "check/FileChecks.h"

#include "engine/FileUtils.h"
#include "game/GameState.h"
#include "platform/DdsReader.h"
#include "platform/MixerDevice.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
std::string LineKey(std::size_t line)
{
    return "line " + std::to_string(line);
}

// The name the line [name,...] declares, or empty.
std::string DeclaredName(const std::string& line)
{
    // "[GS_MENU,Menu]" gives "GS_MENU". Text before the bracket is ignored, and a comma counts
    // only after it.
    const std::size_t open = line.find('[');
    const std::size_t comma = open == std::string::npos ? std::string::npos : line.find(',', open);
    return comma == std::string::npos ? "" : line.substr(open + 1, comma - open - 1);
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// `countMembers` is false for the one block whose names may repeat, or are checked elsewhere: the block
// under the root (a level's entries, an archetype's components).
void CheckBlock(const std::string& file, const JsonValue& block, const std::string& path, bool countMembers,
                std::vector<Finding>& findings)
{
    if (block.IsArray())
    {
        for (const JsonValue& element : block.GetArray())
        {
            // An element adds nothing to the path, so findings from different elements of one
            // array can carry the same key.
            CheckBlock(file, element, path, true, findings);
        }
        return;
    }
    if (!block.IsObject())
    {
        return;
    }
    std::set<std::string> seen;
    for (const JsonMember& member : block.GetObject())
    {
        const std::string name = member.name.GetString();
        const std::string key = path.empty() ? name : path + "/" + name;
        // With `countMembers` false the name is not even recorded. The setting holds for this
        // block alone: the call below turns counting on again for everything deeper.
        if (countMembers && !seen.insert(name).second)
        {
            findings.push_back({file, key,
                                "is given twice in one block: the game reads only one of the two and "
                                "ignores the other without a word; keep one"});
        }
        CheckBlock(file, member.value, key, true, findings);
    }
}
} // namespace

void CheckStateFile(const std::string& path, const std::string& text,
                    const std::vector<std::unique_ptr<GameState>>& states, std::vector<Finding>& findings)
{
    std::map<std::string, std::size_t> declared;
    std::size_t start = 0;
    std::size_t number = 0;
    // The name on an unread last line. It keeps the closing checks from also reporting as missing
    // a state that a line break would bring back.
    std::string unreadName;
    while (start < text.size())
    {
        ++number;
        const std::size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A text that ends in a line break leaves `start` at its size, so no empty extra line is
        // visited.
        start = end == std::string::npos ? text.size() : end + 1;
        // A ">" anywhere skips the line, even one with a "[". The carriage return counts as blank,
        // so empty lines of a file with Windows line ends pass here too.
        if (line.find('>') != std::string::npos || IsBlank(line))
        {
            continue;
        }
        if (end == std::string::npos)
        {
            unreadName = DeclaredName(line);
            findings.push_back({path, LineKey(number),
                                "is the last line and has no line break at its end, so the game never reads "
                                "it; end the file with a line break"});
            continue;
        }
        if (line.find('[') == std::string::npos)
        {
            findings.push_back({path, LineKey(number),
                                "has no \"[\", so the game skips it and its state does not exist; write a "
                                "state as [GS_Name,LevelFile]"});
            continue;
        }
        const std::string name = DeclaredName(line);
        if (name.empty())
        {
            // The parser reports a malformed line itself.
            continue;
        }
        // A failed emplace keeps the first line's number, so a third declaration also points to
        // the first. Only a first declaration goes on to the "GS_" check, which gives each line
        // one finding at most.
        if (const auto [it, added] = declared.emplace(name, number); !added)
        {
            findings.push_back({path, LineKey(number),
                                "declares " + name + " again (first on line " + std::to_string(it->second) +
                                    "): the game always goes to the first; remove one"});
        }
        else if (name.rfind("GS_", 0) != 0 && name.find('\r') == std::string::npos)
        {
            findings.push_back({path, LineKey(number),
                                "the state name \"" + name +
                                    "\" does not begin with \"GS_\": every state's name "
                                    "does, so exits and buttons can name it; call it \"GS_" +
                                    name + "\""});
        }
    }
    const bool quits =
        std::any_of(states.begin(), states.end(),
                    [](const std::unique_ptr<GameState>& state) { return state->GetName() == "GS_QUIT"; });
    // With no states but a name on the unread last line, neither finding below is added: the one
    // for that line already tells the cause.
    if (states.empty() && unreadName.empty())
    {
        findings.push_back({path, "", "there is no game state to run"});
    }
    else if (!states.empty() && !quits && unreadName != "GS_QUIT")
    {
        findings.push_back(
            {path, "", "there is no GS_QUIT state: nothing can end the game; add [GS_QUIT,~]"});
    }
}

void CheckSoundFiles(const std::vector<std::string>& files, std::vector<Finding>& findings)
{
    std::map<std::string, std::string> keys;
    std::vector<std::string> heard;
    std::vector<std::string> paths;
    for (const std::string& file : files)
    {
        const std::string key = FileStem(file);
        // The first file in list order owns the key, so the order of `files` decides which one is
        // reported. A file that loses its key is not decoded.
        if (const auto [it, added] = keys.emplace(key, file); !added)
        {
            findings.push_back({file, "",
                                "has the sound key \"" + key + "\" of " + it->second +
                                    ", which the game plays instead: this file is never heard; rename it"});
            continue;
        }
        // `heard` and `paths` grow together, so problems[i] below belongs to heard[i]: the decoder
        // gets the platform path, the finding keeps the game path.
        heard.push_back(file);
        paths.push_back(ToPlatformPath(file));
    }
    const std::vector<std::string> problems = MixerDevice::DecodeProblems(paths);
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        if (!problems[i].empty())
        {
            findings.push_back(
                {heard[i], "",
                 "the sound " + problems[i] + "; the game plays nothing for \"" + FileStem(heard[i]) + "\""});
        }
    }
}

void CheckNamedTextures(const std::vector<std::string>& files, std::vector<Finding>& findings)
{
    for (const std::string& file : files)
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // The call needs somewhere to put the size; only the status is judged here.
        const DdsStatus status = DdsReader::InspectFile(ToPlatformPath(file), width, height);
        if (status != DdsStatus::Ok)
        {
            findings.push_back({file, "",
                                std::string("the game draws this texture by name, and it is ") +
                                    DescribeDdsStatus(status) + "; the error texture shows instead"});
        }
    }
}

void CheckRepeatedKeys(const std::string& file, const JsonValue& document, std::vector<Finding>& findings)
{
    if (!document.IsObject())
    {
        return;
    }
    std::set<std::string> seen;
    for (const JsonMember& member : document.GetObject())
    {
        const std::string name = member.name.GetString();
        if (!seen.insert(name).second)
        {
            findings.push_back(
                {file, name, "is given twice at the top of the file: the game reads only the first"});
        }
        // Two "Sign" entries directly under "Level1" pass, while two "x" in one "Translation" are
        // reported as "Level1/Sign/Translation/x".
        CheckBlock(file, member.value, name, false, findings);
    }
}
