// The game's colours: one ink for every outline, the characters' own colours, and one palette
// per world (world 1 a green meadow town, world 2 a dusky cave of blues and purples, world 3 the
// town's rooftops at night: slate roofs, brick chimneys and warm windows under a moonlit sky, world 4
// a clockwork factory of iron, brass and furnace glow).
#pragma once

#include "tools/assetgen/raster/Colour.h"

namespace assetgen
{

// Outlines and dark details everywhere: a deep plum, softer than black.
Colour Ink();
// Drop shadows under figures and props.
Colour ShadowTint();

struct WorldPalette
{
    int number = 1; // 1 to 4, used in file names ("W1" to "W4")
    Colour skyTop;
    Colour skyBottom;
    Colour farHills;
    Colour nearHills;
    Colour grass; // the living top layer of floors
    Colour grassDark;
    Colour earth; // the body of floor tiles
    Colour earthDark;
    Colour stone; // walls and frames
    Colour stoneDark;
    Colour wood; // signs, crates, door frames
    Colour woodDark;
    Colour metal; // doors, pads, platforms
    Colour metalDark;
    Colour accent; // the world's signature highlight
    Colour accentDark;
    Colour hazard; // spikes or goo
    Colour hazardGlow;
};

const WorldPalette& Meadow();
const WorldPalette& Dusk();
const WorldPalette& Rooftops();
const WorldPalette& Factory();
const WorldPalette& World(int number);

} // namespace assetgen
