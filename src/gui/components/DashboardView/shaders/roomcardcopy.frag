#version 440

// One piece of a resting room card's copy: the copy's texels under the piece, one texel to each
// device pixel, so the copy shows exactly what the card drew into it.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The piece's origin and size as shares of the copy.
    vec4 pieceInCopy;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    fragColor = texture(source, pieceInCopy.xy + qt_TexCoord0 * pieceInCopy.zw) * qt_Opacity;
}
