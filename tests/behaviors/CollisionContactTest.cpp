// One collision seen from one object's side, as every behavior that reacts to contacts reads it.
#include "behaviors/CollisionContact.h"

#include "engine/TraceCapture.h"
#include "objects/Event.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

TEST(CollisionContact, EachPartySeesTheOtherTowardsItAndNothingElseIsAContact)
{
    // Declared first and so destroyed last: the capture spans the construction and destruction of
    // every object and event below.
    TraceCapture quiet;
    GameObject vozer("Vozer");
    GameObject crate("Crate");
    GameObject bystander("Gloop");
    // Unequal, non-zero components make a missed negation or swapped axes show: the source must
    // get (2, -1), the other party (-2, 1).
    const Vector3d push(2, -1);
    CollisionEvent collision(&vozer, &crate, push);

    const std::optional<CollisionContact> fromSource = CollisionContact::Of(&collision, &vozer);
    // A fatal check, because the lines after it dereference the optional, which is undefined when
    // empty.
    ASSERT_TRUE(fromSource);
    EXPECT_EQ(fromSource->other, &crate);
    EXPECT_EQ(fromSource->towardsOther, push);
    const std::optional<CollisionContact> fromOther = CollisionContact::Of(&collision, &crate);
    ASSERT_TRUE(fromOther);
    EXPECT_EQ(fromOther->other, &vozer);
    EXPECT_EQ(fromOther->towardsOther, -push);

    // Its source is the asking object, so matching by name or source alone would wrongly accept
    // it.
    const Event namedLikeOne(&vozer, "CollisionEvent");
    // In both half-empty collisions Vozer is the party present, so only the null opposite him can
    // rule out a contact.
    CollisionEvent withoutOther(&vozer, nullptr, push);
    CollisionEvent withoutSource(nullptr, &vozer, push);
    const struct
    {
        const char* what;
        const Event* event;
        const GameObject* self;
    } none[] = {
        {"a collision of two other objects", &collision, &bystander},
        {"a plain event with the name", &namedLikeOne, &vozer},
        {"a collision with no other object", &withoutOther, &vozer},
        {"a collision with no source", &withoutSource, &vozer},
        {"no event", nullptr, &vozer},
        {"no object asking", &collision, nullptr},
    };
    for (const auto& c : none)
    {
        EXPECT_FALSE(CollisionContact::Of(c.event, c.self)) << c.what;
    }
}
