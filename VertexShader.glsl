// The graphics device puts the version line in front (GLSL 3.30 on the desktop, GLSL ES 3.00 in a
// browser), so this source keeps to what both accept.
// Places a corner of the quad with its item's combined matrix and moves its texture coordinates into
// the part of the texture the quad shows: the sprite-sheet cell the renderer asked for (the device works
// out its rectangle), or a piece of it. The device draws the quads that share a texture, blend mode and
// colour as the instances of one draw: each instance reads its own quad.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 colour;

// The x, y and w rows of projection x view x world (z only orders the draw list), and the texture
// rectangle: left, top, width, height.
struct Quad
{
    vec4 rowX;
    vec4 rowY;
    vec4 rowW;
    vec4 cell;
};

layout(std140) uniform QuadBatch
{
    Quad quads[128];
};

out vec2 cellUv;

void main()
{
    Quad quad = quads[gl_InstanceID];
    vec4 corner = vec4(position, 1.0);
    // z must never clip a quad away.
    gl_Position = vec4(dot(quad.rowX, corner), dot(quad.rowY, corner), 0.0, dot(quad.rowW, corner));
    cellUv = quad.cell.xy + uv * quad.cell.zw;
}
