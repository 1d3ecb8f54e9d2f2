/*
 * Tests the editing model behind the level editor without a game: snapping, placing, filling,
 * moving, removing, picking, and undo and redo. Each LevelEdit gets a parsed document and a
 * function that gives an archetype's half size. Edits name entries by their index in the document,
 * so an index is good only until an earlier entry is removed. Results are read back from the
 * document, either as written JSON or with the values an entry carries from those before it filled
 * in.
 */
#include "editor/LevelEdit.h"

#include "editor/LevelWriter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace
{
// Tiles are drawn 1 by 1 (half size 0.5), Vozer 1 by 2.
std::optional<DocumentVector> Sizes(const std::string& name)
{
    // A name missing here has no size, which stands for an archetype that does not exist.
    static const std::map<std::string, DocumentVector> sizes = {
        {"Floor_Top", {0.5, 0.5}}, {"Vozer", {0.5, 1}}, {"Background_W1", {16, 9}}};
    const auto found = sizes.find(name);
    return found == sizes.end() ? std::nullopt : std::optional<DocumentVector>(found->second);
}

LevelDocument Parse(const std::string& text)
{
    LevelDocument document;
    std::string problem;
    EXPECT_TRUE(LevelDocument::Parse(text, "L", document, problem)) << problem;
    return document;
}

// "IsGameLevel" counts as member 0, so the background is 1 and the tiles are 2 and 3. The repeated
// "Floor_Top" key is intended, and the last tile leaves out its scale in order to carry one.
const char* const kLevel = R"({"L": {
    "IsGameLevel": true,
    "Background_W1": {"Translation": {"x": 0, "y": 0, "z": 10}, "Scale": {"x": 1, "y": 1}},
    "Floor_Top": {"Translation": {"x": -0.5, "y": -6.5, "z": 1}, "Scale": {"x": 1, "y": 1}},
    "Floor_Top": {"Translation": {"x": 0.5, "y": -6.5, "z": 1}}}})";

std::string Line(const LevelEdit& edit, std::size_t index)
{
    return WriteMemberValue(edit.Document().Members()[index]);
}

TEST(Snap, RoundsToTheNearestLineOfItsGrid)
{
    const struct
    {
        double value;
        double grid;
        double snapped;
    } cases[] = {{0.2, Snap::kGrid, 0},  {0.26, Snap::kGrid, 0.5},     {-6.3, Snap::kGrid, -6.5},
                 {-0.2, Snap::kGrid, 0}, {1.3, Snap::kFineGrid, 1.25}, {1.32, Snap::kFineGrid, 1.375}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Snap::ToGrid(c.value, c.grid), c.snapped) << c.value << " on " << c.grid;
    }
    // Needs its own check, since -0 and 0 compare equal in the table above.
    EXPECT_FALSE(std::signbit(Snap::ToGrid(-0.2, Snap::kGrid))) << "a -0 would be written as such";
}

TEST(LevelEdit, PlacesLikeTheLevelsOtherObjectsOfTheKind)
{
    LevelEdit edit(Parse(kLevel), Sizes);
    // The new tile takes z 1 from the tiles already there; Vozer has none in the level to copy and
    // falls back to z 0.
    const std::size_t tile = edit.Place("Floor_Top", 1.5, -6.5);
    EXPECT_EQ(Line(edit, tile),
              R"({"Translation": {"x": 1.5, "y": -6.5, "z": 1}, "Scale": {"x": 1, "y": 1}})");
    const std::size_t vozer = edit.Place("Vozer", -12, -5);
    EXPECT_EQ(Line(edit, vozer),
              R"({"Translation": {"x": -12, "y": -5, "z": 0}, "Scale": {"x": 1, "y": 1}})");
}

