/*
 * Runs the author's tools once a frame and decides which of them gets the input. Update reads the
 * mouse first, lets live reload know whether a level is being edited, and then serves one of the
 * editor, the level list or the opening keys, in that order. Drawing comes last, and the result
 * tells the caller whether a tool holds the frame.
 */
#include "editor/AuthorTools.h"

#include "game/Factory.h"
#include "graphics/DevDraw.h"
#include "input/InputManager.h"
#include "platform/Scancodes.h"

namespace
{
constexpr int kNewLevelKey = 17; // "N" in the level list makes a new level
constexpr float kMessageSeconds = 5.0f;
} // namespace

void AuthorTools::Start()
{
    m_reload.Start();
}

// A level the editor refuses leaves its reason on screen for five seconds; success shows nothing.
void AuthorTools::OpenEditor(const std::string& level)
{
    if (!m_editor.Open(level))
    {
        m_message = m_editor.Message();
        m_messageFor = kMessageSeconds;
    }
}

bool AuthorTools::Update(float dt)
{
    m_mouse.Update();
    // Test play counts as playing, not editing, although the editor is still open.
    const bool editing = m_editor.IsOpen() && !m_editor.IsTestPlaying();
    m_reload.Update(dt, editing);
    if (IsKeyPressed(Scancode::kF1))
    {
        m_overlay.Toggle();
    }
    bool holds = false;
    if (m_editor.IsOpen())
    {
        holds = m_editor.Update(m_mouse);
    }
    else if (m_list.IsOpen())
    {
        if (IsKeyPressed(kNewLevelKey))
        {
            const std::string level = LevelEditorScreen::MakeNewLevel();
            m_list.Close();
            if (!level.empty())
            {
                // Returns at once, so the list just closed is not updated and nothing more is
                // drawn this frame.
                OpenEditor(level);
                return true;
            }
        }
        switch (m_list.Update(m_mouse))
        {
        case LevelListScreen::Choice::Play:
            LevelListScreen::Play(m_list.ChosenLevel());
            break;
        case LevelListScreen::Choice::Edit:
            OpenEditor(m_list.ChosenLevel());
            break;
        default:
            break;
        }
        holds = true;
    }
    else if (IsKeyPressed(Scancode::kF2) && !Factory::IsPaused())
    {
        m_list.Open();
        holds = true;
    }
    else if (IsKeyPressed(Scancode::kF3) && !Factory::IsPaused())
    {
        OpenEditor(Factory::GetCurrentLevelName());
        // If the editor could not open the level, the frame is not held and only the message
        // appears.
        holds = m_editor.IsOpen();
    }
    if (!m_list.IsOpen())
    {
        m_overlay.Draw(m_mouse);
    }
    m_reload.Draw();
    if (m_messageFor > 0.0f)
    {
        m_messageFor -= dt;
        DevDraw::Text(DevDraw::Space::Picture, {16, 1040}, 20, {1, 0.45f, 0.4f, 1}, m_message);
    }
    return holds;
}
