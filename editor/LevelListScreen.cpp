/*
 * Reads the level files from disk, lets one be picked by key or mouse, and finds or adds the game
 * state that plays it. Open takes the list of names once, and Update works on that copy each
 * frame, either drawing it or closing with a choice. For Play and Edit the picked name is left in
 * m_chosen, and acting on it is up to the caller.
 */
#include "editor/LevelListScreen.h"

#include "engine/FileUtils.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/DevDraw.h"
#include "input/InputManager.h"
#include "platform/Scancodes.h"

#include <algorithm>

namespace
{
constexpr const char* kLevelFolder = "..\\Assets\\Levels\\";
constexpr float kTop = 150.0f;
constexpr float kRowHeight = 30.0f;
constexpr int kRowsPerColumn = 28;
constexpr float kLeft = 160.0f;
constexpr float kColumnWidth = 820.0f;
constexpr float kTextHeight = 20.0f;

Vector2d RowCorner(int row)
{
    return {kLeft + static_cast<float>(row / kRowsPerColumn) * kColumnWidth,
            kTop + static_cast<float>(row % kRowsPerColumn) * kRowHeight};
}
} // namespace

std::vector<std::string> LevelListScreen::ListLevels()
{
    std::vector<std::string> files;
    ListFiles(kLevelFolder, false, files);
    std::vector<std::string> levels;
    for (const std::string& file : files)
    {
        constexpr std::string_view kJson = ".json";
        // Cutting by length relies on each listed path beginning with kLevelFolder exactly as
        // written.
        const std::string name = file.substr(std::string_view(kLevelFolder).size());
        // The strict comparison drops a file called just ".json", which would give an empty level
        // name.
        if (name.size() > kJson.size() && name.ends_with(kJson))
        {
            levels.push_back(name.substr(0, name.size() - kJson.size()));
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

const GameState& LevelListScreen::StateFor(const std::string& level)
{
    if (const GameState* state = GSM::FindStateOfLevel(level))
    {
        return *state;
    }
    std::string name = "GS_" + level;
    const GameState* state = GSM::AddState(name, level);
    // The returned state may belong to another level that already has this name, so the name grows
    // until the state loads the right one: "GS_A", "GS_A_Level", "GS_A_Level_Level".
    while (state->GetLevelFile() != level)
    {
        name += "_Level";
        state = GSM::AddState(name, level);
    }
    return *state;
}

void LevelListScreen::Play(const std::string& level)
{
    const GameState& state = StateFor(level);
    // The comparison is by address, so StateFor has to return the game's own state and not a copy.
    GSM::SetNextState(GSM::GetCurrentState() == &state ? "GS_RESTART" : state.GetName(), false);
}

void LevelListScreen::Open()
{
    m_open = true;
    m_levels = ListLevels();
    const std::string current = Factory::GetCurrentLevelName();
    const auto found = std::find(m_levels.begin(), m_levels.end(), current);
    // Falls back to row 0 when the current level is not listed, even if the list is empty; Update
    // checks the count before using it as an index.
    m_selected = found == m_levels.end() ? 0 : static_cast<int>(found - m_levels.begin());
}

int LevelListScreen::RowAt(const Vector2d& picture) const
{
    for (int row = 0; row < static_cast<int>(m_levels.size()); ++row)
    {
        const Vector2d corner = RowCorner(row);
        // The right and bottom edges are exclusive, so a point at y = 180 belongs to row 1 and not
        // to row 0 as well.
        if (picture.x >= corner.x && picture.x < corner.x + kColumnWidth - 20.0f && picture.y >= corner.y &&
            picture.y < corner.y + kRowHeight)
        {
            return row;
        }
    }
    return -1;
}

LevelListScreen::Choice LevelListScreen::Update(const ToolMouse& mouse)
{
    if (!m_open)
    {
        return Choice::None;
    }
    const int count = static_cast<int>(m_levels.size());
    Choice choice = Choice::None;
    if (IsKeyPressed(Scancode::kEscape) || IsKeyPressed(Scancode::kF2))
    {
        choice = Choice::Close;
    }
    else if (count > 0)
    {
        if (IsKeyPressed(Scancode::kDown))
        {
            m_selected = (m_selected + 1) % count;
        }
        if (IsKeyPressed(Scancode::kUp))
        {
            // Adding count first keeps the value from going negative: from row 0 of 5, (0 + 5 - 1)
            // % 5 gives 4.
            m_selected = (m_selected + count - 1) % count;
        }
        if (IsKeyPressed(Scancode::kRight))
        {
            // A column jump stops at the ends instead of wrapping: with 40 levels, row 20 goes to
            // 39, not 48.
            m_selected = std::min(count - 1, m_selected + kRowsPerColumn);
        }
        if (IsKeyPressed(Scancode::kLeft))
        {
            m_selected = std::max(0, m_selected - kRowsPerColumn);
        }
        const int hovered = RowAt(mouse.Picture());
        if (mouse.Pressed() && hovered >= 0)
        {
            m_selected = hovered;
            choice = Choice::Play;
        }
        if (IsKeyPressed(Scancode::kReturn))
        {
            choice = Choice::Play;
        }
        // Tested last, so E wins over Enter or a click in the same frame.
        if (IsKeyPressed(Scancode::kE))
        {
            choice = Choice::Edit;
        }
    }
    if (choice == Choice::Play || choice == Choice::Edit)
    {
        m_chosen = m_levels[static_cast<std::size_t>(m_selected)];
    }
    if (choice != Choice::None)
    {
        m_open = false;
        return choice;
    }
    Draw();
    return Choice::None;
}

void LevelListScreen::Draw() const
{
    using DevDraw::Space;
    DevDraw::Rect(Space::Picture, {0, 0}, {1920, 1080}, {0.05f, 0.05f, 0.1f, 0.88f});
    DevDraw::Text(Space::Picture, {kLeft, 50}, 40, {1, 0.85f, 0.3f, 1}, "LEVELS");
    DevDraw::Text(Space::Picture, {kLeft + 220, 64}, 18, {0.8f, 0.8f, 0.8f, 1},
                  "ENTER OR CLICK PLAYS   E EDITS   N MAKES A NEW LEVEL   ESCAPE CLOSES");
    for (int row = 0; row < static_cast<int>(m_levels.size()); ++row)
    {
        const Vector2d corner = RowCorner(row);
        const bool selected = row == m_selected;
        if (selected)
        {
            DevDraw::Rect(Space::Picture, {corner.x - 10, corner.y - 4},
                          {corner.x + kColumnWidth - 30, corner.y + kRowHeight - 4},
                          {0.3f, 0.5f, 0.9f, 0.8f});
        }
        const std::string& level = m_levels[static_cast<std::size_t>(row)];
        // Only looks the state up; drawing the list adds none.
        const GameState* state = GSM::FindStateOfLevel(level);
        DevDraw::Text(Space::Picture, corner, kTextHeight, {1, 1, 1, 1}, level);
        DevDraw::Text(Space::Picture, {corner.x + 380, corner.y + 2}, 16, {0.7f, 0.9f, 0.7f, 1},
                      state != nullptr ? state->GetName() : "NO STATE YET");
    }
}
