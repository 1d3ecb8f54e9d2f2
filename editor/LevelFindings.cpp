/*
 * Gives the game path of a level's file, passes a level name to the data checker, and turns a
 * finding into one line of text.
 */
#include "editor/LevelFindings.h"

#include "check/DataCheck.h"

namespace LevelFindings
{
std::string LevelPath(const std::string& levelName)
{
    return "..\\Assets\\Levels\\" + levelName + ".json";
}

std::vector<Finding> Check(const std::string& levelName)
{
    return CheckLevelFile(levelName);
}

std::string Describe(const Finding& finding)
{
    return finding.key.empty() ? finding.reason : finding.key + ": " + finding.reason;
}
} // namespace LevelFindings
