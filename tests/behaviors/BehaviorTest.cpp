// The behavior base: the state machine's order of hooks, the per-state "Animations" and "Audio" tables
// and what showing, leaving and copying a state does, through archetypes read by the real loader.
#include "behaviors/Behavior.h"

#include "BehaviorFixtures.h"
#include "PlayWorld.h"
#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "audio/SoundEntry.h"
#include "engine/JsonFile.h"
#include "game/ComponentFactory.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Animation.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

using namespace BehaviorFixtures;

namespace
{
// A two-state behavior with the standard presentation that logs its hooks. "Initial" picks its first
// state.
class Presenter : public Behavior
{
public:
    explicit Presenter(GameObject* owner) : Behavior(owner, 2) { StartFrom(0); }
    // The base copies the state tables. The log is left out on purpose of the list, so a copy
    // starts with an empty one.
    Presenter(const Presenter& source, GameObject* newOwner)
        : Behavior(source, newOwner), m_initial(source.m_initial)
    {
        // Needed again here: the source may have moved on to another state, and a copy has to
        // begin from "Initial" instead.
        StartFrom(m_initial);
    }
    // Lets an object be copied from its archetype without the copier knowing the concrete behavior
    // type.
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override
    {
        return std::make_unique<Presenter>(*this, newOwner);
    }
    bool ReadJSON(JsonReader& block) override
    {
        block.Int("Initial", m_initial);
        // The constructor chose state 0 before the block was read, so the start has to be set
        // again once "Initial" is known.
        StartFrom(m_initial);
        // Both tables are read before the results are combined. Joining the calls with && would
        // skip the audio whenever the animations fail.
        const bool animations = ReadAnimationsBlock(block);
        const bool audio = ReadAudioBlock(block);
        return block.Ok() && animations && audio;
    }
    bool OnNotify(Subject*, Event*) override { return false; }

    std::vector<std::string> m_log;

protected:
    void OnEnter() override
    {
        // By now m_currState is the state being entered, while in OnExit it is still the one being
        // left. The logged numbers rely on that.
        m_log.push_back("enter " + std::to_string(m_currState));
        PresentState();
    }
    void OnUpdate(float) override { m_log.push_back("update " + std::to_string(m_currState)); }
    void OnExit() override
    {
        m_log.push_back("exit " + std::to_string(m_currState));
        // Also runs on the way out of -1, before any state has been entered, so it must cope with
        // having no state sound.
        StopStateSound();
    }

private:
    int m_initial = 0;
};

std::string Sound(const std::string& track)
{
    // The sound loops, so it does not end by itself during a test: when it falls silent, something
    // stopped it.
    return R"({"Track": ")" + track + R"(", "Volume": 1, "IsLooping": true, "PlayRandomSecondary": false,
        "PlayAllSecondary": false, "SecondaryAudio": [], "TrackName": ""})";
}

// State 0 shows "Zero" on sheet b.DDS and plays "Beep"; state 1's animation is malformed (no frame count)
// and its sound has no name; a third element of each array has no state to go to.
std::string ShownArchetype(const std::string& name, bool behaviorFirst, int initial)
{
    // Ends in a comma because it normally comes before the behavior; when it comes last, the
    // return below cuts that comma off to keep the JSON valid.
    const std::string looks = R"("Sprite": {"SpriteFile": "a.DDS", "Rows": 1, "Columns": 4},
        "Animation": {"AnimationName": "Base", "FrameCount": 4, "FrameDuration": 0.1, "IsLooping": true},)";
    const std::string behavior = R"("PresenterBehavior": {"Initial": )" + std::to_string(initial) +
                                 R"(, "Animations": [
            {"AnimationName": "Zero", "FrameCount": 2, "FrameDuration": 0.1, "IsLooping": true,
             "Sprite": {"SpriteFile": "b.DDS", "Rows": 1, "Columns": 2}},
            {"AnimationName": "One", "FrameDuration": 0.1, "IsLooping": true},
            {"AnimationName": "Extra", "FrameCount": 5, "FrameDuration": 0.1, "IsLooping": true}],
        "Audio": [)" + Sound("Beep") +
                                 ", " + Sound("") + ", " + Sound("Boop") + "]}";
    // The order of the keys is what the two archetypes differ in: with behaviorFirst the behavior
    // is read before the object has its own sprite and animation.
    return R"({")" + name + R"(": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0}, )" +
           (behaviorFirst ? behavior + ", " + looks.substr(0, looks.size() - 1) : looks + behavior) + "}}";
}

class BehaviorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the world starts, or the loader would not know the "PresenterBehavior"
        // key in the archetypes.
        ComponentFactory::Register("PresenterBehavior", std::make_unique<ComponentCreatorType<Presenter>>());
        for (const char* sound : {"Beep", "Boop"})
        {
            m_world.Write("..\\Assets\\Resources\\Audio\\" + std::string(sound) + ".wav",
                          SquareWaveWav(40000, 8000, 8000));
        }
        Audio::Init();
    }
    // Runs before m_world is destroyed, so audio is closed while the world's objects and files
    // still exist.
    void TearDown() override { Audio::Shutdown(); }

    // Both archetypes are written for every test; the entries decide which of them the level
    // holds. "Shown" lists its looks first and starts in state 0, "Early" lists its behavior first
    // and starts in state 1.
    void Start(const std::string& entries)
    {
        m_world.Write(Archetype("Shown"), ShownArchetype("Shown", false, 0));
        m_world.Write(Archetype("Early"), ShownArchetype("Early", true, 1));
        m_world.Write(kStateFile, "[GS_Stage,Stage]\n");
        m_world.Write(LevelFile("Stage"), LevelText("Stage", entries));
        ASSERT_TRUE(m_world.Start());
    }

    // Dereferences without a check, so use it where the Presenter is known to have loaded. The
    // test of the dropped block asks for the BEHAVIOR component instead.
    static Presenter& BehaviorOf(const GameObject& object) { return *object.GetComponent<Presenter>(); }
    // Counts by type because GetComponent returns a single component and would hide a duplicate.
    static int Count(const GameObject& object, int type)
    {
        return static_cast<int>(std::count_if(object.Components().begin(), object.Components().end(),
                                              [type](const auto& component)
                                              { return component->GetType() == type; }));
    }
    // Asks the audio system about the entry's channel, so it reports what is really playing. A
    // sound the object does not have counts as not playing; the object must have an AudioSource.
    static bool Playing(const GameObject& object, const std::string& sound)
    {
        const SoundEntry* entry = object.GetComponent<AudioSource>()->FindSound(sound);
        return entry != nullptr && Audio::IsChannelPlaying(entry->channel);
    }

    PlayWorld m_world;
};
} // namespace

TEST_F(BehaviorTest, HooksRunExitThenEnterThenUpdateAndRequestsTakeEffectAtTheNextUpdate)
{
    Start(Entry("Early", 0, 0));
    Presenter& presenter = BehaviorOf(*PlayWorld::Find("Early"));
    m_world.Frame();
    // -1 stands for no state yet, and the first update leaves it like any other state, so the exit
    // hook runs once before the first enter.
    EXPECT_EQ(presenter.m_log, (std::vector<std::string>{"exit -1", "enter 1", "update 1"}));
    EXPECT_EQ(presenter.GetPreviousState(), -1);

    presenter.m_log.clear();
    // The current state is 1. The request for 0 is overwritten before an update sees it, and the
    // one for 1 names the state already shown, so neither exit nor enter runs.
    presenter.SetNextState(0);
    presenter.SetNextState(1);
    m_world.Frame();
    EXPECT_EQ(presenter.m_log, (std::vector<std::string>{"update 1"}))
        << "the later request wins; no re-entry";
    presenter.SetNextState(0);
    EXPECT_EQ(presenter.GetCurrentState(), 1) << "nothing changes before the next update";
    presenter.m_log.clear();
    m_world.Frame();
    EXPECT_EQ(presenter.m_log, (std::vector<std::string>{"exit 1", "enter 0", "update 0"}));

    // Asleep and awake again, it carries on where it was.
    Level* level = Factory::GetCurrentLevel();
    // Sleeping and waking must not reset the state machine: a restart would show up in the log as
    // an exit and an enter before the update.
    Factory::SleepLevel(level);
    Factory::ActivateLevel(level);
    presenter.m_log.clear();
    m_world.Frame();
    EXPECT_EQ(presenter.m_log, (std::vector<std::string>{"update 0"}));
}

