/*
 * Runs the level editor's screen: it turns keys and mouse into LevelEdit calls and shows the
 * result by loading the edited document as a real level. Open reads and parses the file, then
 * ShowLevel hands over the document's text, reloads the level and refreshes the findings; each
 * later change to the document ends in ShowLevel too. Update drives a frame in the order keys,
 * mouse, drawing, and steps aside during test play. m_tool (an index into m_palette, or -1 for the
 * hand), m_selected (a member index) and m_drag decide what a press or release means.
 */
#include "editor/LevelEditorScreen.h"

#include "editor/LevelFindings.h"
#include "editor/LevelListScreen.h"
#include "editor/LevelWriter.h"
#include "engine/FileUtils.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "game/LevelLoader.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "input/InputManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
using DevDraw::Colour;
using DevDraw::Space;

// The picture is laid out in 1920 x 1080 pixels whatever the window's size.
constexpr float kBarHeight = 92.0f;
constexpr float kPaletteLeft = 1580.0f;
constexpr float kPaletteTop = 136.0f;
// Four columns of 85 span the 340 pixels from kPaletteLeft to the right edge at 1920, and ten rows
// of 94 end at 1076, just inside the 1080 high picture.
constexpr float kCellWidth = 85.0f;
constexpr float kCellHeight = 94.0f;
constexpr int kPaletteColumns = 4;
constexpr int kPaletteRows = 10;
// One of these 40 cells is the hand, so a page holds 39 archetypes; the paging sums below use
// kCellsPerPage - 1 for that reason.
constexpr int kCellsPerPage = kPaletteColumns * kPaletteRows;
constexpr float kPanelRight = 560.0f;
constexpr float kPanelTop = 800.0f;
constexpr float kPanelRowHeight = 44.0f;
constexpr float kLessLeft = 300.0f;
constexpr float kMoreLeft = 500.0f;
constexpr float kButtonWidth = 44.0f;
// A press and release closer than this (level units) is a click, not a drag.
constexpr double kClickDistance = 0.3;

const Colour kInk{1, 1, 1, 1};
const Colour kDim{0.75f, 0.75f, 0.8f, 1};
const Colour kWarm{1, 0.85f, 0.3f, 1};
const Colour kFault{1, 0.45f, 0.4f, 1};
const Colour kBackdrop{0.05f, 0.05f, 0.1f, 0.85f};
const Colour kChosen{0.3f, 0.5f, 0.9f, 0.9f};

// The values are row numbers counted down from kPanelTop. They index kPanelNames and the values in
// DrawPanel, and HandlePanelClick switches on them, so a new row needs its place in all three;
// kPanelRows stays last as the count.
enum PanelRow
{
    kNextLevelRow,
    kCogRow,
    kScaleXRow,
    kScaleYRow,
    kZRow,
    kPanelRows,
};
const char* const kPanelNames[kPanelRows] = {"NEXTLEVEL", "COGID", "SCALE X", "SCALE Y", "Z"};

// LevelEdit gets this function as its size lookup. It answers nothing when the archetypes are not
// loaded, the name is unknown or the archetype has no Transform.
std::optional<DocumentVector> ArchetypeHalfSize(const std::string& name)
{
    const ObjectList* archetypes = Factory::GetArchetypes();
    const GameObject* archetype = archetypes != nullptr ? archetypes->Find(name) : nullptr;
    const Transform* transform = archetype != nullptr ? archetype->GetComponent<Transform>() : nullptr;
    if (transform == nullptr)
    {
        return std::nullopt;
    }
    return DocumentVector{std::fabs(transform->GetScale().x), std::fabs(transform->GetScale().y)};
}

std::string Shorten(const std::string& text, std::size_t most)
{
    return text.size() <= most ? text : text.substr(0, most);
}

