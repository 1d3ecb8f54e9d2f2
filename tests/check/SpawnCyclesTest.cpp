// Pinatas that release pinatas: the checker names each release that leads back to its releaser.
#include "check/SpawnCycles.h"

#include "check/DataCheck.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
// Makes the reference that reading a Podium archetype would yield. Release("Red", 0, "Blue")
// stands for Red.json naming Blue in "BehaviorPinata/Gloops[0]". The index has to differ between
// releases of one releaser, since the findings are told apart by that key.
Reference Release(const std::string& releaser, int index, const std::string& name)
{
    return {"..\\Assets\\Resources\\Archetypes\\Podium\\" + releaser + ".json",
            "BehaviorPinata/Gloops[" + std::to_string(index) + "]", ReferenceKind::Archetype, name};
}

// The contents are pasted between the brackets of Gloops as raw JSON, so a caller supplies the
// quotes and commas itself.
std::string Pinata(const std::string& name, const std::string& contents)
{
    return R"({")" + name + R"(": {"Transform": {"Rotation": 0},
        "BehaviorPinata": {"ResetTime": 5, "Gloops": [)" +
           contents + R"(], "Animations": []}}})";
}
} // namespace

TEST(SpawnCycles, EachReleaseThatLeadsBackToItsReleaserIsNamed)
{
    struct Case
    {
        const char* name;
        std::vector<Reference> references;
        // Compared as a whole with the findings' keys, so number and order both count; an empty
        // list means that no finding is allowed.
        std::vector<std::string> keys;
    };
    // In "through another" both links of the loop are expected, Red's slot 0 and Blue's slot 1,
    // while Blue's slot 0 is left out because Candy leads nowhere.
    const Case cases[] = {
        {"goodies only", {Release("Pinata", 0, "Candy"), Release("Pinata", 1, "Candy")}, {}},
        {"itself",
         {Release("Pinata", 0, "Candy"), Release("Pinata", 1, "Pinata")},
         {"BehaviorPinata/Gloops[1]"}},
        {"through another",
         {Release("Red", 0, "Blue"), Release("Blue", 0, "Candy"), Release("Blue", 1, "Red")},
         {"BehaviorPinata/Gloops[0]", "BehaviorPinata/Gloops[1]"}},
        {"a chain that ends",
         {Release("Red", 0, "Blue"), Release("Blue", 0, "Green"), Release("Green", 0, "Candy")},
         {}},
        // A level entry naming the pinata is not a release.
        {"placed, not released",
         {{"..\\Assets\\Levels\\L.json", "Pinata", ReferenceKind::Archetype, "Pinata"},
          Release("Pinata", 0, "Candy")},
         {}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> keys;
        for (const Finding& finding : FindSpawnCycles(c.references))
        {
            keys.push_back(finding.key);
            EXPECT_NE(finding.file.find("Podium"), std::string::npos) << c.name << ": told at the archetype";
            EXPECT_NE(finding.reason.find("spawn cycle"), std::string::npos)
                << c.name << ": " << finding.reason;
        }
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(SpawnCycles, TheCheckerFindsAPinataThatReleasesItself)
{
    HeadlessGame game;
    ScratchTree tree;
    tree.Write("..\\Assets\\Levels\\GameStates.txt", "[GS_One,One]\n[GS_QUIT,~]\n");
    tree.Write("..\\Assets\\Levels\\One.json",
               R"({"One": {"Main Camera": {"CameraSize": 32}, "Pinata": {}}})");
    tree.Write("..\\Assets\\Resources\\Archetypes\\Podium\\Pinata.json",
               Pinata("Pinata", R"("Candy", "Pinata")"));
    tree.Write("..\\Assets\\Resources\\Archetypes\\Props\\Candy.json",
               R"({"Candy": {"Transform": {"Rotation": 0}}})");

    // Everything the checker says goes into one string: the test asks only that the cycle is among
    // the findings, and a failure prints them all.
    std::string told;
    for (const Finding& finding : CheckGameData())
    {
        told += finding.file + " " + finding.key + ": " + finding.reason + "\n";
    }
    // Slots count from 0, so the second name, "Pinata", is Gloops[1].
    EXPECT_NE(told.find("..\\Assets\\Resources\\Archetypes\\Podium\\Pinata.json BehaviorPinata/Gloops[1]: "
                        "\"Pinata\" releases itself: a spawn cycle"),
              std::string::npos)
        << told;
}
