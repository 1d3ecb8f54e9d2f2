/*
 * Scales and shifts its object's Transform every frame so that the bar's width follows the music
 * or sound volume. The full-size scale and place are recorded once, at the first update that finds
 * a Transform, and each later frame is worked out from them.
 */
#include "ui/BehaviorVolumeMeter.h"

#include "audio/Audio.h"
#include "engine/JsonFile.h"
#include "physics/Transform.h"

BehaviorVolumeMeter::BehaviorVolumeMeter(GameObject* owner) : Behavior(owner)
{
    StartFrom(SHOWING);
}

BehaviorVolumeMeter::BehaviorVolumeMeter(const BehaviorVolumeMeter& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_music(source.m_music)
{
    StartFrom(SHOWING);
}

std::unique_ptr<Component> BehaviorVolumeMeter::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorVolumeMeter>(*this, newOwner);
}

bool BehaviorVolumeMeter::ReadJSON(JsonReader& block)
{
    std::string volume;
    if (block.String("Volume", volume))
    {
        if (volume != "Music" && volume != "Sound")
        {
            block.Fail("Volume", "must be \"Music\" or \"Sound\"");
        }
        m_music = volume == "Music";
    }
    block.CheckKnownKeys({"Volume"});
    return block.Ok();
}

bool BehaviorVolumeMeter::OnNotify(Subject*, Event*)
{
    return false;
}

void BehaviorVolumeMeter::OnUpdate(float)
{
    auto* place = Own<Transform>();
    if (place == nullptr)
    {
        return;
    }
    // The code below overwrites the Transform, so measuring it again would shrink the bar each
    // frame: at half volume, 4 would become 2, then 1.
    if (!m_placeTaken)
    {
        m_wholeScale = place->GetScale();
        m_wholePlace = place->GetTranslation();
        m_placeTaken = true;
    }
    const float volume = m_music ? Audio::MusicVolume() : Audio::SoundVolume();
    const float width = m_wholeScale.x * volume;
    place->SetScale(width, m_wholeScale.y);
    // A bar of scale 4 at x 10 with volume 0.25 gets width 1 and moves to x 7. Moving by the whole
    // difference keeps the left end at 6 for a shape reaching one unit to each side of its centre.
    place->SetTranslation(m_wholePlace - Vector3d(m_wholeScale.x - width, 0.0f));
}
