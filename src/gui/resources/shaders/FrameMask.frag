#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

// Clears the layer: with blending off the item's pixels of the QML scene become fully transparent.
void main()
{
    fragColor = vec4(0.0, 0.0, 0.0, 0.0);
}