std::string NumberText(double value)
{
    // %g writes at most six significant digits and drops trailing zeros, so 0.125 stays 0.125 and
    // 1.0 becomes 1. Even the longest exponent form fits the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool Inside(const Vector2d& point, float left, float top, float right, float bottom)
{
    // Left and top count as inside, right and bottom do not, so a point on the edge between two
    // cells belongs to just one of them.
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

std::string ReadWholeFile(const std::string& gamePath, bool& ok)
{
    std::ifstream file(ToPlatformPath(gamePath), std::ios::binary);
    // Taken right after opening, before the read runs into the end of the file. It tells whether
    // the file could be opened; otherwise the returned text is empty.
    ok = static_cast<bool>(file);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

bool LevelEditorScreen::WriteLevelFile(const std::string& levelName, const std::string& text,
                                       std::string& problem)
{
    const std::string path = ToPlatformPath(LevelFindings::LevelPath(levelName));
    // The text goes to a second file beside the real one and replaces it by a rename, so a write
    // that fails halfway leaves the old level intact.
    const std::string fresh = path + ".saving";
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        file << text;
        // Buffered text may fail to reach the disk only when it is flushed, so the stream is
        // tested after this and not right after the write.
        file.flush();
        if (!file)
        {
            problem = "cannot write " + fresh;
            return false;
        }
    }
    std::error_code error;
    // The block above has closed the stream by now; on Windows a file that is still open for
    // writing usually cannot be renamed.
    std::filesystem::rename(fresh, path, error);
    if (error)
    {
        // The message is put together before the clean-up, because remove writes its own outcome
        // into the same error object.
        problem = "cannot replace " + path + " (" + error.message() + ")";
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

std::string LevelEditorScreen::MakeNewLevel()
{
    const std::vector<std::string> levels = LevelListScreen::ListLevels();
    // Tries Lvl00-01_New, Lvl00-02_New and so on up to 99 and takes the first name not in the
    // list. With all of them taken the answer is an empty string.
    for (int number = 1; number < 100; ++number)
    {
        const std::string name =
            std::string("Lvl00-") + (number < 10 ? "0" : "") + std::to_string(number) + "_New";
        if (std::find(levels.begin(), levels.end(), name) != levels.end())
        {
            continue;
        }
        // The level's member must carry the same name as the file, since Open passes that name to
        // Parse, which looks for it in the root.
        const std::string text =
            "{\n    \"" + name +
            "\": {\n        \"IsGameLevel\": true,\n        \"Main Camera\": {\"CameraSize\": "
            "32}\n    }\n}\n";
        std::string problem;
        // A failed write ends the search with an empty name; later numbers are not tried.
        return WriteLevelFile(name, text, problem) ? name : std::string();
    }
    return {};
}

bool LevelEditorScreen::Open(const std::string& levelName)
{
    bool read = false;
    const std::string text = ReadWholeFile(LevelFindings::LevelPath(levelName), read);
    // The file is read and parsed into locals. If either step fails, a level already open stays as
    // it was and just m_message changes.
    LevelDocument document;
    std::string problem;
    if (!read)
    {
        m_message = "CANNOT OPEN " + levelName + ": THE FILE CANNOT BE READ";
        return false;
    }
    if (!LevelDocument::Parse(text, levelName, document, problem))
    {
        m_message = "CANNOT OPEN " + levelName + ": THE FILE " + problem;
        return false;
    }
    m_edit = std::make_unique<LevelEdit>(std::move(document), ArchetypeHalfSize);
    m_levelName = levelName;
    // Kept to compare with the game's current state when test play starts and ends.
    m_stateName = LevelListScreen::StateFor(levelName).GetName();
    // The tool is an index into the palette, which is rebuilt below, so an old choice could point
    // at another archetype.
    m_tool = -1;
    m_selected.reset();
    m_drag = Drag::None;
    m_testPlaying = false;
    m_waitingForLevel = false;
    m_leaveAsked = false;
    m_message = "EDITING " + levelName;
    BuildPalette();
    ShowLevel();
    return true;
}

void LevelEditorScreen::BuildPalette()
{
    m_palette.clear();
    const ObjectList* archetypes = Factory::GetArchetypes();
    if (archetypes == nullptr)
    {
        return;
    }
    for (const GameObject* archetype : *archetypes)
    {
        PaletteEntry entry;
        entry.archetype = archetype->Name();
        if (const auto* sprite = archetype->GetComponent<Sprite>())
        {
            entry.texture = sprite->GetSpriteFile();
            entry.rows = static_cast<int>(sprite->GetRows());
            entry.columns = static_cast<int>(sprite->GetColumns());
        }
        entry.half = ArchetypeHalfSize(entry.archetype).value_or(DocumentVector{0.5, 0.5});
        m_palette.push_back(entry);
    }
    // Sorted by name so that the cells have a steady order for the author. m_tool indexes this
    // sorted list.
    std::sort(m_palette.begin(), m_palette.end(),
              [](const PaletteEntry& a, const PaletteEntry& b) { return a.archetype < b.archetype; });
}

void LevelEditorScreen::ShowLevel()
{
    // Comes before LoadLevel, which is given just the level's name: the text handed over here is
    // the document with its unsaved edits.
    HoldLevelText(m_levelName, WriteLevelDocument(m_edit->Document()));
    Factory::SleepLevel(Factory::GetCurrentLevel());
    Factory::LoadLevel(m_levelName);
    Factory::UnloadPreviousLevel();
    // Read after the load, because it belongs to the level now shown. It is where the level's own
    // (0, 0) lies in the world: LevelPoint subtracts it and WorldOf adds it.
    m_origin = Graphics::GetCameraMoveTarget();
    // Save relies on these findings, so they are renewed whenever the level is shown again.
    m_findings = LevelFindings::Check(m_levelName);
}

void LevelEditorScreen::Close()
{
    // The held text is let go before play resumes, so edits left unsaved do not follow the author
    // into the game.
    ReleaseLevelText(m_levelName);
    // Back to the game in this level, as its file now stands.
    LevelListScreen::Play(m_levelName);
    // An empty m_edit is what marks the editor as closed: Update tests it on entry and again after
    // HandleKeys, which may have called this.
    m_edit.reset();
    m_testPlaying = false;
}

void LevelEditorScreen::StartTestPlay()
{
    // Test play runs the document as it stands, so the author can try changes without saving them.
    HoldLevelText(m_levelName, WriteLevelDocument(m_edit->Document()));
    const GameState* current = GSM::GetCurrentState();
    // When the game is already in this level's state, a restart is asked for in place of a change
    // to that same state.
    GSM::SetNextState(current != nullptr && current->GetName() == m_stateName ? "GS_RESTART" : m_stateName,
                      false);
    m_testPlaying = true;
    m_drag = Drag::None;
}

void LevelEditorScreen::EndTestPlay()
{
    m_testPlaying = false;
    const GameState* current = GSM::GetCurrentState();
    // Still in the level and not paused: it can be shown again at once, which also puts back
    // whatever play has moved or destroyed.
    if (current != nullptr && current->GetName() == m_stateName && !Factory::IsPaused())
    {
        ShowLevel();
        return;
    }
    // Play left the level (its exit led on, or the pause menu is open): go back to it first.
    if (Factory::IsPaused())
    {
        Factory::Unpause();
    }
    GSM::SetNextState(m_stateName, false);
    // The change of state has been asked for but may not have happened yet. Update waits until the
    // current state has this level's name before it calls ShowLevel.
    m_waitingForLevel = true;
}

void LevelEditorScreen::Save()
{
    // A single finding stops the save. The list matches the document because each change is
    // followed by ShowLevel, which checks again.
    if (!m_findings.empty())
    {
        m_message = "NOT SAVED: " + LevelFindings::Describe(m_findings.front());
        return;
    }
    std::string problem;
    if (!WriteLevelFile(m_levelName, WriteLevelDocument(m_edit->Document()), problem))
    {
        m_message = "NOT SAVED: " + problem;
        return;
    }
    // Reached after a successful write alone; after a failure the document still counts as changed
    // and F3 still warns.
    m_edit->MarkSaved();
    m_message = "SAVED " + LevelFindings::LevelPath(m_levelName);
}

// Answers true while the editor uses the frame, and false when no level is open or test play is
// running.
bool LevelEditorScreen::Update(const ToolMouse& mouse)
{
    if (!m_edit)
    {
        return false;
    }
    if (m_testPlaying)
    {
        if (IsKeyPressed(Scancode::kF5))
        {
            EndTestPlay();
            return true;
        }
        DevDraw::Text(Space::Picture, {20, 16}, 22, kWarm,
                      "TEST PLAY OF " + m_levelName + ": F5 BACK TO THE EDITOR");
        return false;
    }
    if (m_waitingForLevel)
    {
        const GameState* current = GSM::GetCurrentState();
        // Until the level's state is back, keys, mouse and drawing are all skipped, since the
        // level shown may be another one.
        if (current == nullptr || current->GetName() != m_stateName)
        {
            return true;
        }
        m_waitingForLevel = false;
        ShowLevel();
    }
    HandleKeys();
    // HandleKeys may have closed the editor or started test play. Both cases answer false here,
    // before anything below uses m_edit.
    if (!m_edit || m_testPlaying)
    {
        return !m_testPlaying && m_edit != nullptr;
    }
    HandleMouse(mouse);
    // The object follows the hand while it is dragged; the level is built again when it is let go.
    if (m_drag == Drag::Move && m_selected)
    {
        if (GameObject* object = ShownObject(*m_selected))
        {
            auto* transform = object->GetComponent<Transform>();
            // This moves the shown object and not the document, so a drag adds no undo steps on
            // the way; FinishDrag records the move once. The object keeps its own z.
            const DocumentVector at = DragPlace(mouse);
            transform->SetTranslation(
                Point3d(WorldOf(at.x, at.y).x, WorldOf(at.x, at.y).y, transform->GetTranslation().z));
        }
    }
    Draw(mouse);
    return true;
}

GameObject* LevelEditorScreen::ShownObject(std::size_t index) const
{
    // The loader makes one object, in file order, of every entry it reads that names an archetype.
    const auto& members = m_edit->Document().Members();
    // Counts the objects made for the members before this one. With the members IsGameLevel, Main
    // Camera (which has a CameraSize), a tile and a second tile, index 3 counts 0 + 0 + 1, so the
    // second tile is object 1 of the level's list.
    std::size_t made = 0;
    for (std::size_t i = 0; i < index && i < members.size(); ++i)
    {
        const LevelMember& member = members[i];
        made += member.kind == LevelMember::Kind::Entry && !member.refusedByLoader && !member.cameraSize &&
                        ArchetypeHalfSize(member.name)
                    ? 1
                    : 0;
    }
    const Level* level = Factory::GetCurrentLevel();
    // Covers a level that is not loaded, a list with fewer objects than counted and an index past
    // the last member. Callers must be ready for null.
    if (level == nullptr || made >= level->sleepList->Size() || index >= members.size())
    {
        return nullptr;
    }
    GameObject* object = *std::next(level->sleepList->begin(), static_cast<std::ptrdiff_t>(made));
    // An entry the loader refused in a way the document cannot tell would shift the count: then the
    // names differ and only the outline follows the hand.
    return object->Name() == members[index].name && object->GetComponent<Transform>() != nullptr ? object
                                                                                                 : nullptr;
}

DocumentVector LevelEditorScreen::DragPlace(const ToolMouse& mouse) const
{
    const double grid = ShiftHeld() ? Snap::kFineGrid : Snap::kGrid;
    const DocumentVector raw = LevelPoint(mouse, true);
    // m_grab is how far from the object's centre it was taken hold of. Subtracting it before
    // snapping puts the centre on the grid and not the hand: an object at 2 grabbed at 2.3 and
    // dragged to 3.9 gives 3.6, which snaps to 3.5.
    return {Snap::ToGrid(raw.x - m_grab.x, grid), Snap::ToGrid(raw.y - m_grab.y, grid)};
}

void LevelEditorScreen::HandleKeys()
{
    if (IsKeyPressed(Scancode::kF3))
    {
        // The first F3 warns and the second leaves. Any change to the document clears
        // m_leaveAsked, so newer edits get a warning of their own.
        if (m_edit->Changed() && !m_leaveAsked)
        {
            m_leaveAsked = true;
            m_message = "UNSAVED CHANGES: CONTROL S SAVES, F3 AGAIN LEAVES WITHOUT SAVING";
            return;
        }
        Close();
        return;
    }
    if (IsKeyPressed(Scancode::kF5))
    {
        StartTestPlay();
        return;
    }
    bool changed = false;
    if (IsKeyPressed(Scancode::kS) && ControlHeld())
    {
        Save();
    }
    else if (IsKeyPressed(Scancode::kZ) && ControlHeld())
    {
        // Asked before the undo, because afterwards CanUndo would speak of the next step. With
        // nothing to undo the level is not loaded again.
        changed = m_edit->CanUndo();
        m_edit->Undo();
        // m_selected is a position in the member list, and the restored document may have another
        // member there or none.
        m_selected.reset();
    }
    else if (IsKeyPressed(Scancode::kY) && ControlHeld())
    {
        changed = m_edit->CanRedo();
        m_edit->Redo();
        m_selected.reset();
    }
    else if ((IsKeyPressed(Scancode::kDelete) || IsKeyPressed(Scancode::kBackspace)) && m_selected)
    {
        m_edit->Remove(*m_selected);
        m_selected.reset();
        changed = true;
    }
    else if (IsKeyPressed(Scancode::kEscape))
    {
        m_tool = -1;
        m_selected.reset();
    }
    else if (IsKeyPressed(Scancode::kTab))
    {
        m_paletteShown = !m_paletteShown;
    }
    else if (IsKeyPressed(Scancode::kPageDown) || IsKeyPressed(Scancode::kPageUp))
    {
        // Rounds up over 39 archetypes a page: 39 give (39 + 38) / 39 = 1 page and 40 give 2. An
        // empty palette still counts as one page, which keeps the modulo below from dividing by
        // zero.
        const int pages =
            std::max(1, (static_cast<int>(m_palette.size()) + kCellsPerPage - 2) / (kCellsPerPage - 1));
        // Going back adds pages - 1 so that the sum stays positive: from page 0 of 3, (0 + 2) % 3
        // is 2, the last page.
        m_palettePage = (m_palettePage + (IsKeyPressed(Scancode::kPageDown) ? 1 : pages - 1)) % pages;
    }
    if (changed)
    {
        m_leaveAsked = false;
        ShowLevel();
    }
}

// Turns the mouse's world position into the level's own units. The raw form serves hit tests and
// drag distances, where snapping would lose the true position; the snapped form shows where a
// click would land.
DocumentVector LevelEditorScreen::LevelPoint(const ToolMouse& mouse, bool raw) const
{
    const double x = mouse.World().x - m_origin.x;
    const double y = mouse.World().y - m_origin.y;
    if (raw)
    {
        return {x, y};
    }
    const double grid = ShiftHeld() ? Snap::kFineGrid : Snap::kGrid;
    return {Snap::ToGrid(x, grid), Snap::ToGrid(y, grid)};
}

Vector2d LevelEditorScreen::WorldOf(double x, double y) const
{
    return {static_cast<float>(x + m_origin.x), static_cast<float>(y + m_origin.y)};
}

bool LevelEditorScreen::OverInterface(const Vector2d& picture) const
{
    // The panel takes up space just while something is selected, and its area starts 40 pixels
    // above the first row to include the title.
    return picture.y < kBarHeight || (m_paletteShown && picture.x >= kPaletteLeft) ||
           (m_selected && picture.x < kPanelRight && picture.y >= kPanelTop - 40.0f);
}

bool LevelEditorScreen::HandlePaletteClick(const Vector2d& picture)
{
    if (!m_paletteShown || picture.x < kPaletteLeft)
    {
        return false;
    }
    // The whole column right of kPaletteLeft belongs to the palette, so from here on the click is
    // used up even when it hits no cell.
    const int column = static_cast<int>((picture.x - kPaletteLeft) / kCellWidth);
    const int row = static_cast<int>((picture.y - kPaletteTop) / kCellHeight);
    // The cast cuts towards zero, so a click a little above the cells also gives row 0: (100 -
    // 136) / 94 is -0.38, then 0. The test of y keeps such clicks out.
    if (picture.y >= kPaletteTop && column < kPaletteColumns && row < kPaletteRows)
    {
        // The first cell of every page is the hand that chooses and moves.
        const int cell = row * kPaletteColumns + column;
        // Cell 0 is the hand, hence the - 1. On the second page (m_palettePage 1) cell 2 is 39 + 2
        // - 1 = 40.
        const int index = m_palettePage * (kCellsPerPage - 1) + cell - 1;
        // Cells left empty after the last archetype choose the hand, so m_tool does not point past
        // the palette.
        m_tool = cell == 0 || index >= static_cast<int>(m_palette.size()) ? -1 : index;
        m_selected.reset();
    }
    return true;
}

std::vector<std::string> LevelEditorScreen::NextLevelChoices() const
{
    // The empty name comes first and stands for an entry without the key; SetNextLevel removes the
    // key when given it.
    std::vector<std::string> choices{""};
    for (const auto& state : GSM::GetStates())
    {
        if (state->GetName() != "GS_QUIT")
        {
            choices.push_back(state->GetName());
        }
    }
    // Put last and left out of the loop above, so it appears once, one step back from the empty
    // choice.
    choices.push_back("GS_QUIT");
    return choices;
}

bool LevelEditorScreen::HandlePanelClick(const Vector2d& picture)
{
    if (!m_selected || picture.x >= kPanelRight || picture.y < kPanelTop - 40.0f)
    {
        return false;
    }
    const int row = static_cast<int>((picture.y - kPanelTop) / kPanelRowHeight);
    const bool less = picture.x >= kLessLeft && picture.x < kLessLeft + kButtonWidth;
    const bool more = picture.x >= kMoreLeft && picture.x < kMoreLeft + kButtonWidth;
    // A click on the panel beside the buttons changes nothing but is still used up, so it cannot
    // select or place an object behind the panel.
    if (picture.y < kPanelTop || row >= kPanelRows || (!less && !more))
    {
        return true;
    }
    const std::size_t index = *m_selected;
    const LevelMember& member = m_edit->Document().Members()[index];
    const ResolvedPlacement placement = m_edit->Document().Resolve(index);
    const double step = less ? -1.0 : 1.0;
    switch (row)
    {
    case kNextLevelRow:
    {
        const std::vector<std::string> choices = NextLevelChoices();
        const auto at = std::find(choices.begin(), choices.end(), member.nextLevel.value_or(""));
        // A name that is not among the choices counts as position 0, so the next click goes to the
        // first state or to the last choice.
        const long position = at == choices.end() ? 0 : at - choices.begin();
        const long count = static_cast<long>(choices.size());
        // Stepping back adds count - 1 in place of subtracting 1, so position 0 wraps to the last
        // choice without a negative index.
        m_edit->SetNextLevel(index,
                             choices[static_cast<std::size_t>((position + (less ? count - 1 : 1)) % count)]);
        break;
    }
    case kCogRow:
        // Whole numbers that fit 32 bits, as the loader reads them.
        m_edit->SetCogId(index,
                         static_cast<int>(std::clamp<long long>(
                             static_cast<long long>(member.cogId.value_or(0)) + static_cast<long long>(step),
                             std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        break;
    case kScaleXRow:
        // Starts from the resolved scale, so an inherited 1 becomes an explicit 1.25. Quarters are
        // exact in binary, and repeated clicks gather no rounding error.
        m_edit->SetScale(index, placement.scale.x + 0.25 * step, placement.scale.y);
        break;
    case kScaleYRow:
        m_edit->SetScale(index, placement.scale.x, placement.scale.y + 0.25 * step);
        break;
    default:
        // The one row left is kZRow, which moves in whole units.
        m_edit->SetZ(index, placement.translation.z + step);
        break;
    }
    m_leaveAsked = false;
    ShowLevel();
    return true;
}

void LevelEditorScreen::HandleMouse(const ToolMouse& mouse)
{
    if (mouse.Pressed())
    {
        const Vector2d picture = mouse.Picture();
        // The order matters: the palette and the panel act on their clicks first, and
        // OverInterface then stops what is left, such as a press on the bar, from reaching the
        // level.
        if (HandlePaletteClick(picture) || HandlePanelClick(picture) || OverInterface(picture))
        {
            return;
        }
        // Kept unsnapped, because FinishDrag measures from here how far the hand has moved.
        m_dragStart = LevelPoint(mouse, true);
        // A click pressed and let go within one frame ends its drag below, in the same frame.
        if (m_tool >= 0)
        {
            m_drag = Drag::Place;
        }
        else if (m_selected = m_edit->ObjectAt(m_dragStart.x, m_dragStart.y); m_selected)
        {
            // ObjectAt has just replaced the selection, so a press on empty ground clears it. The
            // resolved place is needed for the grab offset, as the entry may have no translation
            // of its own.
            const ResolvedPlacement placement = m_edit->Document().Resolve(*m_selected);
            m_grab = {m_dragStart.x - placement.translation.x, m_dragStart.y - placement.translation.y};
            m_drag = Drag::Move;
        }
    }
    // A press on the interface starts no drag, so its release is ignored here.
    if (mouse.Released() && m_drag != Drag::None)
    {
        FinishDrag(mouse);
    }
}

void LevelEditorScreen::FinishDrag(const ToolMouse& mouse)
{
    const DocumentVector end = LevelPoint(mouse, true);
    // Distance and not time tells a click from a drag: 0.2 along both axes is about 0.28 and still
    // a click, 0.3 along one axis is a drag.
    const bool click = std::hypot(end.x - m_dragStart.x, end.y - m_dragStart.y) < kClickDistance;
    const Drag drag = m_drag;
    // Cleared before the early returns below, so no path leaves a drag running after the button is
    // up.
    m_drag = Drag::None;
    const double grid = ShiftHeld() ? Snap::kFineGrid : Snap::kGrid;
    if (drag == Drag::Move)
    {
        if (click || !m_selected)
        {
            // The object followed the hand onto the grid: it goes back where the file has it.
            ShowLevel();
            return;
        }
        // The same sum as in DragPlace, so the object lands where it was last shown.
        m_edit->Move(*m_selected, Snap::ToGrid(end.x - m_grab.x, grid), Snap::ToGrid(end.y - m_grab.y, grid));
    }
    else
    {
        const std::string& archetype = m_palette[static_cast<std::size_t>(m_tool)].archetype;
        if (click)
        {
            // The new object's index becomes the selection, so its panel opens and its fields can
            // be set right away.
            m_selected = m_edit->Place(archetype, Snap::ToGrid(end.x, grid), Snap::ToGrid(end.y, grid));
        }
        else if (m_edit->FillRectangle(archetype, m_dragStart.x, m_dragStart.y, end.x, end.y) == 0)
        {
            // Zero means that the document was not touched, so there is nothing to show again and
            // the leave warning stays as it is.
            m_message = "NO TILES: " + archetype + " HAS NO SIZE, OR THE RECTANGLE IS TOO LARGE";
            return;
        }
    }
    m_leaveAsked = false;
    ShowLevel();
}

void LevelEditorScreen::Draw(const ToolMouse& mouse) const
{
    // The outlines in the level go first and the interface after them.
    DrawSelection(mouse);
    DrawBar();
    DrawFindings();
    if (m_selected)
    {
        DrawPanel();
    }
    if (m_paletteShown)
    {
        DrawPalette(mouse);
    }
}

void LevelEditorScreen::DrawBar() const
{
    DevDraw::Rect(Space::Picture, {0, 0}, {1920, kBarHeight}, kBackdrop);
    const std::string tool = m_tool >= 0 ? "PLACE " + m_palette[static_cast<std::size_t>(m_tool)].archetype
                                         : std::string("CHOOSE AND MOVE");
    DevDraw::Text(Space::Picture, {16, 8}, 24, kWarm,
                  "EDITOR: " + m_levelName + (m_edit->Changed() ? " (UNSAVED)" : "") + "   TOOL: " + tool);
    DevDraw::Text(Space::Picture, {16, 40}, 15, kDim,
                  "CLICK PLACES  DRAG FILLS  SHIFT FINE SNAP  DEL REMOVES  CTRL Z UNDO  CTRL Y REDO  "
                  "CTRL S SAVES  F5 TEST PLAY  TAB PALETTE  ESC HAND  F3 LEAVES");
    // rfind with a start of 0 tests whether the message begins with NOT, as the refusals from Save
    // do; those are shown in the fault colour.
    DevDraw::Text(Space::Picture, {16, 66}, 16, m_message.rfind("NOT", 0) == 0 ? kFault : kInk,
                  Shorten(m_message, 110));
}

void LevelEditorScreen::DrawFindings() const
{
    if (m_findings.empty())
    {
        DevDraw::Text(Space::Picture, {1150, 8}, 18, {0.5f, 1, 0.5f, 1}, "THE DATA CHECKER FINDS NOTHING");
        return;
    }
    DevDraw::Text(Space::Picture, {1150, 8}, 18, kFault,
                  std::to_string(m_findings.size()) + (m_findings.size() == 1 ? " FINDING" : " FINDINGS") +
                      ": NOT SAVED UNTIL MENDED");
    // The findings stand over the level, where the author looks.
    for (std::size_t i = 0; i < m_findings.size() && i < 4; ++i)
    {
        // Rows are 24 pixels apart, at 100, 124, 148 and 172. The bar's count above still covers
        // the findings beyond these four.
        const float y = kBarHeight + 8.0f + 24.0f * static_cast<float>(i);
        DevDraw::Rect(Space::Picture, {0, y - 2}, {kPaletteLeft, y + 22}, {0.3f, 0.02f, 0.02f, 0.7f});
        DevDraw::Text(Space::Picture, {16, y}, 16, kFault,
                      Shorten(LevelFindings::Describe(m_findings[i]), 110));
    }
}

void LevelEditorScreen::DrawPalette(const ToolMouse& mouse) const
{
    DevDraw::Rect(Space::Picture, {kPaletteLeft, kBarHeight}, {1920, 1080}, kBackdrop);
    // Must stay the same sum as in HandleKeys, or the page count shown would differ from the pages
    // the keys go through.
    const int pages =
        std::max(1, (static_cast<int>(m_palette.size()) + kCellsPerPage - 2) / (kCellsPerPage - 1));
    DevDraw::Text(Space::Picture, {kPaletteLeft + 10, kBarHeight + 12}, 18, kWarm,
                  "PALETTE " + std::to_string(m_palettePage + 1) + "/" + std::to_string(pages) +
                      " PGUP PGDN");
    for (int cell = 0; cell < kCellsPerPage; ++cell)
    {
        const float left = kPaletteLeft + static_cast<float>(cell % kPaletteColumns) * kCellWidth;
        const float top = kPaletteTop + static_cast<float>(cell / kPaletteColumns) * kCellHeight;
        // The same mapping as in HandlePaletteClick, so what is drawn in a cell is what a click
        // there chooses. The hand's -1 equals m_tool when no archetype is chosen, which highlights
        // it too.
        const int index = cell == 0 ? -1 : m_palettePage * (kCellsPerPage - 1) + cell - 1;
        if (index >= static_cast<int>(m_palette.size()))
        {
            break;
        }
        if (index == m_tool)
        {
            DevDraw::Rect(Space::Picture, {left + 2, top + 2}, {left + kCellWidth - 2, top + kCellHeight - 2},
                          kChosen);
        }
        if (index < 0)
        {
            DevDraw::Text(Space::Picture, {left + 8, top + 30}, 18, kInk, "HAND");
            continue;
        }
        const PaletteEntry& entry = m_palette[static_cast<std::size_t>(index)];
        // The icon keeps the object's proportions inside a 64-pixel square.
        const double longest = std::max({entry.half.x, entry.half.y, 1e-6});
        // The longer side becomes 64 pixels: a half size of 2 by 0.5 gives 64 by 16. The 1e-6 in
        // the maximum avoids a division by zero for an object without size.
        const float width = static_cast<float>(64.0 * entry.half.x / longest);
        const float height = static_cast<float>(64.0 * entry.half.y / longest);
        const float centreX = left + kCellWidth * 0.5f;
        const float centreY = top + 38.0f;
        if (!entry.texture.empty())
        {
            DevDraw::Picture(Space::Picture, {centreX - width * 0.5f, centreY - height * 0.5f},
                             {centreX + width * 0.5f, centreY + height * 0.5f}, entry.texture, entry.rows,
                             entry.columns, 0);
        }
        else
        {
            DevDraw::Frame(Space::Picture, {centreX - 30, centreY - 30}, {centreX + 30, centreY + 30}, 2,
                           kDim);
        }
        DevDraw::Text(Space::Picture, {left + 4, top + 76}, 9, kInk, Shorten(entry.archetype, 9));
        if (Inside(mouse.Picture(), left, top, left + kCellWidth, top + kCellHeight))
        {
            // The cell has room for nine letters, so the name under the mouse is written again,
            // longer, in a strip at the bottom of the palette.
            DevDraw::Rect(Space::Picture, {kPaletteLeft, 1046}, {1920, 1080}, kBackdrop);
            DevDraw::Text(Space::Picture, {kPaletteLeft + 10, 1052}, 16, kWarm, Shorten(entry.archetype, 22));
        }
    }
}

void LevelEditorScreen::DrawPanel() const
{
    const std::size_t index = *m_selected;
    const LevelMember& member = m_edit->Document().Members()[index];
    const ResolvedPlacement placement = m_edit->Document().Resolve(index);
    DevDraw::Rect(Space::Picture, {0, kPanelTop - 40}, {kPanelRight, 1080}, kBackdrop);
    DevDraw::Text(Space::Picture, {12, kPanelTop - 34}, 20, kWarm,
                  Shorten(member.name, 22) + " AT " + NumberText(placement.translation.x) + ", " +
                      NumberText(placement.translation.y));
    // Listed in the order of PanelRow. Scale and z are resolved and so show inherited values too,
    // while the first two are the entry's own and read NONE when the key is absent.
    const std::string values[kPanelRows] = {
        member.nextLevel.value_or("NONE"), member.cogId ? std::to_string(*member.cogId) : "NONE",
        NumberText(placement.scale.x), NumberText(placement.scale.y), NumberText(placement.translation.z)};
    for (int row = 0; row < kPanelRows; ++row)
    {
        const float top = kPanelTop + static_cast<float>(row) * kPanelRowHeight;
        DevDraw::Text(Space::Picture, {12, top + 10}, 18, kDim, kPanelNames[row]);
        // These boxes have the left edges and width that HandlePanelClick tests, so both must
        // change together.
        for (const float left : {kLessLeft, kMoreLeft})
        {
            DevDraw::Rect(Space::Picture, {left, top + 4}, {left + kButtonWidth, top + kPanelRowHeight - 4},
                          {0.25f, 0.25f, 0.35f, 1});
        }
        DevDraw::Text(Space::Picture, {kLessLeft + 12, top + 10}, 20, kInk, "<");
        DevDraw::Text(Space::Picture, {kMoreLeft + 12, top + 10}, 20, kInk, ">");
        DevDraw::Text(Space::Picture, {kLessLeft + kButtonWidth + 8, top + 12}, 14, kInk,
                      Shorten(values[row], 15));
    }
}

void LevelEditorScreen::DrawSelection(const ToolMouse& mouse) const
{
    const DocumentVector point = LevelPoint(mouse, false);
    if (m_selected)
    {
        const ResolvedPlacement placement = m_edit->Document().Resolve(*m_selected);
        // A selected object whose archetype gives no size still gets an outline, a box one unit
        // wide and high.
        const DocumentVector half = m_edit->HalfSize(*m_selected).value_or(DocumentVector{0.5, 0.5});
        DocumentVector at{placement.translation.x, placement.translation.y};
        if (m_drag == Drag::Move)
        {
            // During a drag the document still has the old place, so the outline takes the snapped
            // place under the hand.
            at = DragPlace(mouse);
        }
        DevDraw::Frame(Space::World, WorldOf(at.x - half.x, at.y - half.y),
                       WorldOf(at.x + half.x, at.y + half.y), 3, kWarm);
    }
    if (m_tool < 0)
    {
        return;
    }
    const PaletteEntry& entry = m_palette[static_cast<std::size_t>(m_tool)];
    if (m_drag == Drag::Place)
    {
        // The frame follows the raw corners of the drag. The fill covers every cell it touches, so
        // the tiles can reach beyond it.
        const DocumentVector end = LevelPoint(mouse, true);
        DevDraw::Frame(Space::World, WorldOf(m_dragStart.x, m_dragStart.y), WorldOf(end.x, end.y), 2, kWarm);
        return;
    }
    // Where a click would put the object.
    DevDraw::Frame(Space::World, WorldOf(point.x - entry.half.x, point.y - entry.half.y),
                   WorldOf(point.x + entry.half.x, point.y + entry.half.y), 2, {0.5f, 1, 0.5f, 1});
}