TEST(LevelEdit, FillsARectangleWithWholeTilesFromTheTopRow)
{
    LevelEdit edit(Parse(R"({"L": {}})"), Sizes);
    // From inside the cell (-2..-1, -9..-8) to inside (1..2, -8..-7): four columns, two rows.
    EXPECT_EQ(edit.FillRectangle("Floor_Top", 1.2, -7.9, -1.7, -8.6), 8u);
    const auto& members = edit.Document().Members();
    ASSERT_EQ(members.size(), 8u);
    // Tiles are added row by row, left to right: members 0 to 3 are the top row at y -7.5, and 4
    // to 7 the row at -8.5.
    EXPECT_EQ(*members.front().translation, (DocumentPoint{-1.5, -7.5, 0}));
    EXPECT_EQ(*members[3].translation, (DocumentPoint{1.5, -7.5, 0}));
    EXPECT_EQ(*members.back().translation, (DocumentPoint{1.5, -8.5, 0}));
    // One undo takes the whole rectangle away.
    edit.Undo();
    EXPECT_TRUE(edit.Document().Members().empty());
    EXPECT_EQ(edit.FillRectangle("Nothing", 0, 0, 1, 1), 0u) << "no archetype, no tiles";
    // Two million tiles each way would be four million million, so the fill is refused outright
    // instead of being cut down.
    EXPECT_EQ(edit.FillRectangle("Floor_Top", -1e6, -1e6, 1e6, 1e6), 0u) << "a slip across the world";
    // The one real fill was undone and the refused ones left no step behind.
    EXPECT_FALSE(edit.CanUndo());
}

TEST(LevelEdit, MovingOrRemovingAnEntryLeavesTheNextWhereItWas)
{
    // The last tile carries its scale from the one before it.
    LevelEdit edit(Parse(kLevel), Sizes);
    edit.Move(2, 4, 4);
    EXPECT_EQ(*edit.Document().Members()[2].translation, (DocumentPoint{4, 4, 1}));
    EXPECT_EQ(edit.Document().Resolve(3).scale, (DocumentVector{1, 1}));
    edit.Remove(2);
    EXPECT_EQ(edit.Document().Members().size(), 3u);
    // The tile that was entry 3 is entry 2 now, still at its own place and still with a scale of 1
    // by 1.
    EXPECT_EQ(edit.Document().Resolve(2).translation, (DocumentPoint{0.5, -6.5, 1}));
    EXPECT_EQ(edit.Document().Resolve(2).scale, (DocumentVector{1, 1}));
}

TEST(LevelEdit, UndoAndRedoWalkTheEditsBothWays)
{
    const LevelDocument opened = Parse(kLevel);
    LevelEdit edit(opened, Sizes);
    EXPECT_FALSE(edit.Changed());
    const std::size_t vozer = edit.Place("Vozer", 0, 0);
    edit.SetNextLevel(vozer, "GS_Lvl01-02_V1");
    edit.SetCogId(vozer, -4);
    edit.SetScale(vozer, -1, 1);
    edit.SetZ(vozer, 2);
    // A copy, because the undos below change the edit's own document.
    const LevelDocument last = edit.Document();
    EXPECT_EQ(Line(edit, vozer), R"({"Translation": {"x": 0, "y": 0, "z": 2}, "Scale": {"x": -1, "y": 1}, )"
                                 R"("NextLevel": "GS_Lvl01-02_V1", "CogID": -4})");
    while (edit.CanUndo())
    {
        edit.Undo();
    }
    EXPECT_EQ(edit.Document(), opened);
    // Changed compares with the document as opened or last saved, so undoing everything counts as
    // no change.
    EXPECT_FALSE(edit.Changed());
    while (edit.CanRedo())
    {
        edit.Redo();
    }
    EXPECT_EQ(edit.Document(), last);
    // A new edit after an undo forgets what could have been redone.
    edit.Undo();
    edit.SetCogId(vozer, 0);
    EXPECT_FALSE(edit.CanRedo());
    EXPECT_FALSE(edit.Document().Members()[vozer].cogId.has_value()) << "a CogID of 0 leaves the entry";
    edit.MarkSaved();
    EXPECT_FALSE(edit.Changed());
}

TEST(LevelEdit, PicksTheObjectDrawnInFront)
{
    LevelEdit edit(Parse(kLevel), Sizes);
    // The lower z is in front: the tile at z 1 covers x 0 to 1 and y -7 to -6, over the background
    // at z 10, which reaches from -16 to 16 across.
    EXPECT_EQ(edit.ObjectAt(0.9, -6.1), std::optional<std::size_t>(3)) << "the tile, not the background";
    EXPECT_EQ(edit.ObjectAt(5, 5), std::optional<std::size_t>(1)) << "only the background there";
    EXPECT_EQ(edit.ObjectAt(40, 0), std::nullopt);
    edit.Place("Floor_Top", 0.5, -6.5);
    EXPECT_EQ(edit.ObjectAt(0.5, -6.5), std::optional<std::size_t>(4)) << "the later of two at one z";
}
} // namespace
