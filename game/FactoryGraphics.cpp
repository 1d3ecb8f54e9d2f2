/*
 * Puts the sprites of a whole object list into the drawing or takes them out, apart from whether
 * the objects are active, so a sleeping level can stay on screen.
 */
#include "engine/Trace.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"

using namespace FactoryParts;

void Factory::AddListToGraphics(ObjectList* list)
{
    if (list == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tLIST ADDED TO GRAPHICS: [" << list->GetName() << "]";
    for (GameObject* object : *list)
    {
        if (const Sprite* sprite = SpriteOf(object))
        {
            Graphics::AddDrawItem(sprite->GetDrawItem());
        }
    }
}

// Has to run before the list's objects are deleted, since each sprite is reached through its
// object.
void Factory::RemoveListFromGraphics(ObjectList* list)
{
    if (list == nullptr)
    {
        return;
    }
    Trace::Stream() << "\tLIST REMOVED FROM GRAPHICS: [" << list->GetName() << "]";
    for (GameObject* object : *list)
    {
        Graphics::RemoveSprite(SpriteOf(object));
    }
}
