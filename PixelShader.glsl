// The graphics device puts the version line in front (GLSL 3.30 on the desktop, GLSL ES 3.00 in a
// browser), so this source keeps to what both accept.
// Samples the item's texture. With the colour constants all zero the texel is drawn unchanged; the
// main-menu background's "please" overlay is drawn a second time, additively, with the pulse in the
// fourth component, which scales the overlay's alpha so its glow follows the pulse. Any other colour
// tints the texel (the developer's layer colours its white lettering sheet that way). The device also
// compiles this file with UNTINTED defined, for quads it knows are drawn unchanged: those only copy the
// texel, which a software rasteriser does much faster than anything else. Compiled with GLOWING defined,
// it draws the main-menu background and its glow (the texture in `glow`, at the same coordinates) in one
// pass: the background's texel with the glow added as additive blending would add it, the strength in
// the fourth colour constant.

in vec2 cellUv;

layout(std140) uniform ColourConstants
{
    vec4 tint;
};

uniform sampler2D sheet;
#ifdef GLOWING
uniform sampler2D glow;
#endif

out vec4 pixel;

void main()
{
    vec4 texel = texture(sheet, cellUv);
#if defined(GLOWING)
    vec4 added = texture(glow, cellUv);
    float strength = added.a * tint.a;
    pixel = vec4(texel.rgb + added.rgb * added.a, strength);
#elif defined(UNTINTED)
    pixel = texel;
#else
    if (tint == vec4(0.0))
    {
        pixel = texel;
    }
    else
    {
        vec3 shade = tint.rgb == vec3(0.0) ? vec3(1.0) : tint.rgb;
        pixel = vec4(texel.rgb * shade, texel.a * tint.a);
    }
#endif
}
