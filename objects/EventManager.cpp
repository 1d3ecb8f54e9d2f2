#include "objects/EventManager.h"

bool EventManager::OnNotify(Subject* sender, Event* event)
{
    Notify(sender, event);
    return false;
}
