#version 440

// The inside of a room card, where the picture covers every pixel: the picture alone, drawn opaque so
// that what lies beneath it (the card's edge effect, the dashboard's background) is never shaded there.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 effectSize;
    vec2 cardSize;
    vec2 fillOffset;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    // The same picture coordinates as the card's edge effect gives this pixel.
    fragColor = texture(source, (fillOffset + qt_TexCoord0 * effectSize) / cardSize) * qt_Opacity;
}
