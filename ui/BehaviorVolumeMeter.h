// Menus and progression: the options screen's meter of the music or sound volume, a bar that fills from
// its left end as far as the volume goes (empty at silence, whole at full volume).
#pragma once

#include "behaviors/Behavior.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"

#include <string>

class BehaviorVolumeMeter : public Behavior
{
public:
    enum State : int
    {
        SHOWING = 0,
    };

    explicit BehaviorVolumeMeter(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorVolumeMeter(const BehaviorVolumeMeter& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Volume" (string, required): "Music" or "Sound".
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

protected:
    void OnUpdate(float dt) override;

private:
    bool m_music = true;
    bool m_placeTaken = false;
    Vector2d m_wholeScale;
    Point3d m_wholePlace;
};
