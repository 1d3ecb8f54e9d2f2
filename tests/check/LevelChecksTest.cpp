// The checker's level checks over what the game's own loader read and placed: each object is judged by
// the entry that made it, never by another entry of the same name.
#include "check/LevelChecks.h"

#include "game/Factory.h"
#include "graphics/Graphics.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
class LevelChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Lamp.json", R"({"Lamp": {
            "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
            "Sprite": {"SpriteFile": "Lamp.DDS", "Rows": 1, "Columns": 1}}})");
        Graphics::Init(true, 320, 180, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
    }

    // The findings of the visibility and cog checks over the level file `level` of "L", read apart.
    std::vector<Finding> Check(const std::string& level)
    {
        m_tree.Write("..\\Assets\\Levels\\L.json", level);
        const LevelApart apart = Factory::LoadLevelApart("L");
        const LoadedLevel loaded{
            "..\\Assets\\Levels\\L.json", "L", &apart.placed, Factory::GetArchetypes(), {}};
        std::vector<Finding> findings;
        CheckVisible(loaded, findings);
        CheckCogIds(loaded, findings);
        return findings;
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
};
} // namespace

TEST_F(LevelChecksTest, AnObjectIsJudgedByTheEntryThatMadeIt)
{
    struct Case
    {
        const char* what;
        const char* level;
        // The one finding's key and the start of its reason; no finding when the key is empty.
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"a malformed entry of the name gave the only Scale: it carries nothing, so the lamp has none",
         R"({"L": {"Lamp": {"Scale": {"x": 1, "y": 1}, "Rotation": "fast"}, "Lamp": {}}})", "L/Lamp",
         "gives no \"Scale\" and no entry before it did"},
        {"a camera entry of the name comes first: the lamp is the next entry's, which scales it to 0",
         R"({"L": {"Ghost": {"Scale": {"x": 1, "y": 1}}, "Lamp": {"CameraSize": 20},
                   "Lamp": {"Scale": {"x": 0, "y": 1}}}})",
         "L/Lamp/Scale", "gives \"Lamp\" a scale of 0 x 1"},
        {"the scale carried from a well-formed entry of another name",
         R"({"L": {"Ghost": {"Scale": {"x": 1, "y": 1}}, "Lamp": {}}})", "", ""},
        {"a malformed entry's CogID is told as the malformed entry, not again as a CogID",
         R"({"L": {"Lamp": {"Scale": {"x": 1, "y": 1}, "CogID": 0, "Rotation": "fast"}}})", "", ""},
        {"a camera entry's CogID of 0 pairs nothing",
         R"({"L": {"Lamp": {"Scale": {"x": 1, "y": 1}}, "Main Camera": {"CameraSize": 32, "CogID": 0}}})",
         "L/Main Camera/CogID", "is 0, which pairs nothing"},
    };
    for (const Case& c : cases)
    {
        const std::vector<Finding> findings = Check(c.level);
        if (std::string(c.key).empty())
        {
            EXPECT_TRUE(findings.empty()) << c.what << ": " << (findings.empty() ? "" : findings[0].reason);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << c.what;
        EXPECT_EQ(findings[0].key, c.key) << c.what;
        EXPECT_EQ(findings[0].reason.rfind(c.reason, 0), 0u) << c.what << ": " << findings[0].reason;
    }
}
