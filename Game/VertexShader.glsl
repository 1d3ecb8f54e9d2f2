// The graphics device puts the version line in front (GLSL 3.30 on the desktop, GLSL ES 3.00 in a
// browser), so this source keeps to what both accept.
// Places a corner of the quad with the item's combined matrix and moves its texture coordinates into
// the sprite-sheet cell the renderer asked for. Cells are numbered row by row from the top-left.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 colour;

// Two matrices stored row by row; `combined` is projection x view x world.
layout(std140, row_major) uniform TransformConstants
{
    mat4 combined;
    mat4 second;
};

// Frame index, columns, rows, unused.
layout(std140) uniform FrameConstants
{
    vec4 cell;
};

out vec2 cellUv;

void main()
{
    vec4 placed = combined * vec4(position, 1.0);
    // z only orders the draw list; it must never clip a quad away.
    gl_Position = vec4(placed.xy, 0.0, placed.w);

    float columns = cell.y;
    float rows = cell.z;
    // Half a cell of slack keeps the row exact whatever the division rounds to.
    float row = floor((cell.x + 0.5) / columns);
    float column = floor(cell.x + 0.5) - row * columns;
    cellUv = (uv + vec2(column, row)) / vec2(columns, rows);
}
