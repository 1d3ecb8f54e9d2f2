/*
 * Computes a note's level in two stages: the attack, decay and sustain curve while it is held,
 * then a straight fade to zero.
 */
#include "tools/assetgen/synth/Envelope.h"

#include <algorithm>

namespace assetgen
{

namespace
{

float HeldLevel(const Envelope& e, float time)
{
    if (time < e.attack)
    {
        return e.attack > 0.0f ? time / e.attack : 1.0f;
    }
    const float t = time - e.attack;
    if (t < e.decay)
    {
        return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    }
    return e.sustain;
}

} // namespace

float Envelope::At(float time, float held) const
{
    if (time < 0.0f)
    {
        return 0.0f;
    }
    if (time < held)
    {
        return HeldLevel(*this, time);
    }
    const float after = time - held;
    if (after >= release || release <= 0.0f)
    {
        return 0.0f;
    }
    // Fades from the level reached at `held`, so a note let go halfway through its attack starts
    // falling from 0.5.
    return HeldLevel(*this, held) * (1.0f - after / release);
}

} // namespace assetgen
