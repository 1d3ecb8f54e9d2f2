/*
 * Checks a sprite from its JSON block to the draw the device receives. The fixture registers the
 * components and starts graphics with an empty texture table and draw list; tests then build
 * objects by hand or load an archetype file written a moment before. Sheets are looked up in the
 * texture manager that Graphics holds, and draw items go into its draw list, so several tests look
 * there for what a sprite left behind.
 */
#include "graphics/Sprite.h"

#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
class SpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentFactory::RegisterAll();
        // Starting from an empty table lets a test take a key found by Has as one it loaded
        // itself.
        Graphics::Init(true, 320, 180, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
    }

    // Loads an object through the game's own loader from a file made on the spot. The name serves
    // as both file name and JSON key, and `components` is a run of bare members joined by commas,
    // as the braces are added here.
    std::unique_ptr<GameObject> Archetype(const std::string& name, const std::string& components)
    {
        const std::string path = "..\\Assets\\Resources\\Archetypes\\" + name + ".json";
        m_tree.Write(path, "{\"" + name + "\": {" + components + "}}");
        return LoadArchetype(path);
    }

    // Members die in reverse order, so the headless game is built first and outlasts the scratch
    // files and the trace.
    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};

const char* const kTransform = R"("Transform": {"Translation": {"x": 1, "y": 2, "z": 3}, "Rotation": 0})";
} // namespace

TEST_F(SpriteTest, SetFrameAcceptsOnlyCellsOfTheSheet)
{
    GameObject object("Thing");
    // The object's own sprite; the ones below stay unattached, owned here.
    object.Add<Sprite>();
    // `accepted` decides the expected frame: the one asked for, or 0, where a new sprite starts.
    struct Case
    {
        unsigned rows;
        unsigned columns;
        unsigned frame;
        bool accepted;
    };
    // Cells count from 0 to rows x columns - 1, so a 2 x 4 sheet ends at 7 and refuses 8. With no
    // rows or no columns there is no cell at all.
    const Case cases[] = {
        {2, 4, 7, true},
        {2, 4, 8, false},
        {0, 4, 0, false},
        {4, 0, 0, false},
        {1, 1, 0, true},
        {1, 1, 1, false},
        // 65536 x 65536 cells would wrap to 0 in 32 bits.
        {65536, 65536, 5, true},
    };
    for (const Case& c : cases)
    {
        Sprite sprite(&object, "Sheet.DDS", c.rows, c.columns);
        sprite.SetFrame(c.frame);
        EXPECT_EQ(sprite.GetFrame(), c.accepted ? c.frame : 0u)
            << c.rows << " x " << c.columns << " frame " << c.frame;
    }
    // Here the earlier frame is 7 and not 0, which tells keeping the old frame apart from
    // resetting it.
    Sprite sheet(&object, "Sheet.DDS", 2, 4);
    sheet.SetFrame(7);
    sheet.SetFrame(8);
    EXPECT_EQ(sheet.GetFrame(), 7u) << "a refused frame leaves the previous one";
}

TEST_F(SpriteTest, ReadsItsBlockAndLoadsTheSheet)
{
    std::unique_ptr<GameObject> object = Archetype(
        "Door", std::string(kTransform) +
                    R"(, "Sprite": {"SpriteFile": "..\\Assets\\Art\\Door.DDS", "Rows": 2, "Columns": 4})");
    ASSERT_NE(object, nullptr);
    const Sprite* sprite = object->GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSpriteFile(), "..\\Assets\\Art\\Door.DDS");
    EXPECT_EQ(sprite->GetRows(), 2u);
    EXPECT_EQ(sprite->GetColumns(), 4u);
    EXPECT_TRUE(Graphics::GetTextureManager().Has("..\\Assets\\Art\\Door.DDS"));

    const DrawItem* item = sprite->GetDrawItem();
    EXPECT_EQ(item->sprite, sprite);
    // The addresses are compared, not the text: the item points at the sprite's own file name and,
    // below, at the transform's own matrix, so a later change to either shows without updating the
    // item.
    EXPECT_EQ(item->textureKey, &sprite->GetSpriteFile());
    EXPECT_EQ(item->World(), &object->GetComponent<Transform>()->GetMatrix());

    // Written and read back, the block gives the same sheet.
    sprite->WriteJSON();
    // Dropping the first and last character strips the outer braces, leaving bare members that can
    // follow the transform in a new archetype.
    const std::string written = JsonFile::Shared().TakeWritten();
    std::unique_ptr<GameObject> again =
        Archetype("Again", std::string(kTransform) + ", " + written.substr(1, written.size() - 2));
    ASSERT_NE(again, nullptr) << written;
    const Sprite* reread = again->GetComponent<Sprite>();
    ASSERT_NE(reread, nullptr) << written;
    EXPECT_EQ(reread->GetSpriteFile(), sprite->GetSpriteFile());
    EXPECT_EQ(reread->GetRows(), 2u);
    EXPECT_EQ(reread->GetColumns(), 4u);
}