TEST_F(BehaviorTest, StateAnimationsAndSoundsFollowTheArrayOrderAndStayPrivate)
{
    Start(Entry("Shown", 0, 0) + "," + Entry("Early", 3, 0));
    for (const char* name : {"Shown", "Early"})
    {
        const GameObject& object = *PlayWorld::Find(name);
        const Presenter& presenter = BehaviorOf(object);
        SCOPED_TRACE(name);
        // The state animations and their sprites belong to the behavior's tables. Had they been
        // attached to the object, these counts would be above one.
        EXPECT_EQ(Count(object, ANIMATION), 1);
        EXPECT_EQ(Count(object, SPRITE_RENDER), 1);
        EXPECT_EQ(Count(object, SOUND), 1) << "the audio block made the object's one sound component";
        EXPECT_EQ(presenter.GetAudioSource(), object.GetComponent(SOUND));
        ASSERT_NE(presenter.GetStateAnimation(0), nullptr);
        EXPECT_EQ(presenter.GetStateAnimation(0)->GetName(), "Zero");
        // The cast makes both sides Component pointers, so the comparison is of identity: the slot
        // must not simply point at the object's own animation.
        EXPECT_NE(static_cast<const Component*>(presenter.GetStateAnimation(0)),
                  object.GetComponent(ANIMATION));
        EXPECT_EQ(presenter.GetStateAnimation(1), nullptr) << "a malformed element leaves its slot empty";
        EXPECT_EQ(presenter.GetStateAnimation(2), nullptr) << "two states, two slots";
        ASSERT_NE(presenter.GetStateSound(0), nullptr);
        EXPECT_EQ(presenter.GetStateSound(0)->name, "Beep");
        ASSERT_NE(presenter.GetStateSound(1), nullptr);
        EXPECT_EQ(presenter.GetStateSound(1)->name, "");
        EXPECT_NE(presenter.GetAudioSource()->FindSound("Boop"), nullptr)
            << "every element's sound is added, with or without a state";
    }
    const GameObject& early = *PlayWorld::Find("Early");
    EXPECT_EQ(early.GetComponent<Animation>()->GetName(), "Base")
        << "listed before the object's own animation, no state animation takes its place";
}

TEST_F(BehaviorTest, ShowingAStateLoadsItsAnimationAndPlaysItsSoundLeavingItStopsTheSound)
{
    Start(Entry("Shown", 0, 0));
    const GameObject& object = *PlayWorld::Find("Shown");
    Presenter& presenter = BehaviorOf(object);
    // These pointers are kept across the frames below, which works because showing a state changes
    // the object's own sprite and animation in place instead of replacing them.
    const auto* sprite = object.GetComponent<Sprite>();
    const auto* animation = object.GetComponent<Animation>();
    m_world.Frame();
    // Before this frame the sprite was a.DDS with 4 columns and the animation "Base" with 4
    // frames; entering state 0 brings in b.DDS with 2 columns and "Zero" with 2 frames.
    EXPECT_EQ(sprite->GetSpriteFile(), "b.DDS");
    EXPECT_EQ(sprite->GetColumns(), 2u);
    EXPECT_EQ(animation->GetName(), "Zero");
    EXPECT_EQ(animation->GetFrameCount(), 2u);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(Playing(object, "Beep"));

    // State 1 has no animation: the sheet and animation stay as they were; its sound has no name.
    presenter.SetNextState(1);
    m_world.Frame();
    EXPECT_FALSE(Playing(object, "Beep")) << "leaving state 0 stops its sound";
    EXPECT_EQ(sprite->GetSpriteFile(), "b.DDS");
    EXPECT_EQ(animation->GetName(), "Zero");
}

