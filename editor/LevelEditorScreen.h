// Level editor: the editor's screen over a level. The level is shown still, as the loader builds it
// from the document being edited (every edit builds it again, so what the author sees is what the game
// will load); a palette on the right holds every archetype by its own sprite, a panel at the bottom
// left edits the chosen object's "NextLevel", "CogID", scale and z, and the bar at the top tells the
// level, the tool and what the data checker says. Test play runs the unsaved level in the game and
// comes back; a save is refused, with the reason on screen, while the checker finds a fault.
#pragma once

#include "editor/LevelEdit.h"
#include "editor/ToolInput.h"
#include "engine/Findings.h"
#include "math/Point3d.h"

#include <memory>

class GameObject;
#include <optional>
#include <string>
#include <vector>

class LevelEditorScreen
{
public:
    // Opens the editor over the level file of `levelName`. False, with Message() saying why, when the
    // file cannot be read as a level.
    bool Open(const std::string& levelName);
    bool IsOpen() const { return m_edit != nullptr; }
    bool IsTestPlaying() const { return m_testPlaying; }
    // One frame of the open editor. True while it holds the level still (false in test play).
    bool Update(const ToolMouse& mouse);
    const std::string& Message() const { return m_message; }
    const std::vector<Finding>& Findings() const { return m_findings; }

    // Writes `text` as the level file of `levelName`, by way of a new file moved over the old one so the
    // game's file watcher never meets half a level. False, with `problem`, when it cannot be written.
    static bool WriteLevelFile(const std::string& levelName, const std::string& text, std::string& problem);
    // Makes a new level file ("Lvl00-NN_New", the first number free) with a view and nothing else, and
    // returns its name; empty when none could be written.
    static std::string MakeNewLevel();

private:
    struct PaletteEntry
    {
        std::string archetype;
        std::string texture;
        int rows = 1;
        int columns = 1;
        DocumentVector half{0.5, 0.5};
    };
    enum class Drag
    {
        None,
        Move,
        Place,
    };

    void Close();
    void ShowLevel();
    void StartTestPlay();
    void EndTestPlay();
    void Save();
    void HandleKeys();
    void HandleMouse(const ToolMouse& mouse);
    bool HandlePaletteClick(const Vector2d& picture);
    bool HandlePanelClick(const Vector2d& picture);
    void FinishDrag(const ToolMouse& mouse);
    // The point of the level (its own units around its (0, 0)) under the mouse, snapped unless `raw`.
    DocumentVector LevelPoint(const ToolMouse& mouse, bool raw) const;
    Vector2d WorldOf(double x, double y) const;
    // The object the shown level made from member `index`, or null.
    GameObject* ShownObject(std::size_t index) const;
    // Where a drag of the chosen object would put it now, snapped.
    DocumentVector DragPlace(const ToolMouse& mouse) const;
    bool OverInterface(const Vector2d& picture) const;

    void Draw(const ToolMouse& mouse) const;
    void DrawBar() const;
    void DrawPalette(const ToolMouse& mouse) const;
    void DrawPanel() const;
    void DrawSelection(const ToolMouse& mouse) const;
    void DrawFindings() const;
    void BuildPalette();
    std::vector<std::string> NextLevelChoices() const;

    std::unique_ptr<LevelEdit> m_edit;
    std::string m_levelName;
    std::string m_stateName;
    // Where the level's (0, 0) lies in the world: levels are placed around the camera's target.
    Point3d m_origin{0, 0, 0};
    std::vector<PaletteEntry> m_palette;
    int m_palettePage = 0;
    bool m_paletteShown = true;
    // -1 chooses and moves objects; otherwise the palette entry that a click places.
    int m_tool = -1;
    std::optional<std::size_t> m_selected;
    Drag m_drag = Drag::None;
    DocumentVector m_dragStart;
    DocumentVector m_grab;
    bool m_testPlaying = false;
    bool m_waitingForLevel = false;
    bool m_leaveAsked = false;
    std::string m_message;
    std::vector<Finding> m_findings;
};
