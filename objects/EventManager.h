// Game objects: a level's event hub. It hears every active collider and behavior of its level and
// rebroadcasts each event to all of its own observers (the level score system first, then every active
// behavior), never reporting an event as consumed back to the sender.
#pragma once

#include "objects/Observer.h"
#include "objects/Subject.h"

class EventManager : public Subject, public Observer
{
public:
    bool OnNotify(Subject* sender, Event* event) override;
};
