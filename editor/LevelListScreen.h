// Level editor: the level list, one screen over the game that lists every level file of the data. A
// level is played from it (Enter, or a click) without touching the state file: a level no state names
// gets a state of its own for the run, "GS_" + its name. "E" opens the level in the editor.
#pragma once

#include "editor/ToolInput.h"

#include <string>
#include <vector>

class GameState;

class LevelListScreen
{
public:
    enum class Choice
    {
        None,
        Play,
        Edit,
        Close,
    };

    void Open();
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }
    // One frame of the open list: keys, mouse and drawing. Returns what the author chose; the chosen
    // level is ChosenLevel().
    Choice Update(const ToolMouse& mouse);
    const std::string& ChosenLevel() const { return m_chosen; }

    // Every level file of the data, by name (without folder and ".json"), in name order.
    static std::vector<std::string> ListLevels();
    // The state that plays `level`: the first of the state file that loads it, else one added for the
    // run, "GS_" + its name (with "_Level" added while that name belongs to a state of another level).
    static const GameState& StateFor(const std::string& level);
    // Asks the game for the state that plays `level`.
    static void Play(const std::string& level);

private:
    void Draw() const;
    int RowAt(const Vector2d& picture) const;

    bool m_open = false;
    std::vector<std::string> m_levels;
    int m_selected = 0;
    std::string m_chosen;
};
