#include "tools/assetgen/art/Palette.h"

namespace assetgen
{

Colour Ink()
{
    return Hex(0x2B1B35);
}

Colour ShadowTint()
{
    return Hex(0x2B1B35, 0.28f);
}

const WorldPalette& Meadow()
{
    static const WorldPalette palette{
        1,
        Hex(0x7FD3F7),
        Hex(0xD8F4E9), // sky
        Hex(0x9FD9A0),
        Hex(0x67BF62), // hills
        Hex(0x72C94E),
        Hex(0x3F9A3A), // grass
        Hex(0xB07A4E),
        Hex(0x7D5236), // earth
        Hex(0xC9C2B8),
        Hex(0x8F877E), // stone
        Hex(0xD49A5B),
        Hex(0x9A6535), // wood
        Hex(0x9EB4C8),
        Hex(0x5E7288), // metal
        Hex(0xFFCF3F),
        Hex(0xD9912A), // accent
        Hex(0xC8CDD6),
        Hex(0xFF6B5A), // hazard
    };
    return palette;
}

const WorldPalette& Dusk()
{
    static const WorldPalette palette{
        2,
        Hex(0x2E2A66),
        Hex(0x8E5C9E), // sky
        Hex(0x4C3F84),
        Hex(0x3A3270), // hills
        Hex(0x45C2A8),
        Hex(0x22806F), // moss
        Hex(0x5D5A8C),
        Hex(0x3D3A66), // rock
        Hex(0x7C7DAF),
        Hex(0x4E4F80), // stone
        Hex(0x9C6B8E),
        Hex(0x6A4264), // wood
        Hex(0x8C9BD0),
        Hex(0x55609A), // metal
        Hex(0x6FF0F0),
        Hex(0x2FA9C2), // accent
        Hex(0x9BE26A),
        Hex(0xD9FF7A), // hazard: goo
    };
    return palette;
}

const WorldPalette& Rooftops()
{
    static const WorldPalette palette{
        3,
        Hex(0x141B3F),
        Hex(0x3D4C86), // night sky
        Hex(0x27305E),
        Hex(0x1C2248), // far roofs
        Hex(0x4F6C9A),
        Hex(0x2F4470), // slate shingles
        Hex(0xA5523F),
        Hex(0x6E3129), // brick
        Hex(0x8C8899),
        Hex(0x595466), // chimney stone
        Hex(0xB9774A),
        Hex(0x7A4A2E), // wood
        Hex(0xA9B6C9),
        Hex(0x667089), // tin
        Hex(0xFFB347),
        Hex(0xD9782A), // accent: lamplight
        Hex(0xD7DCE6),
        Hex(0xFF8A5C), // hazard: broken glass
    };
    return palette;
}

// The clockwork factory: sooty iron under a furnace-amber haze, brass trim and copper pipes.
const WorldPalette& Factory()
{
    static const WorldPalette palette{
        4,
        Hex(0x35272E),
        Hex(0xC9803F), // sky: soot above, furnace glow below
        Hex(0x5E4642),
        Hex(0x43333A), // the hall's far and near machinery
        Hex(0xE3AE45),
        Hex(0x9C6A1E), // brass rims on the floors
        Hex(0x6E6B78),
        Hex(0x4A4654), // iron plates
        Hex(0x8D8A95),
        Hex(0x5B5866), // steel panels
        Hex(0xC27B45),
        Hex(0x83492A), // copper
        Hex(0xA3AEBA),
        Hex(0x5E6A78), // steel
        Hex(0xFF9F2E),
        Hex(0xC2601A), // accent: furnace orange
        Hex(0xD5D9E0),
        Hex(0xFF5A2E), // hazard: grinding steel, hot sparks
    };
    return palette;
}

const WorldPalette& World(int number)
{
    switch (number)
    {
    case 2:
        return Dusk();
    case 3:
        return Rooftops();
    case 4:
        return Factory();
    default:
        return Meadow();
    }
}

} // namespace assetgen
