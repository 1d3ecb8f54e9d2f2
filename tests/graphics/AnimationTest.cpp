/*
 * Checks how an animation steps through frames, raises its finished event, is built from archetype
 * JSON and is driven by the manager. Some tests build the object in code through a helper struct;
 * others write a JSON file into a scratch tree and load it, which needs the component types
 * registered first. Time enters through Update, directly or by way of AnimationManager::UpdateAll,
 * and the results are read from the animation, its sprite and an observer that records events. The
 * manager's list is static and so shared by the tests, which clear it after use.
 */
#include "graphics/Animation.h"

#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "graphics/AnimationManager.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{
// Counts the events an animation raises.
struct Listener : Observer
{
    bool OnNotify(Subject* sender, Event* event) override
    {
        // Stores a copy of the name, so the checks do not depend on the event outliving this call.
        names.push_back(event->name);
        senders.push_back(sender);
        return false;
    }
    std::vector<std::string> names;
    std::vector<Subject*> senders;
};

// An object with a transform, a 4 x 4 sheet and a looping animation over it.
struct Animated
{
    // The sprite has to exist before the animation that is given it. The listener joins last,
    // ahead of any Start, so it sees the events from the first update on.
    Animated(unsigned frameCount, float frameDuration)
    {
        object.Add<Transform>();
        sprite = object.Add<Sprite>("Sheet.DDS", 4, 4);
        animation = object.Add<Animation>("Walk", sprite, frameCount, frameDuration);
        animation->AddObserver(&listener);
    }
    GameObject object{"Thing"};
    // Both pointers refer to components held by the object and are valid only as long as it lives.
    Sprite* sprite;
    Animation* animation;
    Listener listener;
};

class AnimationTest : public ::testing::Test
{
protected:
    // Runs before each test, because the archetype loader can only build components whose types
    // are registered.
    void SetUp() override { ComponentFactory::RegisterAll(); }

    // Wraps the component text in an object keyed by the archetype's name and loads it from a file
    // of that same name: "Door" becomes Door.json holding {"Door": {...}}. The text must therefore
    // come without outer braces.
    std::unique_ptr<GameObject> Archetype(const std::string& name, const std::string& components)
    {
        const std::string path = "..\\Assets\\Resources\\Archetypes\\" + name + ".json";
        m_tree.Write(path, "{\"" + name + "\": {" + components + "}}");
        return LoadArchetype(path);
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
};

// A bare member without braces, so that further blocks can be appended after a comma.
const char* const kTransform = R"("Transform": {"Rotation": 0})";
} // namespace

// An update of 0.05 is half a duration, so the frame changes on every second call. The eighth call
// steps from frame 3 back to 0, and that wrap raises the single event; the steps between frames
// raise none.
TEST_F(AnimationTest, LoopingStepsOneFramePerDurationAndWrapsWithOneFinishedEvent)
{
    Animated a(4, 0.1f);
    a.animation->Start();
    std::vector<unsigned> frames;
    for (int update = 0; update < 8; ++update)
    {
        a.animation->Update(0.05f);
        frames.push_back(a.animation->GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{0, 1, 1, 2, 2, 3, 3, 0}));
    EXPECT_EQ(a.sprite->GetFrame(), 0u);
    ASSERT_EQ(a.listener.names, std::vector<std::string>{"Animation: Walk Finished"});
    EXPECT_EQ(a.listener.senders[0], a.animation);
    EXPECT_TRUE(a.animation->IsPlaying());

    // Two more halves make one full duration after the wrap, taking both animation and sprite from
    // frame 0 to 1.
    a.animation->Update(0.05f);
    a.animation->Update(0.05f);
    EXPECT_EQ(a.sprite->GetFrame(), 1u) << "the object's sprite follows";
}

TEST_F(AnimationTest, ALongFrameStepsOnceAndCarriesTheOvershoot)
{
    Animated a(10, 0.1f);
    a.animation->Start();
    a.animation->Update(1.0f);
    EXPECT_EQ(a.animation->GetFrame(), 1u);
    // 0.1 - 1.0 leaves -0.9; the single step adds one duration back, giving -0.8. The debt is kept
    // rather than dropped, and no update makes more than one step.
    EXPECT_NEAR(a.animation->GetTimeLeft(), -0.8f, 1e-6f);
    a.animation->Update(0.0f);
    EXPECT_EQ(a.animation->GetFrame(), 2u) << "still behind, so the next update steps again";
    a.animation->Update(-5.0f);
    EXPECT_EQ(a.animation->GetFrame(), 2u) << "negative frame times are ignored";
}

