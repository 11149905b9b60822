#version 460

layout(location = 0) noperspective in vec2 coords;
layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