TEST_F(SpriteTest, AMalformedBlockIsDroppedAndLoadsNothing)
{
    // In turn: a missing Columns, a negative Rows, a number for the file name, and a string where
    // an object belongs.
    const char* const blocks[] = {
        R"("Sprite": {"SpriteFile": "A.DDS", "Rows": 2})",
        R"("Sprite": {"SpriteFile": "B.DDS", "Rows": -1, "Columns": 1})",
        R"("Sprite": {"SpriteFile": 5, "Rows": 1, "Columns": 1})",
        R"("Sprite": "C.DDS")",
    };
    for (const char* block : blocks)
    {
        std::unique_ptr<GameObject> object = Archetype("Bad", std::string(kTransform) + ", " + block);
        // Only the sprite is lost; the object around it still loads.
        ASSERT_NE(object, nullptr) << block;
        EXPECT_EQ(object->GetComponent(SPRITE_RENDER), nullptr) << block;
    }
    // These two blocks have a readable file name and fail on a later field, so finding no texture
    // shows that nothing is loaded before the whole block has passed.
    EXPECT_FALSE(Graphics::GetTextureManager().Has("A.DDS"));
    EXPECT_FALSE(Graphics::GetTextureManager().Has("B.DDS"));
    EXPECT_NE(m_trace.Text().find("JSON ERROR"), std::string::npos);
}

TEST_F(SpriteTest, ClonesStartAtFrameZeroAndSecondSpritesStayUnattached)
{
    GameObject object("Thing");
    object.Add<Transform>();
    auto* first = object.Add<Sprite>("Sheet.DDS", 2, 3);
    // 5 is the last cell of a 2 x 3 sheet; being other than 0, it shows below that the clone does
    // not take over the frame.
    first->SetFrame(5);
    EXPECT_EQ(object.Add<Sprite>("Second.DDS", 1u, 1u), nullptr);
    EXPECT_EQ(object.GetComponent(SPRITE_RENDER), first) << "one sprite per object";
    EXPECT_TRUE(Graphics::GetTextureManager().Has("Second.DDS"))
        << "the refused sprite still loaded its sheet";

    GameObject copy(object);
    const Sprite* clone = copy.GetComponent<Sprite>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFrame(), 0u);
    EXPECT_EQ(clone->GetSpriteFile(), "Sheet.DDS");
    EXPECT_EQ(clone->GetRows(), 2u);
    EXPECT_EQ(clone->GetColumns(), 3u);
    // The clone must follow its own object's transform, or it would be drawn where the original
    // stands.
    EXPECT_EQ(clone->GetDrawItem()->World(), &copy.GetComponent<Transform>()->GetMatrix());
}

TEST_F(SpriteTest, ShowingAnotherSheetTakesEffectWithoutTouchingTheDrawList)
{
    GameObject object("Thing");
    object.Add<Transform>();
    auto* sprite = object.Add<Sprite>("Small.DDS", 1, 1);
    // Listed before the sheet changes and not listed again, so the draw below has to pick up the
    // new sheet through the same item.
    Graphics::AddDrawItem(sprite->GetDrawItem());
    GameObject holder("Holder");
    auto* sheet = holder.Add<Sprite>("Big.DDS", 2, 2);
    // Cell 3 exists in the 2 x 2 sheet but not in the 1 x 1 one, so the grid and the frame have to
    // change together.
    sheet->SetFrame(3);
    sprite->ShowSheetOf(*sheet);
    EXPECT_EQ(sprite->GetFrame(), 3u) << "even though its own grid was smaller";
    EXPECT_EQ(sprite->GetSpriteFile(), "Big.DDS");
    EXPECT_EQ(*sprite->GetDrawItem()->textureKey, "Big.DDS");
    Graphics::Render(0.0f);
    const std::vector<HeadlessGraphicsDevice::Draw> draws = m_game.Device().TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].frame.frame, 3.0f);
    EXPECT_EQ(draws[0].frame.columns, 2.0f);
    Graphics::RemoveSprite(sprite);
}

TEST_F(SpriteTest, ASpriteThatDiesStillListedLeavesTheDrawList)
{
    {
        // The inner block ends the object's life while its item is listed twice; both entries have
        // to go, not just the first one found.
        GameObject object("Thing");
        object.Add<Transform>();
        auto* sprite = object.Add<Sprite>("Sheet.DDS", 1, 1);
        Graphics::AddDrawItem(sprite->GetDrawItem());
        Graphics::AddDrawItem(sprite->GetDrawItem());
        EXPECT_EQ(Graphics::GetDrawList().Size(), 2u);
    }
    EXPECT_EQ(Graphics::GetDrawList().Size(), 0u);
    // An entry left behind would lead this render to a destroyed sprite.
    Graphics::Render(0.0f);
    EXPECT_TRUE(m_game.Device().TakeDraws().empty());
}
