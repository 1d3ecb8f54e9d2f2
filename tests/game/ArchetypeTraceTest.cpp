// What an archetype's making and ending write about its sprites and animations: a state animation on the
// object's own sheet shares the object's sprite (no sprite of its own), a button always makes its
// "Nothing" stand-in, and an object's animation frees the sheet it made for itself without a word.
#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
std::string Sheet(const std::string& file)
{
    return R"("Sprite": {"SpriteFile": ")" + file + R"(", "Rows": 1, "Columns": 1})";
}

std::string Look(const std::string& name, const std::string& file)
{
    return R"({"AnimationName": ")" + name +
           R"(", "FrameCount": 1, "FrameDuration": 0.05, "IsLooping": false, )" + Sheet(file) + "}";
}

int Count(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
    {
        ++count;
    }
    return count;
}

struct Case
{
    const char* what;
    // The object's components before its button.
    std::string before;
    int spritesMade;
    int animationsMade;
    int spritesEnded;
    int animationsEnded;
};
} // namespace

TEST(ArchetypeTrace, SheetsAreSharedStandInsAlwaysMadeAndAnAnimationsOwnSheetEndsUnseen)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture trace;
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    ComponentFactory::RegisterAll();
    const std::string transform = R"("Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0})";
    const std::string looks = R"("Animations": [)" + Look("Idle", "Button.dds") + ", " +
                              Look("Pressed", "Press.dds") + ", " + Look("Hovered", "Button.dds") + ", " +
                              Look("Locked", "Button.dds") + "]";
    const Case cases[] = {
        // The object's sprite; one sheet for the one state on another file. The stand-in becomes the
        // object's animation.
        {"NoAnimation", transform + ", " + Sheet("Button.dds"), 2, 5, 2, 5},
        // The object's animation has a sheet of its own: made, then freed unseen. The stand-in is made
        // but unused, and ends unseen too.
        {"OwnAnimation",
         transform + ", " + Sheet("Button.dds") + R"(, "Animation": )" + Look("Glow", "Glow.dds"), 3, 6, 2,
         5},
    };
    for (const Case& shape : cases)
    {
        SCOPED_TRACE(shape.what);
        tree.Write(std::string("..\\Assets\\Resources\\Archetypes\\") + shape.what + ".json",
                   std::string(R"({")") + shape.what + R"(": {)" + shape.before +
                       R"(, "BehaviorButton": {"NextLevel": "GS_Menu", )" + looks + R"(, "Audio": []}}})");
        trace.Take();
        std::unique_ptr<GameObject> button =
            LoadArchetype(std::string("..\\Assets\\Resources\\Archetypes\\") + shape.what + ".json");
        ASSERT_NE(button, nullptr);
        const std::string made = trace.Take();
        EXPECT_EQ(Count(made, "Component Created : [SPRITE_RENDER]"), shape.spritesMade) << made;
        EXPECT_EQ(Count(made, "Component Created : [ANIMATION]"), shape.animationsMade) << made;
        button.reset();
        const std::string ended = trace.Take();
        EXPECT_EQ(Count(ended, "Component Destructed : [SPRITE_RENDER]"), shape.spritesEnded) << ended;
        EXPECT_EQ(Count(ended, "Component Destructed : [ANIMATION]"), shape.animationsEnded) << ended;
    }
    Graphics::Shutdown();
}

// A copied effect keeps its own copy of the effect animation, with a sheet of its own, and ends both with
// itself; the archetype's effect keeps none.
TEST(ArchetypeTrace, ACopiedEffectOwnsACopyOfItsAnimation)
{
    HeadlessGame game;
    ScratchTree tree;
    TraceCapture trace;
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    ComponentFactory::RegisterAll();
    tree.Write("..\\Assets\\Resources\\Archetypes\\Puff.json",
               R"({"Puff": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" + Sheet("Puff.dds") +
                   R"(, "Animation": )" + Look("Puff", "Puff.dds") + R"(, "BehaviorAnimatedFX": {}}})");
    std::unique_ptr<GameObject> archetype = LoadArchetype("..\\Assets\\Resources\\Archetypes\\Puff.json");
    ASSERT_NE(archetype, nullptr);
    trace.Take();
    auto copy = std::make_unique<GameObject>(*archetype);
    const std::string made = trace.Take();
    EXPECT_EQ(Count(made, "Component Created : [ANIMATION]"), 2) << "the object's and the effect's own";
    EXPECT_EQ(Count(made, "Component Created : [SPRITE_RENDER]"), 3)
        << "the object's, its animation's and the effect copy's sheets: " << made;
    copy.reset();
    const std::string ended = trace.Take();
    EXPECT_EQ(Count(ended, "Component Destructed : [ANIMATION]"), 2) << ended;
    Graphics::Shutdown();
}