TEST_F(AnimationTest, NonLoopingEndsOnItsLastFrameAndFinishesOncePerStart)
{
    // The nested block names the same file as the object's own sprite, so the animation drives
    // that sprite.
    auto object = Archetype("Door", std::string(kTransform) +
                                        R"(, "Sprite": {"SpriteFile": "Door.DDS", "Rows": 1, "Columns": 3},
                                        "Animation": {"AnimationName": "Open", "FrameCount": 3,
                                        "FrameDuration": 0.1, "IsLooping": false,
                                        "Sprite": {"SpriteFile": "Door.DDS", "Rows": 1, "Columns": 3}})");
    ASSERT_NE(object, nullptr);
    auto* animation = object->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->IsLooping());
    Listener listener;
    animation->AddObserver(&listener);
    animation->Start();
    AnimationManager::Add(animation);
    // Updates one and two reach frames 1 and 2, and the third ends the animation. The remaining
    // three must change nothing and raise no second event.
    for (int update = 0; update < 6; ++update)
    {
        AnimationManager::UpdateAll(0.1f);
    }
    EXPECT_EQ(animation->GetFrame(), 2u);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->GetTimeLeft(), 0.0f);
    EXPECT_EQ(listener.names, std::vector<std::string>{"Animation: Open Finished"});

    // Started again without loading, it is still on its last frame; one duration later it ends again.
    animation->Start();
    // Start does not rewind the frame. The first update below ends the run again, and the second
    // finds the animation no longer playing, so the event count grows by just one.
    EXPECT_EQ(animation->GetFrame(), 2u);
    AnimationManager::UpdateAll(0.1f);
    AnimationManager::UpdateAll(0.1f);
    EXPECT_EQ(animation->GetFrame(), 2u);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(listener.names.size(), 2u);
    AnimationManager::Clear();

    // Stop always shows frame 0.
    object->GetComponent<Sprite>()->SetFrame(2);
    // The animation has already ended here and the sprite was set to 2 by hand, so this shows that
    // Stop resets the sprite even when nothing is playing.
    animation->Stop();
    EXPECT_EQ(object->GetComponent<Sprite>()->GetFrame(), 0u);
}

TEST_F(AnimationTest, NoFramesAtAllWrapOrStopWithoutShowingACell)
{
    for (bool looping : {true, false})
    {
        // Both passes write the same path, so the second replaces the first pass's file before it
        // is loaded.
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Empty.json",
                     std::string(R"({"Empty": {"Animation": {"AnimationName": "E", "FrameCount": 0,
                                    "FrameDuration": 0.1, "IsLooping": )") +
                         (looping ? "true" : "false") + "}}}");
        auto object = LoadArchetype("..\\Assets\\Resources\\Archetypes\\Empty.json");
        ASSERT_NE(object, nullptr);
        auto* animation = object->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->GetSprite(), nullptr) << "no \"Sprite\" member";
        Listener listener;
        animation->AddObserver(&listener);
        animation->Start();
        animation->Update(0.1f);
        EXPECT_EQ(listener.names.size(), 1u) << looping;
        EXPECT_EQ(animation->IsPlaying(), looping);
        // With a count of 0 the looping case wraps to frame 0, while the other ends on count - 1,
        // which in unsigned arithmetic is 0xFFFFFFFF. There is no sprite here to receive that
        // number.
        EXPECT_EQ(animation->GetFrame(), looping ? 0u : 0xFFFFFFFFu);
    }
}

// Whether a sprite is shared depends on the file name in the nested block and on which block comes
// first. The cases are the same file, the animation block first, a different file, and finally a
// copied object.
TEST_F(AnimationTest, SheetsAreSharedWithTheObjectsSpriteOrMadeForTheAnimation)
{
    // Two animations naming the object's own sheet both use the object's sprite.
    auto object = Archetype("Vozer", std::string(kTransform) +
                                         R"(, "Sprite": {"SpriteFile": "Idle.DDS", "Rows": 1, "Columns": 1},
                                         "Animation": {"AnimationName": "Idle", "FrameCount": 1,
                                         "FrameDuration": 0.1, "IsLooping": true,
                                         "Sprite": {"SpriteFile": "Idle.DDS", "Rows": 9, "Columns": 9}})");
    ASSERT_NE(object, nullptr);
    const Sprite* own = object->GetComponent<Sprite>();
    const auto* animation = object->GetComponent<Animation>();
    EXPECT_EQ(animation->GetSprite(), own);
    // The nested block asks for 9 x 9, but matching the file name is enough to reuse the existing
    // 1 x 1 sprite unchanged.
    EXPECT_EQ(own->GetRows(), 1u) << "the sub-block's grid is not read then";
    EXPECT_EQ(object->Add<Animation>(), nullptr) << "one animation per object";

    // An "Animation" block before the "Sprite" block: the animation's sprite becomes the object's,
    // and the later "Sprite" block's sprite is not attached.
    auto early = Archetype("Early", std::string(kTransform) +
                                        R"(, "Animation": {"AnimationName": "Run", "FrameCount": 2,
                                        "FrameDuration": 0.1, "IsLooping": true,
                                        "Sprite": {"SpriteFile": "Run.DDS", "Rows": 1, "Columns": 2}},
                                        "Sprite": {"SpriteFile": "Other.DDS", "Rows": 1, "Columns": 1})");
    ASSERT_NE(early, nullptr);
    const Sprite* earlySprite = early->GetComponent<Sprite>();
    ASSERT_NE(earlySprite, nullptr);
    // Blocks take effect in the order they are written: the object holds one sprite, and the first
    // one attached stays.
    EXPECT_EQ(earlySprite->GetSpriteFile(), "Run.DDS");
    EXPECT_EQ(early->GetComponent<Animation>()->GetSprite(), earlySprite);

    // A sheet of its own: the object keeps its sprite, the animation owns the new one.
    auto other = Archetype("Other", std::string(kTransform) +
                                        R"(, "Sprite": {"SpriteFile": "Body.DDS", "Rows": 1, "Columns": 1},
                                        "Animation": {"AnimationName": "Jump", "FrameCount": 4,
                                        "FrameDuration": 0.1, "IsLooping": true,
                                        "Sprite": {"SpriteFile": "Jump.DDS", "Rows": 2, "Columns": 2}})");
    ASSERT_NE(other, nullptr);
    const Sprite* jump = other->GetComponent<Animation>()->GetSprite();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->GetSpriteFile(), "Jump.DDS");
    EXPECT_EQ(jump->GetColumns(), 2u);
    EXPECT_EQ(other->GetComponent<Sprite>()->GetSpriteFile(), "Body.DDS");

    // A copy stops at frame 0 and holds a fresh sprite of the same sheet.
    GameObject copy(*other);
    const auto* copied = copy.GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetName(), "Jump");
    EXPECT_FALSE(copied->IsPlaying());
    ASSERT_NE(copied->GetSprite(), nullptr);
    // Sharing the pointer would let the copy and the source change each other's frame, and would
    // tie the copy to the source's lifetime.
    EXPECT_NE(copied->GetSprite(), jump);
    EXPECT_EQ(copied->GetSprite()->GetSpriteFile(), "Jump.DDS");
}

