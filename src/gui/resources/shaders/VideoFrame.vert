#version 460

layout(location = 0) in vec4 vertices;
layout(location = 0) out vec2 coords;

void main()
{
    gl_Position = vertices;
    coords = (vertices.xy + 1.0) / 2.0;
}
