// Attack, decay, sustain, release: how loud a note is over its life.
#pragma once

namespace assetgen
{

struct Envelope
{
    float attack = 0.005f; // seconds from silence to full level
    float decay = 0.1f;    // seconds from full level down to the sustain level
    float sustain = 0.7f;  // level (0..1) held while the note is held
    float release = 0.1f;  // seconds from the level at release time down to silence

    // Level at `time` seconds into a note held for `held` seconds (0 outside the note).
    float At(float time, float held) const;
    // Total audible length of a note held for `held` seconds.
    float Length(float held) const { return held + release; }
};

} // namespace assetgen
