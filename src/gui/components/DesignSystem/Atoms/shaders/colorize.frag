#version 440

// Recolours a picture to one colour, keeping its coverage: what a full-strength colourisation gives
// for the client's monochrome icons. The output is premultiplied, as Qt Quick expects.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint;
    float brightness;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    float coverage = texture(source, qt_TexCoord0).a;
    vec3 rgb = clamp(tint.rgb + vec3(brightness), 0.0, 1.0);
    fragColor = vec4(rgb * tint.a, tint.a) * coverage * qt_Opacity;
}