TEST_F(AnimationTest, AMalformedBlockIsDropped)
{
    // The first block lacks "IsLooping", the second has a fractional frame count, and in the third
    // the nested sprite lacks "Columns".
    const char* const blocks[] = {
        R"("Animation": {"AnimationName": "A", "FrameCount": 2, "FrameDuration": 0.1})",
        R"("Animation": {"AnimationName": "A", "FrameCount": 2.5, "FrameDuration": 0.1, "IsLooping": true})",
        R"("Animation": {"AnimationName": "A", "FrameCount": 2, "FrameDuration": 0.1, "IsLooping": true,
           "Sprite": {"SpriteFile": "Bad.DDS", "Rows": 1}})",
    };
    for (const char* block : blocks)
    {
        auto object = Archetype("Bad", std::string(kTransform) + ", " + block);
        ASSERT_NE(object, nullptr) << block;
        EXPECT_EQ(object->GetComponent(ANIMATION), nullptr) << block;
        // This matters for the third block: a valid nested sprite would have become the object's
        // own, so a failed one must not leave a sprite behind.
        EXPECT_EQ(object->GetComponent(SPRITE_RENDER), nullptr) << block;
    }
}

TEST_F(AnimationTest, TheManagerUpdatesOnlyPlayingAnimationsAndSurvivesRemovalDuringItsWalk)
{
    Animated playing(4, 0.1f);
    Animated idle(4, 0.1f);
    playing.animation->Start();
    AnimationManager::Add(playing.animation);
    AnimationManager::Add(idle.animation);
    AnimationManager::UpdateAll(0.1f);
    EXPECT_EQ(playing.animation->GetFrame(), 1u);
    // It was registered but never started, so the walk passes it over.
    EXPECT_EQ(idle.animation->GetFrame(), 0u);

    // An observer that stops the other animation's object from inside the walk.
    struct Remover : Observer
    {
        bool OnNotify(Subject*, Event*) override
        {
            // Runs inside UpdateAll, while the manager is still going through its list.
            AnimationManager::Remove(victim);
            return false;
        }
        Animation* victim = nullptr;
    } remover;
    // With a single frame every step is a wrap, so the first update of 0.1 raises the event that
    // triggers the removal.
    Animated first(1, 0.1f);
    first.animation->AddObserver(&remover);
    remover.victim = playing.animation;
    first.animation->Start();
    // Emptied and refilled so that the remover's animation comes before its victim in the walk.
    AnimationManager::Clear();
    AnimationManager::Add(first.animation);
    AnimationManager::Add(playing.animation);
    AnimationManager::UpdateAll(0.1f);
    // The victim was at frame 1 and still playing; had it been updated in this walk it would show
    // 2.
    EXPECT_EQ(playing.animation->GetFrame(), 1u) << "removed before its turn";
    EXPECT_EQ(AnimationManager::Registered(), std::vector<Animation*>{first.animation});

    // An animation that dies while listed leaves the manager.
    {
        // The inner scope destroys the object while its animation is still registered, with no
        // call to Remove.
        Animated dying(2, 0.1f);
        AnimationManager::Add(dying.animation);
    }
    EXPECT_EQ(AnimationManager::Registered(), std::vector<Animation*>{first.animation});
    AnimationManager::Clear();
}
