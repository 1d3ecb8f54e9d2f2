/*
 * Checks who hears an event, and in which order, when a subject notifies its observers, also while
 * observers are removed, freed or added or a further event is raised during delivery. Notify calls
 * observers in the order of registration until one returns true, and passes that answer on to its
 * caller. The recorders of a test append "name:event" to one shared log, so the log shows the
 * order across observers.
 */
#include "objects/Subject.h"

#include "objects/Event.h"
#include "objects/EventManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Records every event it hears and answers with its own consume flag; an optional reaction runs inside
// OnNotify (to change observer lists mid-walk).
class Recorder : public Observer
{
public:
    Recorder(std::string name, std::vector<std::string>& log, bool consume = false)
        : m_name(std::move(name)), m_log(log), m_consume(consume)
    {
    }

    bool OnNotify(Subject*, Event* event) override
    {
        // Logged before the reaction runs, so an outer event stands ahead of those the reaction
        // raises.
        m_log.push_back(m_name + ":" + event->name);
        if (m_reaction)
        {
            m_reaction();
        }
        return m_consume;
    }

    // Empty unless a test sets it; OnNotify checks first because calling an empty std::function
    // throws.
    std::function<void()> m_reaction;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_consume;
};
} // namespace

TEST(Subject, DeliversInOrderUntilConsumed)
{
    std::vector<std::string> log;
    Recorder first("a", log), stopper("b", log, true), never("c", log);
    Subject subject;
    subject.AddObserver(&first);
    subject.AddObserver(&stopper);
    subject.AddObserver(&never);
    Event event(nullptr, "Ping");
    EXPECT_TRUE(subject.Notify(&subject, &event));
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping", "b:Ping"}));
}

TEST(Subject, RemovingATwiceRegisteredObserverRemovesOneRegistration)
{
    std::vector<std::string> log;
    Recorder twice("a", log);
    Subject subject;
    subject.AddObserver(&twice);
    subject.AddObserver(&twice);
    subject.RemoveObserver(&twice);
    Event event(nullptr, "Ping");
    EXPECT_FALSE(subject.Notify(nullptr, &event));
    EXPECT_EQ(log.size(), 1u);
}

TEST(EventManager, NeverReportsAConsumedEventBackToTheSender)
{
    std::vector<std::string> log;
    Recorder consumer("behavior", log, true), rigidBody("rigidBody", log);
    EventManager events;
    events.AddObserver(&consumer);
    Subject collider;
    // The event manager is an observer of the collider and a subject for the consumer. It answers
    // false even though the consumer returned true, so the rigid body registered after it still
    // hears the event.
    collider.AddObserver(&events);
    collider.AddObserver(&rigidBody);
    Event event(nullptr, "CollisionEvent");
    EXPECT_FALSE(collider.Notify(&collider, &event));
    EXPECT_EQ(log, (std::vector<std::string>{"behavior:CollisionEvent", "rigidBody:CollisionEvent"}));
}

TEST(Subject, ObserversRemovedDuringTheWalkAreNotCalledAndAddedOnesWaitForTheNextEvent)
{
    std::vector<std::string> log;
    Subject subject;
    auto first = std::make_unique<Recorder>("a", log);
    auto second = std::make_unique<Recorder>("b", log);
    Recorder late("late", log);
    Recorder* secondRaw = second.get();
    first->m_reaction = [&]()
    {
        // Takes the next observer out and frees it, then adds one at the end: the walk must neither call
        // the freed observer nor the new one for this event.
        subject.RemoveObserver(secondRaw);
        // Freed only after the removal, so the subject no longer holds a pointer to it.
        second.reset();
        subject.AddObserver(&late);
    };
    subject.AddObserver(first.get());
    subject.AddObserver(secondRaw);

    Event ping(nullptr, "Ping");
    subject.Notify(nullptr, &ping);
    EXPECT_EQ(log, std::vector<std::string>{"a:Ping"});

    // Otherwise Pong would run the reaction again and register late a second time.
    first->m_reaction = nullptr;
    log.clear();
    Event pong(nullptr, "Pong");
    subject.Notify(nullptr, &pong);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Pong", "late:Pong"}));
    EXPECT_EQ(subject.Observers().size(), 2u);
}

TEST(Subject, ReentrantNotificationIsDeliveredBeforeTheOuterOneContinues)
{
    std::vector<std::string> log;
    Subject subject;
    Recorder raiser("a", log), listener("b", log);
    bool raised = false;
    raiser.m_reaction = [&]()
    {
        if (!raised)
        {
            raised = true;
            // The raiser is off the list before Inner goes out, so only the listener hears it and
            // the log has no a:Inner. The nested Notify finishes before the outer walk reaches the
            // listener, which puts b:Inner ahead of b:Outer.
            subject.RemoveObserver(&raiser);
            Event inner(nullptr, "Inner");
            subject.Notify(nullptr, &inner);
        }
    };
    subject.AddObserver(&raiser);
    subject.AddObserver(&listener);
    Event outer(nullptr, "Outer");
    subject.Notify(nullptr, &outer);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Outer", "b:Inner", "b:Outer"}));
    EXPECT_EQ(subject.Observers(), std::vector<Observer*>{&listener});
}
