#version 460

layout(location = 0) in vec4 vertices;
// The quads are flat: interpolating without the perspective divide gives the same coordinates and
// spares a software rasteriser a division per pixel.
layout(location = 0) noperspective out vec2 coords;

void main()
{
    gl_Position = vertices;
    coords = (vertices.xy + 1.0) / 2.0;
}
