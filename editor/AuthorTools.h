// Level editor: the author's tools as one development tool of the game, reached by development keys
// and never running unless asked: F1 shows the author's overlay, F2 the level list, F3 opens the
// editor over the level being played (and leaves it). Live reload runs whenever a level plays.
#pragma once

#include "editor/AuthorOverlay.h"
#include "editor/LevelEditorScreen.h"
#include "editor/LevelListScreen.h"
#include "editor/LiveReload.h"
#include "editor/ToolInput.h"
#include "game/DevelopmentTool.h"

class AuthorTools : public DevelopmentTool
{
public:
    // Starts watching the data for live reload.
    void Start();
    bool Update(float dt) override;

    const LevelEditorScreen& Editor() const { return m_editor; }
    const LiveReload& Reloader() const { return m_reload; }

private:
    void OpenEditor(const std::string& level);

    ToolMouse m_mouse;
    AuthorOverlay m_overlay;
    LevelListScreen m_list;
    LevelEditorScreen m_editor;
    LiveReload m_reload;
    std::string m_message;
    float m_messageFor = 0.0f;
};