TEST_F(BehaviorTest, ACopyStartsFreshWithItsOwnTablesAndTheObjectsOwnSource)
{
    // The archetype's behavior moves on and is paired before the level copies it.
    m_world.Write(Archetype("Shown"), ShownArchetype("Shown", false, 0));
    m_world.Write(Archetype("Early"), ShownArchetype("Early", true, 1));
    m_world.Write(kStateFile, "[GS_Stage,Stage]\n");
    m_world.Write(LevelFile("Stage"), LevelText("Stage", Entry("Shown", 0, 0)));
    // The startup is done step by step instead of through m_world.Start(), to get in between
    // Factory::Init, which loads the archetypes, and GSM::Init, which brings up the level with its
    // copies.
    Graphics::Init(false, 1920, 1080, 0, Point3d(0, 0, 0), TextureTable(), DrawList());
    Factory::Init();
    GameObject* archetype = Factory::GetArchetypes()->Find("Shown");
    Presenter& original = BehaviorOf(*archetype);
    original.SetNextState(1);
    // No frame has run yet, so the update is called by hand to carry out the request and put the
    // archetype into state 1.
    original.Update(0.0f);
    original.SetLinkedObject(archetype);
    ASSERT_TRUE(GSM::Init());

    const GameObject& copy = *PlayWorld::Find("Shown");
    const Presenter& presenter = BehaviorOf(copy);
    EXPECT_EQ(presenter.GetPreviousState(), -1);
    EXPECT_EQ(presenter.GetCurrentState(), -1);
    // 0 is the "Initial" of "Shown". Had the machine's progress been copied, the archetype's state
    // 1 would show up here or in the two checks above.
    EXPECT_EQ(presenter.GetNextState(), 0);
    EXPECT_EQ(presenter.GetLinkedObject(), nullptr);
    ASSERT_NE(presenter.GetStateAnimation(0), nullptr);
    // Different address but the same name: the animation was duplicated, not shared, so playing it
    // on one object cannot disturb another. The sprite inside it needs the same check, as a
    // shallow copy would still share it.
    EXPECT_NE(presenter.GetStateAnimation(0), original.GetStateAnimation(0));
    EXPECT_EQ(presenter.GetStateAnimation(0)->GetName(), "Zero");
    EXPECT_NE(presenter.GetStateAnimation(0)->GetSprite(), original.GetStateAnimation(0)->GetSprite());
    ASSERT_NE(presenter.GetStateSound(0), nullptr);
    EXPECT_NE(presenter.GetStateSound(0), original.GetStateSound(0));
    // The object's copy brings its own sound component, and the behavior's copy must find and use
    // that one instead of adding a second.
    EXPECT_EQ(Count(copy, SOUND), 1);
    EXPECT_EQ(presenter.GetAudioSource(), copy.GetComponent(SOUND))
        << "plays through its own object's source";
    m_world.Frame();
    EXPECT_TRUE(Playing(copy, "Beep"));
}

TEST_F(BehaviorTest, ABehaviorBlockWithoutItsAnimationsIsDropped)
{
    // The "Audio" key is present, though empty, so the missing "Animations" is what makes ReadJSON
    // fail.
    m_world.Write(Archetype("Bare"), R"({"Bare": {"Transform": {"Rotation": 0},
        "PresenterBehavior": {"Initial": 0, "Audio": []}}})");
    m_world.Write(kStateFile, "[GS_Stage,Stage]\n");
    m_world.Write(LevelFile("Stage"), LevelText("Stage", Entry("Bare", 0, 0)));
    // Empties the trace first, so the search below sees what this start wrote and nothing earlier.
    m_world.Trace().Take();
    ASSERT_TRUE(m_world.Start());
    EXPECT_NE(m_world.Trace().Take().find("Animations"), std::string::npos) << "the missing key is reported";
    // The failure costs the object its behavior and no more: the level still starts and "Bare" is
    // in it.
    EXPECT_EQ(PlayWorld::Find("Bare")->GetComponent(BEHAVIOR), nullptr);
}
