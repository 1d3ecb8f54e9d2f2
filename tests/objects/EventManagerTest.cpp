#include "objects/EventManager.h"

#include "objects/Component.h"
#include "objects/Event.h"
#include "objects/GameObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Stands in for a collider: the component of the contact's source that raises it.
class Raiser : public Component
{
public:
    explicit Raiser(GameObject* owner) : Component(COLLIDER, owner) {}
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override
    {
        return std::make_unique<Raiser>(newOwner);
    }
};

// Logs what it hears and says which contacts it acts on; an optional reaction runs inside OnNotify.
class Listener : public Observer
{
public:
    Listener(std::string name, std::vector<std::string>& log, ContactHearing hearing,
             const GameObject* self = nullptr, bool consume = false)
        : m_name(std::move(name)), m_log(log), m_hearing(hearing), m_self(self), m_consume(consume)
    {
    }

    bool OnNotify(Subject*, Event*) override
    {
        m_log.push_back(m_name);
        if (m_reaction)
        {
            m_reaction();
        }
        return m_consume;
    }
    ContactHearing HearsContacts() const override { return m_hearing; }
    const GameObject* ContactSelf() const override { return m_self; }

    std::function<void()> m_reaction;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    ContactHearing m_hearing;
    const GameObject* m_self;
    bool m_consume;
};

struct ContactCase
{
    const char* what;
    // Which of the listeners (by name) consumes the contact, or none.
    const char* consumer;
    std::vector<std::string> heard;
};

class EventManagerContacts : public ::testing::TestWithParam<ContactCase>
{
};
} // namespace

// The level's list: every kind of listener, mixed, with the two touching objects' own ones apart. A
// contact reaches those that hear every contact and those of the two objects, in list order, and stops
// where one consumes it; the listeners of an uninvolved object and those deaf to contacts never hear it.
TEST_P(EventManagerContacts, ReachesOnlyThoseThatActInListOrder)
{
    const ContactCase& c = GetParam();
    GameObject source("Vozer"), other("Switch"), bystander("Door");
    const Raiser collider(&source);
    std::vector<std::string> log;
    const auto consumes = [&c](const char* name) { return std::string(c.consumer) == name; };
    Listener score("score", log, ContactHearing::Every, nullptr, consumes("score"));
    Listener otherOwn("other", log, ContactHearing::OwnObject, &other, consumes("other"));
    Listener deaf("deaf", log, ContactHearing::None, &source, consumes("deaf"));
    Listener apart("bystander", log, ContactHearing::OwnObject, &bystander, consumes("bystander"));
    Listener sourceOwn("source", log, ContactHearing::OwnObject, &source, consumes("source"));
    Listener every("every", log, ContactHearing::Every, &bystander, consumes("every"));
    Listener unowned("unowned", log, ContactHearing::OwnObject, nullptr, consumes("unowned"));
    EventManager events;
    for (Observer* listener :
         std::initializer_list<Observer*>{&score, &otherOwn, &deaf, &apart, &sourceOwn, &every, &unowned})
    {
        events.AddObserver(listener);
    }

    CollisionEvent contact(&source, &other, Vector3d(0.0f, -0.1f));
    EXPECT_FALSE(events.OnNotify(const_cast<Raiser*>(&collider), &contact)) << c.what;
    EXPECT_EQ(log, c.heard) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventManagerContacts,
    ::testing::Values(
        ContactCase{"nobody consumes", "", {"score", "other", "source", "every"}},
        ContactCase{"the other object's own consumes", "other", {"score", "other"}},
        ContactCase{"the source's own consumes", "source", {"score", "other", "source"}},
        ContactCase{"a deaf one would have let it pass", "deaf", {"score", "other", "source", "every"}}));

// What is not a contact raised by the source's own component is broadcast to every listener, as ever.
TEST(EventManager, BroadcastsAllElse)
{
    GameObject source("Vozer"), other("Switch");
    const Raiser foreign(&other);
    std::vector<std::string> log;
    Listener deaf("deaf", log, ContactHearing::None);
    Listener apart("apart", log, ContactHearing::OwnObject, &other);
    EventManager events;
    events.AddObserver(&deaf);
    events.AddObserver(&apart);

    Event named(&source, "LightOn");
    events.OnNotify(nullptr, &named);
    CollisionEvent fromNobody(&source, &other, Vector3d(0.0f, 0.0f));
    events.OnNotify(nullptr, &fromNobody);
    CollisionEvent fromElsewhere(&source, &other, Vector3d(0.0f, 0.0f));
    events.OnNotify(const_cast<Raiser*>(&foreign), &fromElsewhere);
    EXPECT_EQ(log, (std::vector<std::string>{"deaf", "apart", "deaf", "apart", "deaf", "apart"}));
}

// The list may change while a contact is handed round (an object woken or put to sleep by it): one
// removed before its turn is not called, one added first hears the next contact, and the list's new
// shape is what the next contact goes by.
TEST(EventManager, ContactFollowsTheListChangedMeanwhile)
{
    GameObject source("Vozer"), other("Crate");
    const Raiser collider(&source);
    std::vector<std::string> log;
    Listener late("late", log, ContactHearing::OwnObject, &source);
    Listener removed("removed", log, ContactHearing::Every);
    Listener first("first", log, ContactHearing::OwnObject, &other);
    EventManager events;
    first.m_reaction = [&]
    {
        events.RemoveObserver(&removed);
        events.AddObserver(&late);
        first.m_reaction = nullptr;
    };
    events.AddObserver(&first);
    events.AddObserver(&removed);

    CollisionEvent contact(&source, &other, Vector3d(0.0f, 0.0f));
    events.OnNotify(const_cast<Raiser*>(&collider), &contact);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    events.OnNotify(const_cast<Raiser*>(&collider), &contact);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    EXPECT_EQ(events.Observers(), (std::vector<Observer*>{&first, &late}));
}
