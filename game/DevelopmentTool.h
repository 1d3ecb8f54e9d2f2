// Game: where the author's tools (the level list, the level editor, live reload, the author's overlay)
// meet the frame. The program installs them; the game knows them only through this interface, and with
// none installed (tests, replays, the level picture tool) every frame belongs to the game alone.
#pragma once

class DevelopmentTool
{
public:
    virtual ~DevelopmentTool() = default;

    // Runs first in every update of the current state. True when the tool holds the level still for
    // this frame: the level is not updated and the game's development keys are not read, so the keys
    // and the mouse are the tool's.
    virtual bool Update(float dt) = 0;

    // The installed tool, or null.
    static DevelopmentTool* Current();
    // Installs `tool` (not owned; it must outlive the engine's run), or none with null.
    static void Use(DevelopmentTool* tool);
};
