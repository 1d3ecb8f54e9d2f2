// Game objects: the receiving end of events.
#pragma once

class Subject;
struct Event;

class Observer
{
public:
    virtual ~Observer() = default;

    // Called by a subject for each event it notifies. `sender` is the notifying subject (null for the
    // input manager and countdown timers); `event` lives only for the call. Returning true consumes the
    // event: the subject stops delivering it to its later observers.
    virtual bool OnNotify(Subject* sender, Event* event) = 0;
};
