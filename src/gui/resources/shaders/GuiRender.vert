#version 460

// The full-window quad: clip-space (-1, -1) samples texel (0, 0), so the scene's first row is the
// window's top row.
layout(location = 0) in vec4 vertices;
layout(location = 0) out vec2 coords;

void main()
{
    gl_Position = vertices;
    coords = (vertices.xy + 1.0) / 2.0;
}
