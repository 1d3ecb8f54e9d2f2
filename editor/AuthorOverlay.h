// Level editor: the author's overlay, drawn over a level in play or in the editor: a grid in world
// units with labelled coordinates (counted from the level's own (0, 0)), the position under the mouse,
// every collider's outline in its group's colour, each object's name, the "CogID" pairs as lines from
// an object to the one it is linked to, and the frame of the camera's view.
#pragma once

#include "editor/ToolInput.h"

class AuthorOverlay
{
public:
    void Toggle() { m_shown = !m_shown; }
    bool IsShown() const { return m_shown; }
    // Draws the overlay for this frame, when shown.
    void Draw(const ToolMouse& mouse) const;

private:
    bool m_shown = false;
};
