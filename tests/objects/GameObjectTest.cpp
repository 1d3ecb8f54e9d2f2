/*
 * Checks how a game object numbers, holds, finds and copies its components, mostly by comparing
 * captured trace text with the exact lines expected. The GameObject tests open a TraceCapture
 * before they make an object, and Take hands over the text written since the previous Take, so a
 * comparison covers one step at a time. Where ids are predicted, they build on a LiveCount read
 * beforehand, so objects already alive do not matter.
 */
#include "objects/GameObject.h"

#include "audio/AudioSource.h"
#include "behaviors/BehaviorSwitch.h"
#include "engine/TraceCapture.h"
#include "graphics/Animation.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/Sprite.h"
#include "physics/BoxCollider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/Transform.h"

#include <gtest/gtest.h>

namespace
{
// A component of any type number for ordering tests; clones through the creating constructor like most
// components do.
template <ComponentType Type>
class Marker : public Component
{
public:
    static constexpr ComponentType kType = Type;

    Marker(GameObject* owner, int value) : Component(kType, owner), m_value(value) {}
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override
    {
        // The new Marker keeps the value but belongs to newOwner, and going through the
        // constructor makes the trace say Created, not Copied.
        return std::make_unique<Marker>(newOwner, m_value);
    }
    int m_value;
};

// A lookup names a component class and nothing else: the type number comes with the class.
template <class T>
concept LooksUp = requires(const GameObject& object)
{
    // Only asks whether the call compiles; nothing runs. The object is const, so the lookup must
    // be callable on a const object.
    object.GetComponent<T>();
};
static_assert(LooksUp<Transform> && LooksUp<Marker<COLLIDER>>);
// GetComponent must turn these classes away in its declaration: an error inside its body would not
// make the concept false.
static_assert(!LooksUp<GameObject> && !LooksUp<Component>,
              "a class without a type number cannot be looked up");
} // namespace

TEST(GameObject, TraceLinesOfCreationCopyAndDestruction)
{
    TraceCapture trace;
    // Read before this test makes an object: with 4 objects alive, the original gets id 5 and the
    // copy 6.
    const unsigned base = GameObject::LiveCount();
    auto original = std::make_unique<GameObject>("Door");
    original->Add<Transform>();
    original->Add<Marker<SPRITE_RENDER>>(1);
    const std::string id = std::to_string(base + 1);
    EXPECT_EQ(trace.Take(), "GameObject Created : [" + id +
                                "]\t|   Name : [Door]Component Created : [TRANSFORM]"
                                "Component Created : [SPRITE_RENDER]");

    auto copy = std::make_unique<GameObject>(*original);
    const std::string copyId = std::to_string(base + 2);
    EXPECT_EQ(trace.Take(), "GameObject Copied  : [" + copyId +
                                "]\t|   Name : [Door]Component Created : [TRANSFORM]"
                                "Component Created : [SPRITE_RENDER]");
    ASSERT_EQ(copy->Components().size(), 2u);
    EXPECT_EQ(copy->Components()[0]->GetType(), TRANSFORM);
    EXPECT_EQ(copy->Components()[1]->GetType(), SPRITE_RENDER);
    EXPECT_EQ(copy->Components()[0]->GetOwner(), copy.get());

    copy.reset();
    // The object's own line comes first, then its components in the order they were added.
    EXPECT_EQ(trace.Take(), "GameObject Destructed : [" + copyId +
                                "]\t|   Name : [Door]"
                                "Component Destructed : [TRANSFORM]Component Destructed : [SPRITE_RENDER]");
}

TEST(GameObject, IdsComeFromTheLiveObjectCount)
{
    TraceCapture quiet;
    const unsigned base = GameObject::LiveCount();
    auto a = std::make_unique<GameObject>("A");
    auto b = std::make_unique<GameObject>("B");
    auto c = std::make_unique<GameObject>("C");
    EXPECT_EQ(a->GetId(), base + 1);
    EXPECT_EQ(c->GetId(), base + 3);
    a.reset();
    GameObject d("D");
    // With base 0, A, B and C get 1, 2 and 3. Destroying A leaves two alive, so D gets 2 + 1 = 3,
    // the id C still holds.
    EXPECT_EQ(d.GetId(), base + 3) << "ids are reused once the count goes down";
}

TEST(GameObject, FirstComponentOfATypeWins)
{
    TraceCapture quiet;
    GameObject object("Box");
    auto* circle = object.Add<Marker<COLLIDER>>(1);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(object.Add<Marker<COLLIDER>>(2), nullptr) << "a second component of a type is refused";
    EXPECT_EQ(object.GetComponent(COLLIDER), circle);
    // The value 1 shows that the refused second Add did not replace the first marker.
    EXPECT_EQ(object.GetComponent<Marker<COLLIDER>>()->m_value, 1);
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent(PHYSICS), nullptr);
    EXPECT_EQ(object.GetComponent<Transform>(), nullptr);
}

TEST(ComponentNames, ParticleEmitterHasANameOfItsOwn)
{
    EXPECT_STREQ(ComponentTypeName(NAVIGATOR), "NAVIGATOR");
    EXPECT_STREQ(ComponentTypeName(PARTICLE_EMITTER), "PARTICLE_EMITTER");
    EXPECT_STREQ(ComponentTypeName(42), "UNKNOWN");
}

// A copied object's components are made anew through their creating constructors, the navigator and
// the rigid body excepted: only those two clones write "Component Copied".
TEST(GameObject, OnlyTheNavigatorAndTheRigidBodyOfACopyAreCopiedTheRestCreated)
{
    TraceCapture trace;
    GameObject lift("Lift");
    lift.Add<Transform>();
    lift.Add<Physics>();
    lift.Add<BoxCollider>();
    lift.Add<RigidBody>();
    lift.Add<AudioSource>();
    Sprite* sheet = lift.Add<Sprite>();
    lift.Add<Animation>("Rise", sheet, 2, 0.1f);
    lift.Add<ParticleEmitter>();
    lift.Add<Navigator>(5.0f, 1.0f, 2.0f);
    lift.Add<BehaviorSwitch>();
    // Drops the lines written while building the lift, so the next Take holds only those of the
    // copy.
    trace.Take();

    const GameObject copy(lift);
    const std::string text = trace.Take();
    const std::string header =
        "GameObject Copied  : [" + std::to_string(copy.GetId()) + "]\t|   Name : [Lift]";
    // Searching backwards from position 0 can match only at the start. The test stops here on
    // failure, as substr below throws if the text is shorter than the header.
    ASSERT_EQ(text.rfind(header, 0), 0u) << text;
    EXPECT_EQ(text.substr(header.size()),
              "Component Created : [TRANSFORM]Component Created : [PHYSICS]Component Created : [COLLIDER]"
              "Component Copied  : [RIGID_BODY]Component Created : [SOUND]Component Created : [SPRITE_RENDER]"
              "Component Created : [ANIMATION]Component Created : [SPRITE_RENDER]"
              "Component Created : [PARTICLE_EMITTER]Component Copied  : [NAVIGATOR]"
              "Component Created : [BEHAVIOR]")
        << "the animation's clone makes its own copy of the sheet";
    // The eleven component lines stand for ten components: the extra sheet made by the animation's
    // clone is not in the object's list.
    EXPECT_EQ(copy.Components().size(), lift.Components().size());
}
